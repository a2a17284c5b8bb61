// SPDX-License-Identifier: MIT
// The command lines of pictrim and pictrim-script as a user types them:
// --help and --version print and end with 0 before Qt starts (the window
// program runs with a Qt platform that does not exist, so reaching Qt would
// fail); a usage error prints the usage on standard error and ends with 2;
// a profile number, also a negative one, and Qt's own options reach Qt.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;

enum class Ends { Help, Version, Usage, ReachesQt };

struct CommandLineCase {
  const char* name;
  const char* program;  // "pictrim" or "pictrim-script"
  std::vector<std::string> args;
  Ends ends;
};

fixtures::ProgramResult RunCase(const CommandLineCase& c) {
  std::vector<std::string> args = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                   "QT_QPA_PLATFORM=no-such-platform"};
  args.push_back(std::string(c.program) == "pictrim" ? PICTRIM_WINDOW_EXE : PICTRIM_SCRIPT_EXE);
  args.insert(args.end(), c.args.begin(), c.args.end());
  return fixtures::RunProgram("/usr/bin/env", args);
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, EndsAsTheUserAsked) {
  const CommandLineCase& c = GetParam();
  if (std::string(c.program) == "pictrim" && std::string(PICTRIM_WINDOW_EXE).empty())
    GTEST_SKIP() << "built without the Qt program";
  const fixtures::ProgramResult r = RunCase(c);
  const std::string usage = std::string("Usage: ") + c.program;
  switch (c.ends) {
    case Ends::Help:
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out.rfind(usage + " ", 0), 0u) << r.out;
      EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
      EXPECT_EQ(r.err, "");
      break;
    case Ends::Version: {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      // The three programs carry one version.
      const fixtures::ProgramResult cut = fixtures::RunProgram(PICTRIM_CUT_EXE, {"--version"});
      const std::string version = cut.out.substr(cut.out.find(' '));
      EXPECT_EQ(r.out, c.program + version);
      break;
    }
    case Ends::Usage:
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err.rfind(std::string(c.program) + ": ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find(usage), std::string::npos) << r.err;
      break;
    case Ends::ReachesQt:
      EXPECT_NE(r.status, 0);
      EXPECT_NE(r.status, 2);
      EXPECT_NE(r.err.find("no-such-platform"), std::string::npos) << r.err;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"WindowHelp", "pictrim", {"--help"}, Ends::Help},
        CommandLineCase{"WindowShortHelp", "pictrim", {"-h"}, Ends::Help},
        CommandLineCase{"WindowHelpAfterProfile", "pictrim", {"3", "--help"}, Ends::Help},
        CommandLineCase{"WindowVersion", "pictrim", {"--version"}, Ends::Version},
        CommandLineCase{"WindowUnknownOption", "pictrim", {"--frobnicate"}, Ends::Usage},
        CommandLineCase{"WindowDashAlone", "pictrim", {"-"}, Ends::Usage},
        CommandLineCase{"WindowSignWithoutDigits", "pictrim", {"-x3"}, Ends::Usage},
        CommandLineCase{"WindowQtOptionWithoutValue", "pictrim", {"-style"}, Ends::Usage},
        CommandLineCase{"WindowQtSwitchWithValue", "pictrim", {"-reverse=1"}, Ends::Usage},
        CommandLineCase{"WindowNoArguments", "pictrim", {}, Ends::ReachesQt},
        CommandLineCase{"WindowProfile", "pictrim", {"12"}, Ends::ReachesQt},
        CommandLineCase{"WindowNegativeProfile", "pictrim", {"-5"}, Ends::ReachesQt},
        CommandLineCase{"WindowQtOptions",
                        "pictrim",
                        {"-style", "fusion", "--reverse", "-qwindowtitle=x", "2"},
                        Ends::ReachesQt},
        CommandLineCase{"ScriptHelp", "pictrim-script", {"--help"}, Ends::Help},
        CommandLineCase{"ScriptVersion", "pictrim-script", {"--version"}, Ends::Version},
        CommandLineCase{"ScriptNothing", "pictrim-script", {}, Ends::Usage},
        CommandLineCase{"ScriptTwoScripts", "pictrim-script", {"a", "b"}, Ends::Usage},
        CommandLineCase{"ScriptUnknownOption", "pictrim-script", {"--frobnicate"}, Ends::Usage}),
    fixtures::CaseName<CommandLineCase>);

