// SPDX-License-Identifier: MIT
// What a dry run (--dry-run) prints: each file that would be written, one a
// line, its path and then tab-separated fields that say what it is and where
// it comes from. The platform's streams check and discard the writes
// (cutter_switches.h); the run itself is the real one.
#pragma once

#include <string>
#include <vector>

#include "cutter/cut_file.h"

// Each file of the run that would be written, in the order told.
void PrintDryRunFiles(const std::vector<CutFile>& files);
// "PATH<TAB>KIND", then "<TAB>" and `origin` when it is not empty; the path
// with its control characters escaped (EscapeControls), `origin` as given.
void PrintWouldWrite(const std::string& native, const char* kind, const std::string& origin);
