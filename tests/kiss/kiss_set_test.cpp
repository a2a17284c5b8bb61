// SPDX-License-Identifier: MIT
// A whole set read: what is left out and why (each name and reason once),
// what leaves no set at all, and each distinct file read and held once
// however many lines, names and links lead to it.
#include "kiss/kiss_set.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "kiss/kiss_files.h"
#include "support/fixtures.h"

namespace {

using fixtures::Bytes;
using kissfiles::CelHeader;
using kissfiles::PaletteHeader;

// Two palette files (one damaged) and cels good, damaged and of a kind
// not read.
void WriteSet(const fixtures::TempDir& dir, const std::string& cnf) {
  fixtures::WriteFile(dir.file("a.kcf"), PaletteHeader(24, 2, 1) + Bytes({1, 2, 3, 4, 5, 6}));
  fixtures::WriteFile(dir.file("b.kcf"), "KiSS" + Bytes({0x10, 24}));  // damaged
  fixtures::WriteFile(dir.file("one.cel"), CelHeader(8, 1, 1) + Bytes({1}));
  fixtures::WriteFile(dir.file("bad.cel"), CelHeader(8, 5, 5));
  fixtures::WriteFile(dir.file("wide.cel"), CelHeader(16, 1, 1) + "xx");
  fixtures::WriteFile(dir.file("set.cnf"), cnf);
}

std::vector<std::pair<std::string, KissReason>> Said(const std::vector<KissProblem>& problems) {
  std::vector<std::pair<std::string, KissReason>> said;
  for (const KissProblem& p : problems) said.push_back({p.subject, p.why});
  return said;
}

TEST(ReadKissSetTest, LeavesOutWhatDoesNotOpenAndSaysWhyOnce) {
  fixtures::TempDir dir;
  WriteSet(dir,
           "%a.kcf\n%b.kcf\n#0 one.cel\n#1 bad.cel\n#2 gone.cel\n#3 one.cel *1\n#4 one.cel *7\n"
           "#5 wide.cel\n#6 gone.cel\n#7 GONE.CEL\n");
  KissSet set;
  std::vector<KissProblem> problems;
  ASSERT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 1);
  EXPECT_NE(LinePalette(set, 0), nullptr);
  EXPECT_EQ(LinePalette(set, 1), nullptr);
  EXPECT_EQ(set.celFiles.size(), 8u);
  EXPECT_NE(LineCel(set, 0), nullptr);
  for (size_t i = 1; i < 8; ++i) EXPECT_EQ(LineCel(set, i), nullptr) << i;
  EXPECT_EQ(Said(problems),
            (std::vector<std::pair<std::string, KissReason>>{{"b.kcf", KISS_PALETTE_DAMAGED},
                                                             {"bad.cel", KISS_CEL_DAMAGED},
                                                             {"gone.cel", KISS_FILE_MISSING},
                                                             {"one.cel", KISS_CEL_NO_PALETTE},
                                                             {"wide.cel", KISS_CEL_KIND},
                                                             {"GONE.CEL", KISS_FILE_MISSING}}));
  EXPECT_EQ(problems[4].detail, "16");
}

TEST(ReadKissSetTest, NoSetWithoutAConfigurationOrAPalette) {
  struct Case {
    std::string cnf;
    KissReason why;
  };
  const Case cases[] = {
      {"just text\n", KISS_NOT_CONFIGURATION},
      // A cel name list given by mistake: a "%" line, no cel line.
      {"<doll.bmp\nbody\nhair.cel\n%a.kcf\n", KISS_NOT_CONFIGURATION},
      {"#0 one.cel\n", KISS_NO_PALETTE},
      {"%b.kcf\n#0 one.cel\n", KISS_NO_PALETTE},
      {"%../a.kcf\n#0 one.cel\n", KISS_NO_PALETTE},
      {std::string(KissConfigurationCap + 1, '\n'), KISS_CONFIGURATION_TOO_LARGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cnf.substr(0, 40));
    fixtures::TempDir dir;
    WriteSet(dir, c.cnf);
    KissSet set;
    std::vector<KissProblem> problems;
    EXPECT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 0);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back().why, c.why);
    EXPECT_EQ(problems.back().subject, dir.file("set.cnf"));
  }
  fixtures::TempDir dir;
  mkfifo(dir.file("fifo.cnf").c_str(), 0600);
  for (const auto& [path, why] :
       {std::pair{std::string("/nonexistent/set.cnf"), KISS_CONFIGURATION_UNREADABLE},
        {dir.file("gone.cnf"), KISS_CONFIGURATION_UNREADABLE},
        {dir.file("fifo.cnf"), KISS_CONFIGURATION_NOT_REGULAR},
        {dir.path(), KISS_CONFIGURATION_NOT_REGULAR}}) {
    SCOPED_TRACE(path);
    KissSet set;
    std::vector<KissProblem> problems;
    EXPECT_EQ(ReadKissSet(path, &set, &problems), 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].why, why);
  }
}

