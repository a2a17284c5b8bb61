// SPDX-License-Identifier: MIT
// Internal to the scripted driver: a script line, parsed and checked.
#pragma once

#include <string>
#include <vector>

namespace headless {

enum class ScriptOp {
  Exe,
  Screen,
  Start,
  Menu,
  Drop,
  Minimize,
  Restore,
  Close,
  Message,
  Box,
  Open,
  DialogClick,
  DialogType,
  DialogEnter,
  DialogEscape,
  DialogClose,
  Shot,
};

struct ScriptLine {
  int number;  // 1-based line in the script
  ScriptOp op;
  std::vector<std::string> texts;  // paths, the command line, typed text
  long long values[3];             // numbers, the box answer (IDOK ...)
  int valueCount;
  bool cancel;  // open cancel
};

// Parses the script's text: its lines that do something, in order, or false
// with one problem text per bad line ("line N: ...").
bool ParseScript(const std::string& script, std::vector<ScriptLine>* lines,
                 std::vector<std::string>* problems);

}  // namespace headless
