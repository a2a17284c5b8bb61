// SPDX-License-Identifier: MIT
// The scripted driver, in process, on a toy program of our own: which lines
// it takes and refuses (with their line numbers), quoting and numbers,
// queued answers, the end of the script, a second start, and the exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "support/fixtures.h"
#include "support/text_lines.h"
#include "window_support.h"

namespace {

using fixtures::PrintTo;
using windowtest::WindowTest;

std::vector<HINSTANCE> Previous;  // the previous instance of each start

// Menu 1 asks an owned yes/no box, menu 2 shows an unowned OK box, WM_USER
// quits with its lParam; destruction quits with 5.
LRESULT ToyProc(HWND window, WORD message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (wParam == 1) MessageBox(window, "Sure?", "Toy", MB_YESNO);
      if (wParam == 2) MessageBox(0, "Note", "Toy", MB_OK);
      return 0;
    case WM_USER:
      PostQuitMessage(static_cast<int>(lParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(5);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Registers its class only as the first instance; the title is the command line.
int ToyEntry(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showState) {
  Previous.push_back(previous);
  if (previous == 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ToyProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "TESTMENU";
    wc.lpszClassName = "Toy";
    if (RegisterClass(&wc) == 0) return 9;
  }
  HWND window = CreateWindow("Toy", commandLine[0] ? commandLine : "Toy", 0x20CF0000, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, instance, nullptr);
  if (window == 0) return 8;
  ShowWindow(window, showState);
  UpdateWindow(window);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  return msg.wParam;
}

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class Script : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Previous.clear();
  }
  Outcome Drive(const std::string& script) {
    std::ostringstream out, err;
    int code = headless::RunScriptText(script, &windowtest::Resources, ToyEntry, out, err);
    return {code, out.str(), err.str()};
  }
};

const std::string Started = "title \"Toy\"\nclient 760 532\npaint idle\n";

struct ScriptCase {
  const char* name;
  const char* script;
  std::string out;
  const char* err;  // contained in standard error
  int code;
};

class Scenarios : public Script, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(Scenarios, PrintWhatTheUserSaw) {
  const ScriptCase& c = GetParam();
  Outcome run = Drive(c.script);
  EXPECT_EQ(run.out, c.out);
  EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  EXPECT_EQ(run.code, c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, Scenarios,
    ::testing::Values(
        ScriptCase{"StartClose", "start\nclose\n", Started + "exit 5\n", "", 5},
        ScriptCase{"EndOfScriptCloses", "# only a start\n\nstart\n", Started + "exit 5\n", "", 5},
        ScriptCase{"UnknownMenuItemChangesNothing", "start\nmenu 9\nclose\n", Started + "exit 5\n",
                   "", 5},
        ScriptCase{"AnswerQueuedAhead", "box no\nstart\nmenu 1\nclose\n",
                   Started + "box owner=main buttons=yesno \"Toy\" \"Sure?\" -> no\nexit 5\n", "",
                   5},
        ScriptCase{"UnownedBox", "start\nbox ok\nmenu 2\n",
                   Started + "box owner=none buttons=ok \"Toy\" \"Note\" -> ok\nexit 5\n", "", 5},
        ScriptCase{"UnansweredBox", "start\nmenu 1\n",
                   Started + "box owner=main buttons=yesno \"Toy\" \"Sure?\" -> cancel\nexit 5\n",
                   "error line 2: no answer queued for box \"Sure?\"", 3},
        ScriptCase{"RawMessageWithNumbers", "start\nmessage 0x400 0 42\n", Started + "exit 42\n",
                   "", 42},
        ScriptCase{"MinimizeRestore", "start\nminimize\nrestore\nclose\n",
                   Started + "client 0 0\nclient 760 532\npaint idle\nexit 5\n", "", 5},
        ScriptCase{"NoMenuOnAnIcon", "start\nminimize\nmenu 2\nrestore\nclose\n",
                   Started + "client 0 0\nclient 760 532\npaint idle\nexit 5\n", "", 5},
        ScriptCase{"QuotedCommandLine", "start \"a b\\\"c\\\\d\"\nclose\n",
                   "title \"a b\\\"c/d\"\nclient 760 532\npaint idle\nexit 5\n", "", 5},
        // Control characters in event texts are escaped for the terminal.
        ScriptCase{"ControlCharactersEscaped",
                   "start \"a\x1B]0;x\x07"
                   "b\"\nclose\n",
                   "title \"a\\033]0;x\\007b\"\nclient 760 532\npaint idle\nexit 5\n", "", 5},
        ScriptCase{"SmallScreen", "screen 640 480\nstart\nclose\n",
                   "title \"Toy\"\nclient 472 316\npaint idle\nexit 5\n", "", 5},
        ScriptCase{"ActionBeforeStart", "menu 1\nstart\n", Started + "exit 5\n",
                   "error line 1: no program is running", 2},
        ScriptCase{"ScreenAfterStart", "start\nscreen 10 10\n", Started + "exit 5\n",
                   "error line 2: exe and screen belong before start", 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Script, BadLinesAreAllReportedAndNothingRuns) {
  Outcome run = Drive(
      "start\n"
      "menu x\n"
      "menu 65536\n"
      "message\n"
      "message 0x10000\n"
      "box maybe\n"
      "dialog key space\n"
      "dialog type 5\n"
      "start \"unclosed\n"
      "screen 0 5\n"
      "open\n"
      "frobnicate 1\n"
      "close\n");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "");
  for (int line = 2; line <= 12; line++) {
    EXPECT_NE(run.err.find("error line " + std::to_string(line) + ": "), std::string::npos)
        << line << "\n"
        << run.err;
  }
  EXPECT_NE(run.err.find("error line 12: unknown line \"frobnicate\""), std::string::npos);
  EXPECT_EQ(run.err.find("error line 13"), std::string::npos);
  EXPECT_TRUE(Previous.empty());
}

TEST_F(Script, ASecondStartFindsTheClassOfTheFirst) {
  Outcome run = Drive("start\nclose\nstart\nclose\n");
  EXPECT_EQ(run.out, Started + "exit 5\n" + Started + "exit 5\n");
  EXPECT_EQ(Previous, (std::vector<HINSTANCE>{0, 1}));
  EXPECT_EQ(run.code, 5);
}

// A script must be a regular file of at most 1 MiB: a device or a pipe
// could give bytes for ever.
TEST_F(Script, ScriptIsARegularFileOfAtMostOneMiB) {
  fixtures::TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  fixtures::WriteFile(dir.file("big"), std::string((1 << 20) + 1, '#'));
  fixtures::WriteFile(dir.file("full"), std::string((1 << 20) - 1, '#') + "\n");
  const std::pair<std::string, std::string> refused[] = {
      {"/dev/zero", "not a regular file"},
      {dir.path(), "not a regular file"},
      {dir.file("fifo"), "not a regular file"},
      {dir.file("big"), "larger than 1 MiB"},
      {dir.file("missing"), "cannot be read: No such file or directory"},
  };
  for (const auto& [path, why] : refused) {
    std::ostringstream out, err;
    EXPECT_EQ(headless::RunScriptFile(path, &windowtest::Resources, ToyEntry, out, err), 2) << path;
    EXPECT_EQ(err.str(), "error: " + path + ": " + why + "\n");
  }
  std::ostringstream out, err;
  EXPECT_EQ(headless::RunScriptFile(dir.file("full"), &windowtest::Resources, ToyEntry, out, err),
            0)
      << err.str();
}

// A shot that cannot be written whole leaves the file that was there.
TEST_F(Script, ShotThatFailsLeavesWhatWasThere) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.file("old.bmp"), "the old shot");
  struct rlimit saved, small;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  small = saved;
  small.rlim_cur = 4096;
  sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Outcome run = Drive("start\nshot " + fixtures::Quote(dir.file("old.bmp")) + "\nclose\n");
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("error line 2: cannot write"), std::string::npos) << run.err;
  EXPECT_EQ(fixtures::ReadFile(dir.file("old.bmp")), "the old shot");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"old.bmp"});
}

TEST_F(Script, ShotWritesTheClientArea) {
  fixtures::TempDir dir;
  Outcome run = Drive("start\nshot " + fixtures::Quote(dir.file("a b.bmp")) + "\nclose\n");
  ASSERT_EQ(run.code, 5) << run.err;
  std::string bmp = fixtures::ReadFile(dir.file("a b.bmp"));
  ASSERT_EQ(bmp.size(), 54u + 760 * 3 * 532);  // 2280 bytes a row need no padding
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24);
  EXPECT_EQ(bmp.substr(54, 6), std::string(6, '\xFF'));  // white
}

}  // namespace
