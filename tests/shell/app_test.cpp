// SPDX-License-Identifier: MIT
// Start-up and the main window through pictrim-script: the idle start and
// its end with 0, messages and commands that change nothing, WM_QUIT reaching
// the procedure, a second start and its fresh state, a new profile's dialog,
// minimizing, the Resize command before any picture, and scripts the driver
// refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;
using fixtures::Quote;

const std::string Idle = "title \"Pictrim\"\nclient 760 532\npaint idle\n";

// A program in a folder of its own; with `profile` its profile [0] exists,
// so no settings dialog opens at start.
struct Program {
  fixtures::TempDir dir;
  explicit Program(bool profile = true) {
    if (profile) {
      fixtures::WriteFile(dir.file("pictrim.Ini"),
                          "[0]\nCelNameFile=\nbEraseFrame=1\nbWriteCelName=1\nbAddExtn=0\n"
                          "bOffsetUse=1\nbCPNDropMake=1\nbDropMakeDlg=1\n");
    }
  }
  // `before` goes ahead of the start line, `after` after it.
  fixtures::ProgramResult Run(const std::string& after, const std::string& before = "") const {
    return fixtures::RunScript(
        dir.path(), "exe " + Quote(dir.file("pictrim.exe")) + "\n" + before + "start\n" + after);
  }
};

struct StartCase {
  const char* name;
  const char* lines;
  std::string out;
};

class Start : public ::testing::TestWithParam<StartCase> {};

TEST_P(Start, ShowsWhatTheUserSees) {
  Program program;
  fixtures::ProgramResult run = program.Run(GetParam().lines);
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, Start,
    ::testing::Values(
        StartCase{"CloseEndsWithZero", "close\n", Idle + "exit 0\n"},
        StartCase{"CommandsOutsideTheTableDoNothing",
                  "menu 9\nmenu 0\nmessage 0x111 0xFFFF\nclose\n", Idle + "exit 0\n"},
        StartCase{"MakeCelsRightAfterStartDoesNothing", "menu 3\nclose\n", Idle + "exit 0\n"},
        // The quit ends the first program: the second start finds none running.
        StartCase{"QuitReachingTheProcedurePostsAnother", "message 0x12\nstart\nclose\n",
                  Idle + "exit 0\n" + Idle + "exit 0\n"},
        StartCase{"SecondStartUsesTheRegisteredClass", "close\nstart\nclose\n",
                  Idle + "exit 0\n" + Idle + "exit 0\n"},
        StartCase{"MinimizeAndRestore", "minimize\nrestore\nclose\n",
                  Idle + "client 0 0\nclient 760 532\npaint idle\nexit 0\n"},
        // 380 x 80 less the menu row at first, then grown by the rows not seen.
        StartCase{"ResizeBeforeAnyPicture", "menu 2\nclose\n",
                  Idle + "client 380 62\nclient 380 80\npaint idle\nexit 0\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// A start after the first copy has ended begins a new copy: nothing of the
// first one's state is left. The first copy opens a picture by a drop
// without cutting it (bCPNDropMake 0), so its CelsMade is clear when it
// ends; the new copy's Make cels does nothing, as right after any start.
TEST(SecondStart, BeginsWithTheStateOfAFreshCopy) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.file("pictrim.Ini"),
                      "[0]\nCelNameFile=\nbEraseFrame=1\nbWriteCelName=1\nbAddExtn=0\n"
                      "bOffsetUse=1\nbCPNDropMake=0\nbDropMakeDlg=1\n");
  fixtures::WriteFile(dir.file("doll.bmp"),
                      fixtures::MakeBmp8(64, 48, std::vector<uint8_t>(64 * 48, 0), {{0, 0, 0}}));
  fixtures::WriteFile(dir.file("doll.cpn"), "<doll.bmp\n");
  fixtures::ProgramResult run = fixtures::RunScript(
      dir.path(), "exe " + Quote(dir.file("pictrim.exe")) + "\nstart\ndrop " +
                      Quote(dir.file("doll.cpn")) + "\nclose\nstart\nmenu 3\nclose\n");

  const size_t firstEnd = run.out.find("exit 0\n");
  ASSERT_NE(firstEnd, std::string::npos) << run.out;
  EXPECT_NE(run.out.substr(0, firstEnd).find("paint picture\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(firstEnd + 7), Idle + "exit 0\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(NewProfile, SettingsDialogOpensAfterTheFirstPaintWithNoRepaintAfter) {
  Program program(false);
  fixtures::ProgramResult run = program.Run("close\n", "dialog key escape\n");
  EXPECT_EQ(run.out, Idle + "dialog \"設定\" checks=110111 edit=\"\" -> ended 0\nexit 0\n");
  EXPECT_EQ(run.status, 0);
}

TEST(NewProfile, AnUnansweredDialogIsClosedAndEndsWithThree) {
  Program program(false);
  fixtures::ProgramResult run = program.Run("close\n");
  EXPECT_NE(run.err.find("error line 2: no answer queued for dialog \"設定\""), std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("-> ended 0\nexit 0\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.status, 3);
}

TEST(Driver, AnUnansweredBoxIsToldWithItsLineAndEndsWithThree) {
  Program program;
  fixtures::ProgramResult run = program.Run("drop " + Quote(program.dir.file("NONE.CPN")) + "\n");
  EXPECT_NE(run.out.find("box owner=main buttons=ok \"Pictrim\" "
                         "\"CPN ファイルに対応する DIB ファイルがありません\\n" +
                         program.dir.file("NONE.CPN") + "\" -> cancel\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.err.find("error line 3: no answer queued for box"), std::string::npos) << run.err;
  EXPECT_EQ(run.status, 3);
}

TEST(Driver, AnUnknownLineIsToldWithItsNumberAndNothingRuns) {
  Program program;
  fixtures::ProgramResult run = program.Run("close\n\n# fine\nclick 3\n");
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("error line 6: unknown line \"click\""), std::string::npos) << run.err;
  EXPECT_EQ(run.status, 2);
}

}  // namespace
