// SPDX-License-Identifier: MIT
// Files read by count, the current folder the layer keeps, letter case
// matched as Windows would, the read-only attribute and folder making.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/kernel.h"
#include "platform/testing.h"
#include "support/fixtures.h"
#include "support/program_path.h"

namespace {

using fixtures::ProgramPath;
using fixtures::TempDir;
using fixtures::WriteFile;

// Puts the layer's current folder back as it was.
class CurrentFolderGuard {
 public:
  // EXPECT is used because a constructor cannot hold an ASSERT, which returns from its function. A
  // result above 0 means the folder fitted in the 4096 bytes.
  CurrentFolderGuard() { EXPECT_GT(GetCurrentDirectory(saved_, sizeof saved_), 0); }
  // Runs on every way out of a test, also when an ASSERT ends it early, so the next test starts in
  // the folder this one found.
  ~CurrentFolderGuard() { EXPECT_EQ(ChangeDirectory(saved_), 0); }

 private:
  char saved_[4096];
};

TEST(Files, ReadByCount) {
  TempDir dir;
  WriteFile(dir.file("ten.bin"), "0123456789");
  LiveCounts before = GetLiveCounts();
  HFILE file = _lopen(ProgramPath(dir.file("ten.bin")).c_str(), OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(GetLiveCounts().files, before.files + 1);
  char buffer[100];
  EXPECT_EQ(_lread(file, buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  // Ten bytes less the four already read leave six, so a count larger than the rest gives a short
  // read and not a failure.
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 6);
  EXPECT_EQ(std::string(buffer, 6), "456789");
  // At the end of the file the count is 0, which a caller can tell from the -1 of a closed handle
  // below.
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 0);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(GetLiveCounts(), before);
  // The handle's number is stale now: closing it again or reading from it has to fail and must not
  // reach another file.
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  EXPECT_EQ(_lread(file, buffer, 1), -1);
}

TEST(Files, WhatCannotBeOpenedForReading) {
  TempDir dir;
  WriteFile(dir.file("a.bin"), "a");
  EXPECT_EQ(_lopen(ProgramPath(dir.file("missing")).c_str(), OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lopen(ProgramPath(dir.path()).c_str(), OF_READ), HFILE_ERROR) << "a folder";
  EXPECT_EQ(_lopen("", OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lopen(ProgramPath(dir.file("a.bin")).c_str(), 2), HFILE_ERROR) << "only OF_READ";
  EXPECT_EQ(_lopen("C:\\AUTOEXEC.BAT", OF_READ), HFILE_ERROR);
  // Opening a FIFO for reading normally blocks until a writer comes, so a layer that opened it
  // plainly would hang the test here instead of failing it.
  ASSERT_EQ(mkfifo(dir.file("pipe.bmp").c_str(), 0644), 0);
  EXPECT_EQ(_lopen(ProgramPath(dir.file("pipe.bmp")).c_str(), OF_READ), HFILE_ERROR)
      << "a FIFO without a writer, refused rather than waited for";
}

// The disk holds Sub/arm.cel; Windows would open it by any spelling.
TEST(Files, LetterCaseIsMatchedComponentByComponent) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("Sub"));
  WriteFile(dir.file("Sub/arm.cel"), "cel");
  std::string folder = ProgramPath(dir.path());
  for (const char* name : {"\\Sub\\arm.cel", "\\SUB\\ARM.CEL", "\\sub\\Arm.Cel", "/sUb/aRM.cEL"}) {
    std::string path = folder + name;
    HFILE file = _lopen(path.c_str(), OF_READ);
    EXPECT_NE(file, HFILE_ERROR) << name;
    _lclose(file);
    EXPECT_TRUE(FileExists(path.c_str())) << name;
  }
  // One letter short in the file name, then one short in the folder name: ignoring case must not
  // turn into matching a prefix.
  EXPECT_FALSE(FileExists((folder + "\\SUB\\ARM.CE").c_str()));
  EXPECT_FALSE(FileExists((folder + "\\SU\\ARM.CEL").c_str()));
}

// 表 (0x95 0x5C) is a folder name, not a folder and a separator.
TEST(Files, DoubleByteNamesReachTheirFiles) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("表"));
  WriteFile(dir.file("表/a.txt"), "x");
  // After the first separator come 0x95 0x5C, one character, and then another 0x5C, which is the
  // real separator. Code that splits at each 0x5C byte would look for a folder named by 0x95
  // alone.
  std::string path = ProgramPath(dir.path()) + "\\\x95\x5C\\A.TXT";
  EXPECT_TRUE(FileExists(path.c_str()));
  // Here the only 0x5C after 0x95 is its second byte, so the path names one file, 表A.TXT, in the
  // folder itself, and there is none.
  EXPECT_FALSE(FileExists((ProgramPath(dir.path()) + "\\\x95\\A.TXT").c_str()));
}

