// SPDX-License-Identifier: MIT
// A set's files found by name and read beneath the set's folder: letter
// case, CP932 names, what leads out, what is not a regular file, and reads
// raced by a folder swapped for a link and a cel swapped for a FIFO.
#include "kiss/set_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "support/fixtures.h"

namespace {

using fixtures::Bytes;

// Reads `name` from the set as the set reader does: found, opened, taken.
KissReason ReadName(KissSource* source, const std::string& name, std::string* bytes,
                    std::string* relative = nullptr) {
  std::string found, detail;
  KissReason why = FindSetFile(source, name, &found);
  KissOpenFile file;
  if (why == KISS_READ) why = OpenSetFile(source, found, &file, &detail);
  if (why == KISS_READ) why = TakeSetFile(source, &file, 1 << 20, bytes, &detail);
  if (relative != nullptr) *relative = found;
  return why;
}

class SetFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.file("set/Sub"));
    fixtures::WriteFile(dir.file("set/Body.CEL"), "body");
    fixtures::WriteFile(dir.file("set/body.cel~"), "other");
    fixtures::WriteFile(dir.file("set/Sub/Arm.cel"), "arm");
    fixtures::WriteFile(dir.file("set/" + Bytes({0xE8, 0xA1, 0xA8}) + ".cel"), "utf8");  // 表
    fixtures::WriteFile(dir.file("set/" + Bytes({0x83, 0x41}) + ".cel"),
                        "cp932");  // ア, as unpacked raw
    fixtures::WriteFile(dir.file("secret.cel"), "secret");
    symlink("../secret.cel", dir.file("set/link.cel").c_str());
    symlink("Sub/Arm.cel", dir.file("set/inner.cel").c_str());
    symlink("/etc/passwd", dir.file("set/absolute.cel").c_str());
    symlink("..", dir.file("set/up").c_str());
    mkfifo(dir.file("set/fifo.cel").c_str(), 0600);
    ASSERT_TRUE(OpenSetFolder(dir.file("set"), &source, &error));
  }
  void TearDown() override { CloseSetSource(&source); }
  fixtures::TempDir dir;
  KissSource source;
  int error = 0;
};