// One cel named by 24 lines, in other letter cases, through 6 hard links
// and a link inside: read once, held once; one palette file named by 1,000
// lines likewise.
TEST(ReadKissSetTest, EachDistinctFileIsReadAndHeldOnce) {
  fixtures::TempDir dir;
  std::string cnf;
  for (int i = 0; i < 1000; ++i) cnf += "%a.kcf\n";
  for (int i = 0; i < 24; ++i) {
    const char* names[] = {"one.cel", "ONE.CEL", "hard0.cel", "hard3.cel", "soft.cel", "Hard5.Cel"};
    cnf +=
        "#" + std::to_string(i) + " " + names[i % 6] + " *" + std::to_string(i * 37 % 1000) + "\n";
  }
  WriteSet(dir, cnf);
  const std::string cel = CelHeader(8, 64, 64) + std::string(64 * 64, '\x01');
  fixtures::WriteFile(dir.file("one.cel"), cel);
  for (int i = 0; i < 6; ++i)
    ASSERT_EQ(
        link(dir.file("one.cel").c_str(), dir.file("hard" + std::to_string(i) + ".cel").c_str()),
        0);
  symlink("one.cel", dir.file("soft.cel").c_str());
  KissSet set;
  std::vector<KissProblem> problems;
  ASSERT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 1);
  EXPECT_TRUE(problems.empty()) << problems[0].subject;
  ASSERT_EQ(set.files.size(), 2u);  // a.kcf and one.cel
  size_t held = 0;
  for (const KissSetFile& file : set.files) held += file.bytes.size();
  EXPECT_EQ(held, cel.size() + 38);
  for (size_t i = 0; i < 24; ++i) EXPECT_EQ(set.celFiles[i], set.celFiles[0]);
}

TEST(ReadKissSetTest, TheSetsOwnFilesAreKnownByIdentity) {
  fixtures::TempDir dir;
  WriteSet(dir, "%a.kcf\n#0 one.cel\n#1 bad.cel\n");
  KissSet set;
  std::vector<KissProblem> problems;
  ASSERT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 1);
  auto identity = [&](const std::string& name) {
    struct stat info = {};
    stat(dir.file(name).c_str(), &info);
    return ReadIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  };
  for (const char* name : {"set.cnf", "a.kcf", "one.cel", "bad.cel"})
    EXPECT_TRUE(IsSetFile(set, identity(name))) << name;
  EXPECT_FALSE(IsSetFile(set, identity("b.kcf")));
}

// A cel whose full path is longer than the system opens whole, as the
// cutter writes it beneath the list's folder: read, as the cutter wrote it.
TEST(ReadKissSetTest, ACelPastPathMaxInsideTheSetIsRead) {
  fixtures::TempDir dir;
  const std::string folder = fixtures::MakeDeepFolder(dir.path(), PATH_MAX - 40);
  ASSERT_FALSE(folder.empty());
  const std::string sub(60, 's'), cel(60, 'c');
  fixtures::WriteFile(folder + "/a.kcf", PaletteHeader(24, 2, 1) + Bytes({1, 2, 3, 4, 5, 6}));
  fixtures::WriteFile(folder + "/set.cnf", "%a.kcf\n#0 " + sub + "\\" + cel + ".cel\n");
  const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(mkdirat(fd, sub.c_str(), 0755), 0);
  const int file = openat(fd, (sub + "/" + cel + ".cel").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(file, 0);
  const std::string bytes = CelHeader(8, 1, 1) + Bytes({1});
  ASSERT_EQ(write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(file);
  close(fd);
  KissSet set;
  std::vector<KissProblem> problems;
  ASSERT_EQ(ReadKissSet(folder + "/set.cnf", &set, &problems), 1);
  EXPECT_TRUE(problems.empty()) << problems[0].why;
  EXPECT_NE(LineCel(set, 0), nullptr);
}

}  // namespace
