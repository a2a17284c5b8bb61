// SPDX-License-Identifier: MIT
// pictrim-cut when things go wrong around it: names that mean no file, a
// disk too full, too little memory, signals in the middle of a run, a second
// run on the same list, and names that would drive the terminal. Each shows
// in the messages and the exit status, loses nothing and leaves no
// temporary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "support/fixtures.h"
#include "support/locale.h"

namespace {

namespace fs = std::filesystem;

const std::string ExampleDir = std::string(PICTRIM_SOURCE_DIR) + "/examples/doll";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
  const std::vector<std::string> lines = Lines(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int Word(const std::string& bytes, size_t at) {
  return ReadLe16(bytes.data() + at);
}

// Frames of 8 x 8 every 10 pixels, each with the offset mark and one cell
// of content: with bOffsetUse a cel is cropped with offsets, without it the
// frame's fixed area is written with none.
std::string ManyFrames(int columns, int rows) {
  const int width = 4 + 10 * columns, height = 4 + 10 * rows;
  std::vector<std::vector<uint8_t>> pixels(height, std::vector<uint8_t>(width, 0));
  for (int top = 2; top + 7 < height - 1; top += 10)
    for (int left = 2; left + 7 < width - 1; left += 10) {
      for (int i = 0; i <= 7; ++i) {
        pixels[top][left + i] = pixels[top + 7][left + i] = 1;
        pixels[top + i][left] = pixels[top + i][left + 7] = 1;
      }
      pixels[top + 1][left + 2] = 2;  // the offset mark
      pixels[top + 4][left + 4] = 3;
    }
  return fixtures::MakeBmp8(pixels, {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {0, 0, 255}});
}

// A cel file that is whole: its header's size says how long it is.
bool WholeCel(const std::string& bytes) {
  return bytes.size() >= 32 && bytes.compare(0, 4, "KiSS") == 0 &&
         bytes.size() == 32 + static_cast<size_t>(Word(bytes, 8)) * Word(bytes, 10);
}

class CutterFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    for (const char* name : {"doll.bmp", "doll.cpn"})
      fixtures::WriteFile(set.file(name), fixtures::ReadFile(ExampleDir + "/" + name));
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  fixtures::ProgramResult Cut(const std::vector<std::string>& args) {
    return fixtures::RunProgram(PICTRIM_CUT_EXE, args, set.path());
  }
  // pictrim-cut started by a shell that runs `prelude` first (limits, a
  // folder to stand in): sh -c 'PRELUDE; exec pictrim-cut ARGS'.
  fixtures::ProgramResult CutAfter(const std::string& prelude,
                                   const std::vector<std::string>& args) {
    std::vector<std::string> shell = {"-c", prelude + "; exec \"$0\" \"$@\"", PICTRIM_CUT_EXE};
    shell.insert(shell.end(), args.begin(), args.end());
    return fixtures::RunProgram("/bin/sh", shell, set.path());
  }
  // Entries of the set whose names begin with ".": temporary files left.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(set.path()))
      if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().string());
    return names;
  }

  fixtures::ScopedLocale japanese{"ja_JP.UTF-8"};
  fixtures::TempDir config;
  fixtures::TempDir set;
};

