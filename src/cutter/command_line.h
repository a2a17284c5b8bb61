// SPDX-License-Identifier: MIT
// pictrim-cut's command line: its options in one table, the lists to cut,
// and the usage and help, made from that table.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/types.h"
#include "settings/store.h"

// A setting for the cutter's runs only (--set); nothing is saved.
struct SettingOverride {
  SHORT SettingsRecord::*field;
  SHORT value;  // 0 or 1
};

struct CutOptions {
  std::string profile = "0";  // the profile's command line, as the window takes it
  std::vector<SettingOverride> overrides;
  bool allowOutside = false;       // --allow-outside: writes may leave the list's folder
  std::string preview;             // native, as given; empty for none
  bool configuration = false;      // --cnf: a KiSS configuration beside each list
  bool page = false;               // --page: the set's playable page beside each list
  bool layout = false;             // --layout: each list cut with the layout beside it
  bool dryRun = false;             // --dry-run: nothing written, each file listed
  bool utf8Lists = false;          // --list-encoding utf-8
  std::vector<std::string> lists;  // native, as given (made absolute when each is cut)
};

// What main() parsed, for the cutter's task.
extern CutOptions CutterOptions;

enum class CommandLine { Run, Help, Version, Error };

// Error: `error` says why (the usage follows it).
CommandLine ParseCommandLine(int argc, char** argv, CutOptions* options, std::string* error);
void PrintUsage(std::FILE* out);
// The usage line, then what the cutter does and every option.
void PrintHelp(std::FILE* out);