TEST_F(SetFolder, FindsByNameInsideTheFolderOnly) {
  struct Case {
    std::string name;
    KissReason why;
    const char* bytes;  // when read
  };
  const Case cases[] = {
      {"body.cel", KISS_READ, "body"},
      {"BODY.cel", KISS_READ, "body"},
      {"sub\\ARM.CEL", KISS_READ, "arm"},
      {"./Sub//arm.cel", KISS_READ, "arm"},
      {"inner.cel", KISS_READ, "arm"},                    // a link that stays inside
      {Bytes({0x95, 0x5C}) + ".cel", KISS_READ, "utf8"},  // 表: its second byte is "\"
      {Bytes({0x83, 0x41}) + ".cel", KISS_READ, "cp932"},
      {"none.cel", KISS_FILE_MISSING, ""},
      {"none\\body.cel", KISS_FILE_MISSING, ""},
      {"Sub", KISS_FILE_NOT_REGULAR, ""},
      {"fifo.cel", KISS_FILE_NOT_REGULAR, ""},  // never waited for
      {"", KISS_FILE_OUTSIDE, ""},
      {"../secret.cel", KISS_FILE_OUTSIDE, ""},
      {"sub\\..\\..\\secret.cel", KISS_FILE_OUTSIDE, ""},
      {"/etc/passwd", KISS_FILE_OUTSIDE, ""},
      {"\\etc\\passwd", KISS_FILE_OUTSIDE, ""},
      {"C:\\body.cel", KISS_FILE_OUTSIDE, ""},
      {"link.cel", KISS_FILE_OUTSIDE, ""},
      {"absolute.cel", KISS_FILE_OUTSIDE, ""},
      {"up/secret.cel", KISS_FILE_OUTSIDE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    EXPECT_EQ(ReadName(&source, c.name, &bytes), c.why);
    EXPECT_EQ(bytes, c.bytes);
  }
}

TEST_F(SetFolder, EachFolderIsListedOnceWhateverTheNumberOfNames) {
  for (int i = 0; i < 2000; ++i) fixtures::WriteFile(dir.file("set/f" + std::to_string(i)), "");
  std::string bytes;
  for (int i = 0; i < 10000; ++i) {
    ReadName(&source, "NONE" + std::to_string(i) + ".CEL", &bytes);
    ReadName(&source, "sub\\gone" + std::to_string(i), &bytes);
  }
  EXPECT_EQ(source.indexes.size(), 2u);  // the set's folder and Sub
  EXPECT_EQ(ReadName(&source, "F1999", &bytes), KISS_READ);
}

TEST_F(SetFolder, ADeviceInTheFolderIsNeverRead) {
  if (mknod(dir.file("set/null.cel").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "mknod needs root here";
  std::string bytes;
  EXPECT_EQ(ReadName(&source, "null.cel", &bytes), KISS_FILE_NOT_REGULAR);
}

TEST_F(SetFolder, TheSetsCapStopsTheBytesTaken) {
  source.byteCap = 10;
  std::string bytes;
  EXPECT_EQ(ReadName(&source, "body.cel", &bytes), KISS_READ);            // 4 bytes
  EXPECT_EQ(ReadName(&source, "sub\\arm.cel", &bytes), KISS_READ);        // 3
  EXPECT_EQ(ReadName(&source, "body.cel~", &bytes), KISS_SET_TOO_LARGE);  // 5 more
  EXPECT_EQ(source.bytesTaken, 7u);
}

// A folder of the set swapped for a link to outside, over and over, while
// the set is read: no read ever brings in the outside file.
TEST_F(SetFolder, AFolderSwappedForALinkNeverBringsInAFileFromOutside) {
  std::filesystem::create_directories(dir.file("outside/Sub"));
  fixtures::WriteFile(dir.file("outside/Sub/Arm.cel"), "secret");
  symlink("../outside/Sub", dir.file("set/Swap").c_str());
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    while (!stop)
      renameat2(AT_FDCWD, dir.file("set/Sub").c_str(), AT_FDCWD, dir.file("set/Swap").c_str(),
                RENAME_EXCHANGE);
  });
  int outside = 0, read = 0;
  for (int i = 0; i < 3000; ++i) {
    KissSource fresh;
    ASSERT_TRUE(OpenSetFolder(dir.file("set"), &fresh, &error));
    std::string bytes;
    if (ReadName(&fresh, "Sub\\Arm.cel", &bytes) == KISS_READ) ++read;
    if (bytes == "secret") ++outside;
    CloseSetSource(&fresh);
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(outside, 0);
  EXPECT_GT(read, 0);
}

// A cel swapped for a FIFO while the set is read: no read waits for it.
TEST_F(SetFolder, ACelSwappedForAFifoNeverHangsTheReader) {
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    while (!stop)
      renameat2(AT_FDCWD, dir.file("set/Body.CEL").c_str(), AT_FDCWD,
                dir.file("set/fifo.cel").c_str(), RENAME_EXCHANGE);
  });
  int refused = 0;
  for (int i = 0; i < 300; ++i) {
    KissSource fresh;
    ASSERT_TRUE(OpenSetFolder(dir.file("set"), &fresh, &error));
    std::string bytes;
    const KissReason why = ReadName(&fresh, "Body.CEL", &bytes);
    EXPECT_TRUE(why == KISS_READ || why == KISS_FILE_NOT_REGULAR) << why;
    if (why == KISS_READ) {
      EXPECT_EQ(bytes, "body");
    }
    refused += why == KISS_FILE_NOT_REGULAR;
    CloseSetSource(&fresh);
  }
  stop = true;
  swapper.join();
  RecordProperty("refused", refused);
}

// The user's own path to a set deeper than the system opens whole.
TEST(SetFolderTest, AFolderPastPathMaxIsOpenedPartByPart) {
  fixtures::TempDir dir;
  int fd = open(dir.path().c_str(), O_PATH | O_DIRECTORY);
  std::string path = dir.path();
  while (path.size() <= PATH_MAX + 100) {
    const std::string name(200, 'd');
    ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0);
    const int next = openat(fd, name.c_str(), O_PATH | O_DIRECTORY);
    close(fd);
    fd = next;
    path += "/" + name;
  }
  const int file = openat(fd, "a.cel", O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(write(file, "cel", 3), 3);
  close(file);
  close(fd);
  KissSource source;
  int error = 0;
  ASSERT_TRUE(OpenSetFolder(path, &source, &error)) << error;
  std::string bytes;
  EXPECT_EQ(ReadName(&source, "A.CEL", &bytes), KISS_READ);
  EXPECT_EQ(bytes, "cel");
  CloseSetSource(&source);
}

TEST(SetArchiveTest, MembersAreFoundAsFilesAre) {
  KissSource source;
  UseSetArchive({{"Body.CEL", "body"}, {"Sub/Arm.cel", "arm"}}, 7, &source);
  struct Case {
    const char* name;
    KissReason why;
    const char* bytes;
  };
  const Case cases[] = {
      {"body.cel", KISS_READ, "body"},        {"SUB\\arm.cel", KISS_READ, "arm"},
      {"sub", KISS_FILE_NOT_REGULAR, ""},     {"gone.cel", KISS_FILE_MISSING, ""},
      {"../body.cel", KISS_FILE_OUTSIDE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    EXPECT_EQ(ReadName(&source, c.name, &bytes), c.why);
    EXPECT_EQ(bytes, c.bytes);
  }
  EXPECT_EQ(source.bytesTaken, 7u);
}

}  // namespace
