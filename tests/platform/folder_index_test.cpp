// SPDX-License-Identifier: MIT
// What the layer remembers of folders during a run (BeginFileRun to
// EndFileRun): writes find the same letter case as without it, its own
// creates are remembered, and what changes outside between runs, while a
// message box is open or when a folder is made is seen; the temporary files
// that killed runs left in a folder a run writes are removed, nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "support/fixtures.h"
#include "support/program_path.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;
using fixtures::ProgramPath;
using fixtures::ReadFile;
using fixtures::TempDir;
using fixtures::WriteFile;

// Every file of the folder (and its folders) with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().string().substr(folder.size() + 1)] = ReadFile(entry.path().string());
  return files;
}

// Writes `bytes` to the program path `name` of `folder`; true when it went in.
bool Write(const std::string& folder, const std::string& name, const std::string& bytes) {
  HSTREAM stream = StreamOpen((ProgramPath(folder) + "\\" + name).c_str(), "w+b");
  if (stream == 0) return false;
  StreamWrite(bytes.data(), bytes.size(), 1, stream);
  return StreamClose(stream) == 0;
}

struct Writes {
  const char* name;
  std::vector<std::string> before;  // files already there
  std::vector<std::string> names;   // written in this order, each with its index as bytes
};

class RunMemory : public testing::TestWithParam<Writes> {};

// The same writes into two copies of a folder, in a run and outside one,
// give the same files.
TEST_P(RunMemory, WritesFindWhatTheyFindWithout) {
  TempDir plain, run;
  for (const std::string& name : GetParam().before)
    for (const TempDir* dir : {&plain, &run}) {
      std::filesystem::create_directories(std::filesystem::path(dir->file(name)).parent_path());
      WriteFile(dir->file(name), "old " + name);
    }
  const std::vector<std::string>& names = GetParam().names;
  std::vector<bool> plainWrites, runWrites;
  for (size_t i = 0; i < names.size(); ++i)
    plainWrites.push_back(Write(plain.path(), names[i], std::to_string(i)));
  BeginFileRun();
  for (size_t i = 0; i < names.size(); ++i)
    runWrites.push_back(Write(run.path(), names[i], std::to_string(i)));
  EndFileRun();
  EXPECT_EQ(runWrites, plainWrites);
  EXPECT_EQ(Files(run.path()), Files(plain.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunMemory,
    testing::Values(
        Writes{"NewNames", {}, {"a.cel", "b.cel", "c.kcf"}},
        Writes{"CaseVariantsOnDisk", {"Arm.Cel", "BODY.CEL", "Body.Cel"}, {"ARM.CEL", "body.cel"}},
        Writes{"ExactNameBeforeItsVariant", {"Leg.cel", "LEG.CEL"}, {"LEG.CEL", "leg.CEL"}},
        Writes{"TheLayersOwnCreate", {}, {"new.cel", "NEW.CEL", "New.Cel"}},
        Writes{"InAFolderOfAnotherCase", {"Sub/hand.cel"}, {"SUB\\HAND.CEL", "sub\\foot.cel"}},
        Writes{"InAMissingFolder", {}, {"gone\\a.cel"}}),
    fixtures::CaseName<Writes>);

// The run wrote a.cel; before the next one, A.CEL takes its place.
TEST(RunMemory, WhatChangesBetweenRunsIsSeen) {
  TempDir dir;
  BeginFileRun();
  ASSERT_TRUE(Write(dir.path(), "a.cel", "1"));
  EndFileRun();
  std::filesystem::remove(dir.file("a.cel"));
  WriteFile(dir.file("A.CEL"), "outside");
  BeginFileRun();
  ASSERT_TRUE(Write(dir.path(), "a.cel", "2"));
  EndFileRun();
  EXPECT_EQ(Files(dir.path()), (std::map<std::string, std::string>{{"A.CEL", "2"}}));
}

// While a box is open the user may rename files: the next write sees it.
TEST(RunMemory, WhatChangesWhileABoxIsOpenIsSeen) {
  TempDir dir;
  headless::Reset();
  headless::SetBoxHandler([&dir](HWND, const char*, const char*, UINT) {
    std::filesystem::rename(dir.file("b.cel"), dir.file("B.CEL"));
    return IDOK;
  });
  BeginFileRun();
  ASSERT_TRUE(Write(dir.path(), "b.cel", "1"));
  MessageBox(0, "box", "Pictrim", MB_OK);
  ASSERT_TRUE(Write(dir.path(), "b.cel", "2"));
  EndFileRun();
  headless::Reset();
  EXPECT_EQ(Files(dir.path()), (std::map<std::string, std::string>{{"B.CEL", "2"}}));
}

// A folder that was missing is made: the next write goes into it.
TEST(RunMemory, AFolderMadeIsSeen) {
  TempDir dir;
  const std::string path = ProgramPath(dir.path()) + "\\sub\\a.cel";
  BeginFileRun();
  EXPECT_FALSE(Write(dir.path(), "sub\\a.cel", "1"));
  ASSERT_EQ(MakeFolderFor(path.c_str()), 0);
  EXPECT_TRUE(Write(dir.path(), "sub\\a.cel", "2"));
  EndFileRun();
  EXPECT_EQ(Files(dir.path()), (std::map<std::string, std::string>{{"sub/a.cel", "2"}}));
}

// Streams hold the folder's descriptor that the run keeps, without a copy of
// their own: a box or the run's end forgets the folder while two of them are
// open, and each still lands whole where it was to, and no descriptor is
// left open once both are closed.
TEST(RunMemory, StreamsOpenWhenTheFolderIsForgottenLand) {
  TempDir dir;
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator{});
  };
  const auto before = openDescriptors();
  for (bool endRun : {false, true}) {
    BeginFileRun();
    HSTREAM a = StreamOpen((ProgramPath(dir.path()) + "\\a.cel").c_str(), "w+b");
    HSTREAM b = StreamOpen((ProgramPath(dir.path()) + "\\b.cel").c_str(), "w+b");
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    StreamWrite("A", 1, 1, a);
    if (endRun)
      EndFileRun();
    else
      MessageBox(0, "box", "Pictrim", MB_OK);
    EXPECT_EQ(StreamClose(a), 0);
    EXPECT_TRUE(Write(dir.path(), "c.cel", "C"));  // the folder opened afresh
    StreamWrite("B", 1, 1, b);
    EXPECT_EQ(StreamClose(b), 0);
    if (!endRun) EndFileRun();
    EXPECT_EQ(Files(dir.path()),
              (std::map<std::string, std::string>{{"a.cel", "A"}, {"b.cel", "B"}, {"c.cel", "C"}}));
    EXPECT_EQ(openDescriptors(), before);
  }
}

