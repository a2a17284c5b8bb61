// SPDX-License-Identifier: MIT
// The scripted driver behind pictrim-script: runs a program on the headless
// backend from script lines and prints what a user would have seen.
#pragma once

#include <ostream>
#include <string>

#include "platform/entry.h"

namespace headless {

// Runs the script's lines with `entry` as the program; event lines go to
// `out`, error lines ("error line N: ...") to `err`. Relative paths in the
// script are taken from the current folder at the call. Returns the driver's
// exit code: 2 for a script line it does not know (nothing runs then) or one
// that cannot be carried out, else 3 when a box, Open dialog or dialog found
// no fitting answer, else the last program's exit code (0 when none ran).
int RunScriptText(const std::string& script, const ResourceTable* resources, AppEntry entry,
                  std::ostream& out, std::ostream& err);
// The same for a script file; 2 when it cannot be read or is not a regular
// file of at most 1 MiB.
int RunScriptFile(const std::string& path, const ResourceTable* resources, AppEntry entry,
                  std::ostream& out, std::ostream& err);

}  // namespace headless
