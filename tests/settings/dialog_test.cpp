// SPDX-License-Identifier: MIT
// The settings dialog through the scripted driver: what each way out leaves
// in memory (seen in the next opening of the dialog) and in the settings
// file (seen at the next start), the check boxes, the file search, a new
// profile, the repaint after the Settings command and a failed save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;
using fixtures::Quote;

const char* const FlagNames[6] = {"bEraseFrame", "bWriteCelName", "bAddExtn",
                                  "bOffsetUse",  "bCPNDropMake",  "bDropMakeDlg"};

// A program in a folder of its own: pictrim.exe there reads pictrim.Ini
// beside it, section [0].
struct Program {
  fixtures::TempDir dir;
  std::string Ini() const { return dir.file("pictrim.Ini"); }
  void WriteProfile(const std::string& flags, const std::string& celNameFile) const {
    std::string text = "[0]\nCelNameFile=" + celNameFile + "\n";
    for (int i = 0; i < 6; i++) text += std::string(FlagNames[i]) + "=" + flags[i] + "\n";
    fixtures::WriteFile(Ini(), text);
  }
  fixtures::ProgramResult Run(const std::string& lines) const {
    return fixtures::RunScript(dir.path(), "exe " + Quote(dir.file("pictrim.exe")) + "\n" + lines);
  }
};

using fixtures::CaseName;
using fixtures::LinesStartingWith;

std::vector<std::string> DialogLines(const std::string& out) {
  return LinesStartingWith(out, "dialog ");
}

std::string DialogLine(const std::string& checks, const std::string& edit) {
  return "dialog \"設定\" checks=" + checks + " edit=" + Quote(edit) + " -> ended 0";
}

// The dialog as the Settings command opens it now, left with TEXT_SETTINGS_CANCEL.
const char* const Reopen = "dialog click 110\nmenu 4\n";

struct WayOut {
  const char* name;
  const char* action;
  bool applied;
  bool saved;
};

class WaysOut : public testing::TestWithParam<WayOut> {};

// Toggle a box and type a path, then leave: memory and file as the way says,
// and the main window repainted after the dialog whichever way it was left.
TEST_P(WaysOut, LeaveMemoryAndFileAsTheWaySays) {
  const WayOut& way = GetParam();
  Program program;
  program.WriteProfile("110111", "OLD.CPN");
  const std::string before = fixtures::ReadFile(program.Ini());

  auto run = program.Run(std::string("start\n") +
                         "dialog click 103\n"
                         "dialog type 101 \"NEW.CPN\"\n" +
                         way.action + "\nmenu 4\n" + Reopen);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string inMemory =
      way.applied ? DialogLine("010111", "NEW.CPN") : DialogLine("110111", "OLD.CPN");
  EXPECT_EQ(DialogLines(run.out),
            (std::vector<std::string>{DialogLine("110111", "OLD.CPN"), inMemory}))
      << run.out;

  size_t first = run.out.find("dialog ");
  size_t second = run.out.find("dialog ", first + 1);
  EXPECT_NE(run.out.substr(first, second - first).find("\npaint idle"), std::string::npos)
      << run.out;

  if (!way.saved) {
    EXPECT_EQ(fixtures::ReadFile(program.Ini()), before);
  }
  auto next = program.Run(std::string("start\n") + Reopen);
  ASSERT_EQ(next.status, 0) << next.out << next.err;
  const std::string inFile =
      way.saved ? DialogLine("010111", "NEW.CPN") : DialogLine("110111", "OLD.CPN");
  EXPECT_EQ(DialogLines(next.out), std::vector<std::string>{inFile}) << next.out;
}

INSTANTIATE_TEST_SUITE_P(Dialog, WaysOut,
                         testing::Values(WayOut{"Save", "dialog click 111", true, true},
                                         WayOut{"Set", "dialog click 109", true, false},
                                         WayOut{"Enter", "dialog key enter", true, false},
                                         WayOut{"Cancel", "dialog click 110", false, false},
                                         WayOut{"Escape", "dialog key escape", false, false},
                                         WayOut{"Close", "dialog close", false, false}),
                         CaseName<WayOut>);

