// SPDX-License-Identifier: MIT
// Where a set's page may not go, and why a page was not written, worded for
// pictrim-page and pictrim-cut --page alike: never over a file the set is
// made of, and every failure with the system's reason.
#pragma once

#include <string>

#include "kiss/kiss_set.h"

// True when the file at `native` (links followed, as the write follows
// them) is one of the set's own files: its configuration, a cel or a
// palette file it names.
bool IsSetFileAt(const KissSet& set, const std::string& native);
// True when the file at `native` (links followed) is the file `identity`.
bool IsFileAt(const ReadIdentity& identity, const std::string& native);

// True when the two native paths name one file: the same path but for
// ASCII letter case (as the layer matches names), or the same file on disk.
bool SameFileAt(const std::string& a, const std::string& b);

// The text after "PROGRAM: PAGE: " (UTF-8) for a page that was not
// written: `refusal` as the stream's creation gave it (OUTPUT_TAKEN when a
// write or the close failed), the reason from OutputError.
std::string PageNotWrittenText(int refusal);