// The five programs read their options through one table and word each
// usage error alike, in the interface's language: the first line on
// standard error, the usage after it, exit status 2.
TEST(UsageErrors, WordedAlikeByEveryProgram) {
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    const char* japanese;
    const char* english;
  };
  const Case cases[] = {
      {PICTRIM_WINDOW_EXE,
       {"--bogus"},
       "知らないオプションです: --bogus",
       "unknown option: --bogus"},
      {PICTRIM_WINDOW_EXE,
       {"-style"},
       "値が要ります: -style STYLE",
       "a value is needed: -style STYLE"},
      {PICTRIM_WINDOW_EXE,
       {"-reverse=1"},
       "値は取りません: -reverse",
       "it takes no value: -reverse"},
      {PICTRIM_SCRIPT_EXE,
       {"--bogus", "a.script"},
       "知らないオプションです: --bogus",
       "unknown option: --bogus"},
      {PICTRIM_SCRIPT_EXE,
       {"--version=2"},
       "値は取りません: --version",
       "it takes no value: --version"},
      {PICTRIM_SCRIPT_EXE, {}, "スクリプトが指定されていません", "no script given"},
      {PICTRIM_CUT_EXE,
       {"--bogus", "set.cpn"},
       "知らないオプションです: --bogus",
       "unknown option: --bogus"},
      {PICTRIM_CUT_EXE,
       {"set.cpn", "--profile"},
       "値が要ります: --profile N",
       "a value is needed: --profile N"},
      {PICTRIM_CUT_EXE,
       {"--cnf=1", "set.cpn"},
       "値は取りません: --cnf",
       "it takes no value: --cnf"},
      {PICTRIM_PAGE_EXE,
       {"--bogus", "set.cnf"},
       "知らないオプションです: --bogus",
       "unknown option: --bogus"},
      {PICTRIM_PAGE_EXE,
       {"set.cnf", "-o"},
       "値が要ります: -o PAGE.html",
       "a value is needed: -o PAGE.html"},
      {PICTRIM_PAGE_EXE, {"--help=x"}, "値は取りません: --help", "it takes no value: --help"},
      {PICTRIM_PAGE_EXE,
       {"--member", "a.cnf", "set.cnf"},
       "--member は LHA か ZIP のアーカイブの中の CNF ファイルを選びます",
       "--member picks a configuration inside an LHA or ZIP archive"},
      {PICTRIM_SHEET_EXE,
       {"--bogus", "set.cnf"},
       "知らないオプションです: --bogus",
       "unknown option: --bogus"},
      {PICTRIM_SHEET_EXE,
       {"set.cnf", "-o"},
       "値が要ります: -o FOLDER",
       "a value is needed: -o FOLDER"},
  };
  for (const char* lang : {"ja_JP.UTF-8", "en_US.UTF-8"}) {
    fixtures::ScopedLocale locale(lang);
    for (const Case& c : cases) {
      if (c.program[0] == '\0') continue;  // no window program in a build without Qt
      const std::string name = std::string(c.program).substr(std::string(c.program).rfind('/') + 1);
      SCOPED_TRACE(std::string(lang) + " " + name);
      const fixtures::ProgramResult r = fixtures::RunProgram(c.program, c.arguments);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      const std::string first = r.err.substr(0, r.err.find('\n'));
      EXPECT_EQ(first, name + ": " + (std::string(lang) == "ja_JP.UTF-8" ? c.japanese : c.english));
      EXPECT_NE(r.err.find("Usage: " + name), std::string::npos) << r.err;
    }
  }
}

}  // namespace