// The field holds a path as long as the system's (PATH_MAX with its NUL).
TEST(Dialog, BoxesToggleOnlyWhenClickedAndTextIsCutToTheLongestPath) {
  Program program;
  program.WriteProfile("110111", "");
  std::string typed;
  for (int i = 0; i < 420; i++) typed += "ABCDEFGHI" + std::to_string(i % 10);  // 4200 bytes
  auto run = program.Run(
      "start\n"
      "dialog click 104\ndialog click 104\ndialog click 105\n"
      "dialog type 101 " +
      Quote(typed) + "\ndialog click 109\nmenu 4\n" + Reopen);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(DialogLines(run.out),
            (std::vector<std::string>{DialogLine("110111", ""),
                                      DialogLine("111111", typed.substr(0, PATH_MAX - 1))}))
      << run.out;
}

TEST(Dialog, FlagOtherThanOneShowsChecked) {
  Program program;
  program.WriteProfile("200111", "");
  auto run = program.Run(std::string("start\n") + "dialog click 109\nmenu 4\n" + Reopen);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // Applied unchanged, the box gives the dialog's own 1.
  EXPECT_EQ(DialogLines(run.out),
            (std::vector<std::string>{DialogLine("100111", ""), DialogLine("100111", "")}))
      << run.out;
}

// The search writes straight into CelNameFile: cancelling the dialog keeps
// the chosen path but drops the boxes and typed text; a cancelled search
// changes nothing.
TEST(Dialog, SearchedPathStaysAfterCancel) {
  Program program;
  program.WriteProfile("110111", "OLD.CPN");
  const std::string chosen = program.dir.file("SET.CPN");
  fixtures::WriteFile(chosen, "BODY\n");
  auto run = program.Run(
      "start\n"
      "open " +
      Quote(chosen) +
      "\n"
      "dialog click 102\ndialog click 103\n"
      "dialog type 101 \"TYPED.CPN\"\ndialog click 110\nmenu 4\n"
      "open cancel\n"
      "dialog click 102\ndialog click 109\nmenu 4\n" +
      Reopen);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(DialogLines(run.out),
            (std::vector<std::string>{DialogLine("110111", "OLD.CPN"), DialogLine("110111", chosen),
                                      DialogLine("110111", chosen)}))
      << run.out;
  const std::string title = "open \"ディレクトリを指定して「キャンセル」ボタンを押して下さい\"";
  EXPECT_EQ(LinesStartingWith(run.out, "open "),
            (std::vector<std::string>{title + " -> " + Quote(chosen), title + " -> cancel"}))
      << run.out;
  EXPECT_EQ(fixtures::ReadFile(program.Ini()).find(chosen), std::string::npos);
}

// The file search's title: the design's Japanese; in English what to do,
// since a file chosen becomes the list at once.
TEST(Dialog, SearchTitleInEitherLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja_JP.UTF-8", "ディレクトリを指定して「キャンセル」ボタンを押して下さい"},
      {"en_US.UTF-8", "Choose the cel name list (CPN file)"},
  };
  for (const auto& [lang, title] : cases) {
    SCOPED_TRACE(lang);
    fixtures::ScopedLocale locale(lang);
    Program program;
    program.WriteProfile("110111", "OLD.CPN");
    auto run = program.Run("start\nopen cancel\ndialog click 102\ndialog click 110\nmenu 4\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(LinesStartingWith(run.out, "open "),
              std::vector<std::string>{"open " + Quote(title) + " -> cancel"});
  }
}