TEST(Files, CurrentFolderIsTheLayersOwn) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("Lists"));
  WriteFile(dir.file("Lists/set.cpn"), "a\n");
  char processBefore[4096];
  ASSERT_NE(getcwd(processBefore, sizeof processBefore), nullptr);
  // Declared after the TempDir and so destroyed before it: the layer has left the folder by the
  // time the TempDir goes.
  CurrentFolderGuard guard;
  EXPECT_EQ(ChangeDrive(2), 0);
  EXPECT_EQ(ChangeDirectory((ProgramPath(dir.path()) + "\\LISTS").c_str()), 0);
  char current[4096];
  ASSERT_GT(GetCurrentDirectory(current, sizeof current), 0);
  // The change was asked for as LISTS, yet the answer has the spelling on the disk, Lists.
  EXPECT_EQ(std::string(current), ProgramPath(dir.file("Lists")));
  // These relative names can only be found through the layer's folder, since the process still
  // stands where it was.
  EXPECT_TRUE(FileExists("set.cpn"));
  EXPECT_TRUE(FileExists("SET.CPN"));
  EXPECT_TRUE(FileExists("..\\Lists\\set.cpn"));
  char processAfter[4096];
  ASSERT_NE(getcwd(processAfter, sizeof processAfter), nullptr);
  EXPECT_STREQ(processAfter, processBefore) << "the process's folder is never changed";
}

TEST(Files, ChangeDirectoryRefusalsKeepTheCurrentFolder) {
  TempDir dir;
  WriteFile(dir.file("file"), "x");
  CurrentFolderGuard guard;
  ASSERT_EQ(ChangeDirectory(ProgramPath(dir.path()).c_str()), 0);
  // The names without a drive are looked up in the folder just set, so "file" does exist there and
  // is refused for not being a folder.
  for (const char* bad : {"missing", "file", "", "C:\\"}) EXPECT_NE(ChangeDirectory(bad), 0) << bad;
  EXPECT_NE(ChangeDirectory(nullptr), 0);
  char current[4096];
  GetCurrentDirectory(current, sizeof current);
  EXPECT_EQ(std::string(current), ProgramPath(dir.path()));
  EXPECT_EQ(GetCurrentDirectory(current, 3), 0) << "does not fit";
  EXPECT_EQ(ChangeDirectory("\\"), 0);
  GetCurrentDirectory(current, sizeof current);
  EXPECT_STREQ(current, "\\");
}

TEST(Files, ResetCurrentDirectorySetsANativeFolder) {
  TempDir dir;
  CurrentFolderGuard guard;
  // Takes a path of the host system, not a program path, and the slash at its end must not show in
  // the answer.
  ResetCurrentDirectory(dir.path() + "/");
  char current[4096];
  GetCurrentDirectory(current, sizeof current);
  EXPECT_EQ(std::string(current), ProgramPath(dir.path()));
}

// Root writes anything; the attribute counts all the same.
TEST(Files, ReadOnlyAttributeIsTheMissingWriteBits) {
  TempDir dir;
  // One write bit of any class is enough to make a file writable: 0020 has only the group's and is
  // not read-only, while 0400 has none and is. Asking whether the current user may write would
  // give other answers for 0020 and, under root, for the first three.
  struct {
    mode_t mode;
    bool readOnly;
  } cases[] = {{0444, true},  {0400, true},  {0000, true},
               {0644, false}, {0200, false}, {0020, false}};
  std::string path = dir.file("f");
  WriteFile(path, "x");
  for (const auto& c : cases) {
    chmod(path.c_str(), c.mode);
    EXPECT_EQ(IsReadOnlyFile(ProgramPath(path).c_str()), c.readOnly) << std::oct << c.mode;
  }
  // A missing file is not read-only, so false alone does not tell that the file is there.
  EXPECT_FALSE(IsReadOnlyFile(ProgramPath(dir.file("missing")).c_str()));
}

TEST(Files, FileExistsMeansAFileNotAFolder) {
  TempDir dir;
  WriteFile(dir.file("f"), "");
  EXPECT_TRUE(FileExists(ProgramPath(dir.file("f")).c_str()));
  EXPECT_FALSE(FileExists(ProgramPath(dir.path()).c_str()));
  EXPECT_FALSE(FileExists(ProgramPath(dir.file("g")).c_str()));
  EXPECT_FALSE(FileExists(""));
}

TEST(Files, MakeFolderForMakesEveryMissingParent) {
  TempDir dir;
  // The last component is taken as the file's name: a and b are made, and Pictrim.Ini is not.
  std::string path = ProgramPath(dir.path()) + "\\a\\b\\Pictrim.Ini";
  EXPECT_EQ(MakeFolderFor(path.c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b")));
  EXPECT_FALSE(fixtures::Exists(dir.file("a/b/Pictrim.Ini")));
  EXPECT_EQ(MakeFolderFor(path.c_str()), 0) << "already there";
  // A plain file stands where a parent folder would have to be made, so the call has to report
  // failure.
  WriteFile(dir.file("plain"), "");
  EXPECT_NE(MakeFolderFor((ProgramPath(dir.path()) + "\\plain\\x\\y.ini").c_str()), 0);
}

}  // namespace