// A process's number that no process has: a child's, once it has ended.
pid_t GoneProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A stream's temporary file is named for its owner and locked while written.
TEST(TemporaryFiles, NamedForTheirOwnerAndLockedWhileWritten) {
  TempDir dir;
  HSTREAM stream = StreamOpen((ProgramPath(dir.path()) + "\\a.cel").c_str(), "w+b");
  ASSERT_NE(stream, 0);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(std::regex_match(
      names[0], std::regex("\\.a\\.cel\\.pictrim-" + std::to_string(getpid()) + "-[A-Za-z0-9]{6}")))
      << names[0];
  const int fd = open(dir.file(names[0]).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0) << "the temporary file is not locked";
  close(fd);
  EXPECT_EQ(StreamClose(stream), 0);
  EXPECT_EQ(Files(dir.path()), (std::map<std::string, std::string>{{"a.cel", ""}}));
}

// A run's first write into a folder removes the temporary files whose
// process is gone and whose lock it takes; what is still held, whose process
// lives, or only looks like one is kept, and nothing waits at a FIFO.
TEST(TemporaryFiles, ARunRemovesOnlyWhatKilledRunsLeft) {
  TempDir dir;
  const std::string gone = std::to_string(GoneProcess());
  const std::string abandoned[] = {".a.cel.pictrim-" + gone + "-Ab3xYz",
                                   ".Kiss.Kcf.pictrim-" + gone + "-000000",
                                   "..hidden.pictrim-" + gone + "-ABCDEF"};
  const std::string held = ".b.cel.pictrim-" + gone + "-HELDxx";      // another holds its lock
  const std::string alive = ".c.cel.pictrim-1-ALIVEx";                // process 1 lives
  const std::string unlike[] = {".a.cel.Ab3xYz",                      // an older program's
                                ".a.cel.pictrim-" + gone + "-Ab3xY",  // five letters
                                ".a.cel.pictrim-" + gone + "-Ab3x_z",
                                ".a.cel.pictrim-0" + gone + "-Ab3xYz",  // a leading zero
                                ".a.cel.pictrim--Ab3xYz",
                                ".pictrim-" + gone + "-Ab3xYz",  // no name
                                "..pictrim-" + gone + "-Ab3xYz",
                                "a.cel.pictrim-" + gone + "-Ab3xYz",
                                ".a.cel.pictrim-" + gone + "-Ab3xYz~",
                                ".a.cel.pictrim-99999999999-Ab3xYz"};
  const std::string folder = ".d.cel.pictrim-" + gone + "-FOLDER";
  const std::string link = ".e.cel.pictrim-" + gone + "-LINKxx";
  const std::string fifo = ".f.cel.pictrim-" + gone + "-FIFOxx";
  std::map<std::string, std::string> kept = {{"new.cel", "new"}};
  for (const std::string& name : abandoned) WriteFile(dir.file(name), "half a cel");
  for (const std::string& name : {held, alive}) {
    WriteFile(dir.file(name), "half a cel");
    kept[name] = "half a cel";
  }
  for (const std::string& name : unlike) {
    WriteFile(dir.file(name), "not ours");
    kept[name] = "not ours";
  }
  std::filesystem::create_directory(dir.file(folder));
  WriteFile(dir.file(folder + "/inside"), "x");
  kept[folder + "/inside"] = "x";
  std::filesystem::create_symlink("new.cel", dir.file(link));
  kept[link] = "new";  // read through the link
  ASSERT_EQ(mkfifo(dir.file(fifo).c_str(), 0600), 0);
  const int holder = open(dir.file(held).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);

  EXPECT_TRUE(Write(dir.path(), "new.cel", "new"));  // outside a run: nothing is looked at
  for (const std::string& name : abandoned) EXPECT_TRUE(fixtures::Exists(dir.file(name))) << name;
  BeginFileRun();
  EXPECT_TRUE(Write(dir.path(), "new.cel", "new"));
  EndFileRun();
  close(holder);
  EXPECT_EQ(Files(dir.path()), kept);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file(link)));
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file(fifo)));
}

}  // namespace