// A chosen path the program cannot hold, longer than the system opens or
// with a character CP932 lacks, is told whole in a box owned by the dialog,
// and CelNameFile keeps its text.
TEST(Dialog, SearchedPathThatCannotBeHeldIsToldAndChangesNothing) {
  fixtures::ScopedLocale japanese("ja_JP.UTF-8");
  Program program;
  program.WriteProfile("110111", "OLD.CPN");
  const std::string longPath = program.dir.file(std::string(PATH_MAX, 'a') + ".CPN");
  const std::string box = "box owner=dialog buttons=ok \"Pictrim\" ";
  const std::pair<std::string, std::string> cases[] = {
      {longPath, box + "\"名前が長過ぎます: " + longPath + "\" -> ok"},
      {program.dir.file("über.cpn"),
       box + "\"この名前には使えない文字があります: " + program.dir.file("?ber.cpn") + "\" -> ok"},
  };
  for (const auto& [chosen, told] : cases) {
    SCOPED_TRACE(chosen);
    auto run = program.Run("start\nopen " + Quote(chosen) +
                           "\nbox ok\ndialog click 102\ndialog click 109\nmenu 4\n" + Reopen);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(LinesStartingWith(run.out, "box "), std::vector<std::string>{told}) << run.out;
    EXPECT_EQ(DialogLines(run.out), (std::vector<std::string>{DialogLine("110111", "OLD.CPN"),
                                                              DialogLine("110111", "OLD.CPN")}))
        << run.out;
  }
}

struct NewProfileCase {
  const char* name;
  const char* button;
  bool newAgain;
};

class NewProfile : public testing::TestWithParam<NewProfileCase> {};

// Without a section the dialog opens at start, with the defaults and no
// repaint after it; only TEXT_SETTINGS_SAVE makes the profile known.
TEST_P(NewProfile, DialogAtStartUntilSaved) {
  Program program;
  auto first = program.Run(std::string("dialog click ") + GetParam().button + "\nstart\n");
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_EQ(DialogLines(first.out), std::vector<std::string>{DialogLine("110111", "")})
      << first.out;
  EXPECT_EQ(first.out.find("paint", first.out.find("dialog ")), std::string::npos) << first.out;

  // A dialog with no queued action makes the driver fail, so a run with none
  // queued shows that no dialog opened.
  auto next = program.Run(GetParam().newAgain ? "dialog click 110\nstart\n" : "start\n");
  ASSERT_EQ(next.status, 0) << next.out << next.err;
  EXPECT_EQ(DialogLines(next.out).size(), GetParam().newAgain ? 1u : 0u) << next.out;
}

INSTANTIATE_TEST_SUITE_P(Dialog, NewProfile,
                         testing::Values(NewProfileCase{"Set", "109", true},
                                         NewProfileCase{"Cancel", "110", true},
                                         NewProfileCase{"Save", "111", false}),
                         CaseName<NewProfileCase>);

// A settings file that cannot be written is told, with its path; the dialog
// closes and the settings stay applied in memory.
TEST(Dialog, FailedSaveIsToldAndSettingsStayApplied) {
  Program program;
  program.WriteProfile("110111", "OLD.CPN");
  const std::string before = fixtures::ReadFile(program.Ini());
  ASSERT_EQ(chmod(program.Ini().c_str(), 0444), 0);
  auto run = program.Run(std::string("start\n") +
                         "dialog click 103\ndialog click 111\nbox ok\nmenu 4\n" + Reopen);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // The path follows the text on a line of its own, inside the box's text.
  auto boxes = LinesStartingWith(run.out, "box ");
  ASSERT_EQ(boxes.size(), 1u) << run.out;
  EXPECT_EQ(
      boxes[0].rfind("box owner=dialog buttons=ok \"Pictrim\" \"設定ファイルが書き込めません", 0),
      0u)
      << boxes[0];
  EXPECT_NE(run.out.find(program.Ini() + "\" -> ok\n"), std::string::npos) << run.out;
  EXPECT_EQ(DialogLines(run.out), (std::vector<std::string>{DialogLine("110111", "OLD.CPN"),
                                                            DialogLine("010111", "OLD.CPN")}))
      << run.out;
  EXPECT_EQ(fixtures::ReadFile(program.Ini()), before);
}

}  // namespace
