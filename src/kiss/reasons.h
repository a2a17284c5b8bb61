// SPDX-License-Identifier: MIT
// Why a set's reading left something out, as codes: the reader words
// nothing itself; each program that reads a set says them in its own voice
// (pictrim-page and pictrim-cut --page through page/problems.h).
#pragma once

#include <string>

enum KissReason {
  KISS_READ,                       // nothing left out
  KISS_FILE_MISSING,               // no such file in the set's folder
  KISS_FILE_OUTSIDE,               // the name leads out of the set's folder
  KISS_FILE_NOT_REGULAR,           // a folder, FIFO, device or socket
  KISS_FILE_TOO_LARGE,             // past its kind's cap
  KISS_FILE_UNREADABLE,            // the system refused it: `detail` says why
  KISS_CEL_DAMAGED,                // not a cel, or cut short
  KISS_CEL_KIND,                   // a well-formed cel of a kind not read: `detail` its bits
  KISS_PALETTE_DAMAGED,            // not a palette file, or cut short
  KISS_CEL_NO_PALETTE,             // its palette file did not open
  KISS_CONFIGURATION_UNREADABLE,   // no page: `detail` says why
  KISS_CONFIGURATION_TOO_LARGE,    // no page
  KISS_CONFIGURATION_NOT_REGULAR,  // no page
  KISS_NOT_CONFIGURATION,          // no page: no cel line
  KISS_NO_PALETTE,                 // no page: no palette file opens
  KISS_SET_TOO_LARGE,              // no page: the set's files pass the set's cap
  KISS_NO_MEMORY,                  // no page: the set does not fit in memory
  // A set read from an archive (kiss/archive.h): no page.
  KISS_ARCHIVE_UNREADABLE,         // not an LHA or ZIP archive, or damaged: `detail` says why
  KISS_ARCHIVE_MEMBER_UNREADABLE,  // a member's bytes did not decompress: `detail` says why
  KISS_ARCHIVE_MEMBER_OUTSIDE,     // a member named with "..", absolutely, or with a drive
  KISS_ARCHIVE_MEMBER_LINK,        // a member that is a link (hard or symbolic) or a device
  KISS_ARCHIVE_NO_CONFIGURATION,   // no member named *.cnf
  KISS_ARCHIVE_CONFIGURATIONS,     // several, none named like the archive: `detail` lists them
  KISS_ARCHIVE_NO_MEMBER,          // the configuration asked for is not in the archive
};

// Something a set's reading left out, or why there is no set.
struct KissProblem {
  std::string subject;  // UTF-8: the file as the configuration names it, or the configuration
  KissReason why;
  std::string detail;  // the system's reason, or a cel's bits per pixel; may be empty
};

// True for the reasons that leave no set to show.
bool IsFatalKissReason(KissReason why);
