// SPDX-License-Identifier: MIT
// The programs' command lines: one table of options each, read alike.
#include "base/options.h"

#include <cstdio>

#include "platform/encoding.h"
#include "resources/texts.h"

namespace {

bool IsOption(const std::string& arg, const OptionTable& table) {
  if (arg.size() < 2 || arg[0] != '-') return false;  // "" and "-" are operands
  return !(table.negativeNumbers && arg[1] >= '0' && arg[1] <= '9');
}

enum class Match { No, Taken, Refused };

// `arg` as the row's spelling `name`: alone, or with "=VALUE"; a value that
// is needed comes from the next argument.
Match MatchSpelling(const ProgramOption& row, const char* name, int argc, char** argv, int* i,
                    std::string* value, std::string* why) {
  if (name == nullptr) return Match::No;
  const std::string arg = argv[*i], spelling = name;
  const bool alone = arg == spelling;
  const bool withValue = arg.rfind(spelling + "=", 0) == 0;
  if (!alone && !withValue) return Match::No;
  if (row.valueName == nullptr) {
    if (!withValue) return Match::Taken;
    *why = Said(TEXT_OPTION_TAKES_NO_VALUE, {spelling});
    return Match::Refused;
  }
  if (withValue) {
    *value = arg.substr(spelling.size() + 1);
  } else if (*i + 1 < argc) {
    *value = argv[++*i];
  }
  if (value->empty()) {
    *why = Said(TEXT_OPTION_NEEDS_VALUE, {spelling + " " + row.valueName});
    return Match::Refused;
  }
  return Match::Taken;
}

}  // namespace

OptionOutcome ReadCommandLine(int argc, char** argv, const OptionTable& table, void* options,
                              std::vector<std::string>* operands, std::string* why) {
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (optionsEnd || !IsOption(arg, table)) {
      operands->push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    Match match = Match::No;
    for (size_t k = 0; k < table.count && match == Match::No; ++k) {
      const ProgramOption& row = table.options[k];
      std::string value;
      match = MatchSpelling(row, row.name, argc, argv, &i, &value, why);
      if (match == Match::No) match = MatchSpelling(row, row.alias, argc, argv, &i, &value, why);
      if (match == Match::Refused) return OptionOutcome::Error;
      if (match == Match::Taken) {
        const OptionOutcome outcome = row.take(value, options, why);
        if (outcome != OptionOutcome::Go) return outcome;
      }
    }
    if (match == Match::No) {
      *why = Said(TEXT_OPTION_UNKNOWN, {arg});
      return OptionOutcome::Error;
    }
  }
  return OptionOutcome::Go;
}

OptionOutcome AskForHelp(const std::string&, void*, std::string*) {
  return OptionOutcome::Help;
}

OptionOutcome AskForVersion(const std::string&, void*, std::string*) {
  return OptionOutcome::Version;
}

int TellUsageError(const char* program, const std::string& why, const char* usage) {
  std::fprintf(stderr, "%s: %s\n", program, EscapeControls(why).c_str());
  std::fputs(usage, stderr);
  return 2;
}

int AnswerCommandLine(OptionOutcome outcome, const std::string& why, const ProgramWords& words) {
  switch (outcome) {
    case OptionOutcome::Help:
      std::fputs(words.usage, stdout);
      std::fputs(words.help, stdout);
      return 0;
    case OptionOutcome::Version:
      std::printf("%s %s\n", words.name, words.version);
      return 0;
    case OptionOutcome::Error:
      return TellUsageError(words.name, why, words.usage);
    case OptionOutcome::Go:
      break;
  }
  return -1;
}
