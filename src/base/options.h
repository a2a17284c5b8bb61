// SPDX-License-Identifier: MIT
// A program's command line read through one table of its options, as every
// program reads its own (pictrim, pictrim-script, pictrim-cut, pictrim-page,
// pictrim-sheet): a row an option, its other spelling, its value's name and
// the routine that takes the value. "--" ends the options; every other
// argument is an operand. Every usage error is worded alike, in the
// interface's language: "PROGRAM: WHY" on standard error, then the usage.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class OptionOutcome { Go, Help, Version, Error };

struct ProgramOption {
  const char* name;       // "--output", or Qt's "-style"
  const char* alias;      // its other spelling ("-o", "--style"), or nullptr
  const char* valueName;  // its value's name in the usage ("PAGE.html"); nullptr: none
  // Takes the value ("" for an option without one) into the program's
  // options; Error with `why` set when it cannot.
  OptionOutcome (*take)(const std::string& value, void* options, std::string* why);
  const char* help = nullptr;  // for a help made from the table; nullptr: not listed
  bool repeatable = false;     // may be given more than once
};

struct OptionTable {
  const ProgramOption* options;
  size_t count;
  bool negativeNumbers = false;  // "-5" is an operand (the window's profile number)
};

// Reads argv[1] on through the table, the operands in order into `operands`.
// An option's value is the next argument or follows "=" (never empty); an
// option without one refuses "=". Go, Help or Version from the options'
// routines; Error with `why`: an unknown option, a value missing or not
// taken, or what a routine said.
OptionOutcome ReadCommandLine(int argc, char** argv, const OptionTable& table, void* options,
                              std::vector<std::string>* operands, std::string* why);

// The routines of --help and --version.
OptionOutcome AskForHelp(const std::string& value, void* options, std::string* why);
OptionOutcome AskForVersion(const std::string& value, void* options, std::string* why);

// "PROGRAM: WHY" and the usage on standard error, as every program tells a
// usage error; gives the exit status for it, 2.
int TellUsageError(const char* program, const std::string& why, const char* usage);

// What a program says of itself when its command line asks: its name and
// version, its usage and its help.
struct ProgramWords {
  const char* name;
  const char* version;
  const char* usage;
  const char* help;
};

// A reading's outcome answered as every program answers it: help (the
// usage, then the help, on standard output) and version ("NAME VERSION")
// give 0, an error the usage error's 2 (TellUsageError with `why`); -1 to
// go on.
int AnswerCommandLine(OptionOutcome outcome, const std::string& why, const ProgramWords& words);