// An empty name, or a relative one once the current folder is gone: a
// message for that list, and the other lists are still cut.
TEST_F(CutterFaultTest, NamesThatMeanNoFileFailTheirListOnly) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::ProgramResult r = Cut({"", "doll.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(HasLine(r.err, "pictrim-cut: \"\": an empty name does not name a file")) << r.err;
  EXPECT_TRUE(HasLine(r.out, set.file("doll.kcf"))) << r.out;

  fs::create_directory(set.file("gone"));
  r = CutAfter("cd gone && rmdir \"$PWD\"", {"doll.cpn", set.file("doll.cpn")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(HasLine(r.err,
                      "pictrim-cut: doll.cpn: a relative name needs the current folder, which "
                      "cannot be found (No such file or directory)"))
      << r.err;
  EXPECT_TRUE(HasLine(r.out, set.file("doll.kcf"))) << r.out;
  EXPECT_TRUE(Leftovers().empty());
}

// A cel too large for what the disk takes (files may not pass 1024 bytes)
// is not written, the old one stays, and the call fails; the smaller files
// are written.
TEST_F(CutterFaultTest, CelThatTheDiskCannotTakeFailsTheCall) {
  std::vector<std::vector<uint8_t>> rows(50, std::vector<uint8_t>(50, 0));
  for (int i = 2; i <= 45; ++i) rows[2][i] = rows[45][i] = rows[i][2] = rows[i][45] = 1;
  for (int y = 4; y <= 43; ++y) rows[y][4] = rows[y][43] = 2;  // a 40 x 40 cel: 1632 bytes
  fixtures::WriteFile(set.file("big.bmp"),
                      fixtures::MakeBmp8(rows, {{255, 255, 255}, {0, 0, 0}, {9, 9, 9}}));
  fixtures::WriteFile(set.file("big.cpn"), "<big.bmp\nwide\n");
  fixtures::WriteFile(set.file("wide.Cel"), "the old cel");
  const struct {
    const char* lang;
    std::string box, summary;
  } cases[] = {
      {"ja_JP.UTF-8", "Pictrim: ファイルの wide.Cel が書き込めません",
       "pictrim-cut: " + set.file("big.cpn") +
           ": 書き込めなかったファイルが 1 個あります (上のメッセージを見て下さい)"},
      {"en_US.UTF-8", "Pictrim: Cannot write the file wide.Cel",
       "pictrim-cut: " + set.file("big.cpn") +
           ": 1 file of the list was not written (see the messages above)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    fixtures::ProgramResult r = CutAfter("trap '' XFSZ; ulimit -f 2", {"big.cpn"});

    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(HasLine(r.err, c.box)) << r.err;
    EXPECT_TRUE(HasLine(r.err, c.summary)) << r.err;
    EXPECT_EQ(Lines(r.out), std::vector<std::string>{set.file("Kiss.Kcf")});
    EXPECT_EQ(fixtures::ReadFile(set.file("wide.Cel")), "the old cel");
    EXPECT_TRUE(Leftovers().empty());
  }
}

// A preview that cannot be written leaves what was at its path: an old
// preview on a disk too full for the new one, and the full device itself.
TEST_F(CutterFaultTest, PreviewThatFailsLeavesWhatWasThere) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::WriteFile(set.file("old.bmp"), "the old preview");
  fixtures::ProgramResult r =
      CutAfter("trap '' XFSZ; ulimit -f 8", {"--preview", "old.bmp", "doll.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(HasLine(r.err, "pictrim-cut: " + set.file("old.bmp") + ": cannot be written"))
      << r.err;
  EXPECT_EQ(fixtures::ReadFile(set.file("old.bmp")), "the old preview");
  EXPECT_TRUE(Leftovers().empty());

  if (std::string why = fixtures::FullDeviceProblem(); !why.empty()) GTEST_SKIP() << why;
  r = Cut({"--preview", "/dev/full", "doll.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(fixtures::FullDeviceProblem().empty()) << "the device is still there";
}

#if defined(__SANITIZE_ADDRESS__)
#define PICTRIM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PICTRIM_ASAN 1
#endif
#endif

// An 8000 x 600 picture under address-space limits: never an abort, a
// message for what cannot be had, and the small list after it still cut.
TEST_F(CutterFaultTest, ShortageOfMemoryIsToldNotAborted) {
#ifdef PICTRIM_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limits leave";
#endif
  fixtures::WriteFile(
      set.file("huge.bmp"),
      fixtures::MakeBmp8(8000, 600, std::vector<uint8_t>(8000 * 600, 0), {{255, 255, 255}}));
  fixtures::WriteFile(set.file("huge.cpn"), "<huge.bmp\n");
  for (int megabytes : {24, 32, 40}) {
    SCOPED_TRACE(::testing::Message() << megabytes << " MB");
    fixtures::ProgramResult r =
        CutAfter("ulimit -v " + std::to_string(megabytes * 1024), {"huge.cpn", "doll.cpn"});
    ASSERT_TRUE(r.status == 0 || r.status == 1) << "ended by a signal or aborted: " << r.err;
    if (r.status == 1) {
      EXPECT_NE(r.err.find("pictrim-cut: "), std::string::npos) << r.err;
    }
    EXPECT_TRUE(HasLine(r.out, set.file("doll.kcf"))) << r.err;
  }
}

// A name holding a control byte is refused, and told with its control
// characters escaped, as every path is printed; a folder's keep their bytes.
TEST_F(CutterFaultTest, ControlCharactersInNamesAreRefusedAndPrintedEscaped) {
  const std::string folder = "f\x1B]0;x\x07";
  fs::create_directory(set.file(folder));
  for (const char* name : {"doll.bmp", "doll.cpn"})
    fs::copy_file(set.file(name), set.file(folder + "/" + name));
  fixtures::WriteFile(set.file(folder + "/esc.cpn"), "<doll.bmp\nred\x1B[31m\nok\n");
  fixtures::ProgramResult r = Cut({folder + "/esc.cpn"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(HasLine(r.err, "Pictrim: この名前には使えない文字があります: red\\033[31m.Cel"))
      << r.err;
  const std::vector<std::string> out = Lines(r.out);
  ASSERT_GE(out.size(), 1u);
  EXPECT_EQ(out[0], set.file("f\\033]0;x\\007/ok.Cel"));
  EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
  EXPECT_EQ(r.err.find('\x1B'), std::string::npos);
  EXPECT_FALSE(fixtures::Exists(set.file(folder + "/red\x1B[31m.Cel")));
  EXPECT_TRUE(fixtures::Exists(set.file(folder + "/ok.Cel")));
}

// SIGINT, SIGTERM and SIGHUP at random moments of a run of many cels: the
// temporary file being written goes, the run ends by the signal (or had
// ended), and every cel on disk is whole.
TEST_F(CutterFaultTest, SignalsLeaveNoTemporaryFile) {
  fixtures::WriteFile(set.file("many.bmp"), ManyFrames(40, 50));
  fixtures::WriteFile(set.file("many.cpn"), "<many.bmp\n");
  std::mt19937 random(12);
  std::uniform_int_distribution<int> delay(0, 60000);  // microseconds
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    for (int trial = 0; trial < 8; ++trial) {
      SCOPED_TRACE(::testing::Message() << "signal " << sig << ", trial " << trial);
      int pid = fixtures::StartProgram(PICTRIM_CUT_EXE, {"many.cpn"}, set.path());
      ASSERT_GT(pid, 0);
      usleep(static_cast<useconds_t>(delay(random)));
      kill(pid, sig);
      int status = fixtures::WaitProgram(pid);
      EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == sig) ||
                  (WIFEXITED(status) && WEXITSTATUS(status) == 0))
          << "wait status " << status;
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
  }
  for (const auto& entry : fs::directory_iterator(set.path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Kiss", 0) == 0 && name.find(".Cel") != std::string::npos) {
      EXPECT_TRUE(WholeCel(fixtures::ReadFile(entry.path().string()))) << name;
    }
  }
}

// SIGKILL cannot be caught: a killed run leaves the temporary file it was
// writing. The next run in that folder removes it, and keeps a temporary
// file whose lock another process holds.
TEST_F(CutterFaultTest, NextRunRemovesWhatAKilledRunLeft) {
  fixtures::WriteFile(set.file("many.bmp"), ManyFrames(40, 50));
  fixtures::WriteFile(set.file("many.cpn"), "<many.bmp\n");
  std::mt19937 random(26);
  std::uniform_int_distribution<int> delay(0, 60000);  // microseconds
  std::vector<std::string> left;
  for (int trial = 0; trial < 100 && left.empty(); ++trial) {
    int pid = fixtures::StartProgram(PICTRIM_CUT_EXE, {"many.cpn"}, set.path());
    ASSERT_GT(pid, 0);
    usleep(static_cast<useconds_t>(delay(random)));
    kill(pid, SIGKILL);
    fixtures::WaitProgram(pid);
    left = Leftovers();
  }
  ASSERT_FALSE(left.empty()) << "no kill of 100 came while a file was written";
  for (const std::string& path : left) EXPECT_NE(path.find(".pictrim-"), std::string::npos) << path;
  // A run that writes still (this process, which holds its lock).
  const std::string held = set.file(".held.Cel.pictrim-" + std::to_string(getpid()) + "-HELDxx");
  fixtures::WriteFile(held, "half a cel");
  const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);

  fixtures::ProgramResult r = Cut({"many.cpn"});
  close(holder);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Leftovers(), std::vector<std::string>{held});
  EXPECT_EQ(fixtures::ReadFile(held), "half a cel");
}

// While another holds the list's lock, a run waits and writes nothing; the
// lock changes nothing on disk.
TEST_F(CutterFaultTest, RunWaitsWhileTheListIsLocked) {
  fixtures::WriteFile(set.file("many.bmp"), ManyFrames(4, 4));
  fixtures::WriteFile(set.file("many.cpn"), "<many.bmp\n");
  int held = open(set.file("many.cpn").c_str(), O_RDONLY | O_CLOEXEC);  // not the run's
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  int pid = fixtures::StartProgram(PICTRIM_CUT_EXE, {"many.cpn"}, set.path());
  ASSERT_GT(pid, 0);
  usleep(300000);
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the run did not wait";
  EXPECT_FALSE(fixtures::Exists(set.file("Kiss0000.Cel")));
  close(held);

  status = fixtures::WaitProgram(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(WholeCel(fixtures::ReadFile(set.file("Kiss0015.Cel"))));
  EXPECT_EQ(fixtures::ReadFile(set.file("many.cpn")), "<many.bmp\n");
}

// Two runs on one list at once, one cropping with offsets and one writing
// the fixed areas: every cel of the set comes from the same run.
TEST_F(CutterFaultTest, TwoRunsAtOnceLeaveTheCelsOfOne) {
  fixtures::WriteFile(set.file("many.bmp"), ManyFrames(20, 20));
  fixtures::WriteFile(set.file("many.cpn"), "<many.bmp\n");
  for (int trial = 0; trial < 6; ++trial) {
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    int first =
        fixtures::StartProgram(PICTRIM_CUT_EXE, {"--set", "bOffsetUse=1", "many.cpn"}, set.path());
    int second =
        fixtures::StartProgram(PICTRIM_CUT_EXE, {"--set", "bOffsetUse=0", "many.cpn"}, set.path());
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(fixtures::WaitProgram(first), 0);
    EXPECT_EQ(fixtures::WaitProgram(second), 0);
    std::set<int> offsets;  // the first cel's x offset: 4 cropped, 0 fixed
    for (int n = 0; n < 400; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "Kiss%04d.Cel", n);
      const std::string cel = fixtures::ReadFile(set.file(name));
      ASSERT_TRUE(WholeCel(cel)) << name;
      offsets.insert(Word(cel, 12));
    }
    EXPECT_EQ(offsets.size(), 1u) << "cels of both runs";
  }
}

}  // namespace
