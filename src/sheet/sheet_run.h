// SPDX-License-Identifier: MIT
// pictrim-sheet's run: the set read, laid out as sheets, and each sheet's
// picture, cel name list and layout written into the sheets' folder.
#pragma once

#include <string>

struct SheetOptions {
  std::string configuration;  // native, as given
  std::string folder;         // native; empty: SET-sheets beside the configuration
};

// The exit status: 0 when every cel of the set is in a sheet and every file
// was written, 1 otherwise (each reason said on standard error). `version`
// goes into each layout.
int MakeSheets(const SheetOptions& options, const std::string& version);
