// SPDX-License-Identifier: MIT
// Switches of the platform layer that only pictrim-cut turns on: a dry run's
// streams and UTF-8 lists. The window program sets none of them, so it
// reads and writes files exactly as described in kernel.h. (PNG pictures,
// which both programs read: png_pictures.h.)
#pragma once

#include <string>

// ---- Dry runs -----------------------------------------------------------------
//
// While on, a "w+b" stream (StreamCreate) checks everything a real open
// checks (a name that does not convert, a place outside, a folder, a
// read-only file or a set's device as target, a missing or unwritable
// folder, a file name too long for the file system) and refuses the same
// names, then takes every write and makes nothing: no file, no temporary
// file. Its close gives 0.
void SetOutputDiscarded(int on);
int OutputDiscarded();

// ---- UTF-8 lists -----------------------------------------------------------------
//
// While on, a text stream ("rt", "r+t") reads its file as UTF-8: a byte-order mark
// at its start is skipped, and each line (after the CRs are dropped and up to
// a Ctrl-Z, as always) is converted to CP932 as it is read, so the program
// sees the CP932 text it reads from any list. A line that does not convert
// reads as an empty line; `unconverted` (may be null) is told of it as it was
// read, without its line feed. A line longer than 4,096 bytes is converted in
// parts of that size, each cut at a whole character.
// A text stream whose file begins with the byte-order mark is read so whether
// the switch is on or not (in the window program too): the file says it is
// UTF-8. `unconverted` is kept either way; while it is null, a line that does
// not convert is not dropped but reads with DEL (0x7F) for each character
// CP932 lacks, so that the names after it keep their places and the program
// refuses that name for its control byte.
void SetTextStreamsUtf8(int on, void (*unconverted)(const std::string& line));
