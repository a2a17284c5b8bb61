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
  std::string preview;             // native, absolute; empty for none
  int configuration = 0;           // --cnf: a KiSS configuration beside each list
  int dryRun = 0;                  // --dry-run: nothing written, each file listed
  int utf8Lists = 0;               // --list-encoding utf-8
  std::vector<std::string> lists;  // native, absolute
};

// What main() parsed, for the cutter's task.
extern CutOptions CutterOptions;

enum class CommandLine { Run, Help, Version, Error };

// Error: `error` says why (the usage follows it).
CommandLine ParseCommandLine(int argc, char** argv, CutOptions* options, std::string* error);
void PrintUsage(std::FILE* out);
// The usage line, then what the cutter does and every option.
void PrintHelp(std::FILE* out);
