// SPDX-License-Identifier: MIT
// Profile (INI) files: what a read finds in odd files, how a number reads,
// and writes that change one entry and keep every other byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/testing.h"
#include "support/fixtures.h"
#include "support/program_path.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;
using fixtures::ProgramPath;
using fixtures::ReadFile;
using fixtures::TempDir;
using fixtures::WriteFile;

std::string Read(const std::string& file, const char* section, const char* entry, int size = 81) {
  std::vector<char> buffer(size + 1, 'x');
  int n = GetPrivateProfileString(section, entry, "DEFAULT", buffer.data(), size, file.c_str());
  EXPECT_EQ(n, lstrlen(buffer.data()));
  EXPECT_EQ(buffer[size], 'x') << "wrote past the size";
  return buffer.data();
}

struct ReadCase {
  const char* name;
  std::string bytes;
  const char* section;
  const char* entry;
  std::string expected;
};

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValueOrTheDefault) {
  TempDir dir;
  WriteFile(dir.file("p.ini"), GetParam().bytes);
  EXPECT_EQ(Read(ProgramPath(dir.file("p.ini")), GetParam().section, GetParam().entry),
            GetParam().expected);
}

const std::string LongValue(100000, 'v');

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase{"CrLf", "[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"Lf", "[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"NoFinalLineFeed", "[S]\nk=v", "S", "k", "v"},
        ReadCase{"CaseOfNames", "[sEcT]\nKeY=v\n", "SECT", "key", "v"},
        ReadCase{"BlanksAroundNamesAndValues", " \t[ S ] \r\n  k \t=  v w \t\r\n", "S", "k", "v w"},
        ReadCase{"CallersBlanks", "[S]\nk=v\n", " S ", " k ", "v"},
        ReadCase{"EmptyValue", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"ValueWithEquals", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"MissingSection", "[T]\nk=v\n", "S", "k", "DEFAULT"},
        ReadCase{"MissingEntry", "[S]\nj=v\n", "S", "k", "DEFAULT"},
        ReadCase{"EntryOfAnotherSection", "[S]\n[T]\nk=v\n", "S", "k", "DEFAULT"},
        ReadCase{"EntryBeforeAnySection", "k=v\n[S]\n", "S", "k", "DEFAULT"},
        ReadCase{"FirstEntryCounts", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        ReadCase{"FirstSectionCounts", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "j", "DEFAULT"},
        ReadCase{"Comment", "[S]\n;k=v\n", "S", "k", "DEFAULT"},
        ReadCase{"LineWithoutEquals", "[S]\nk\nk=v\n", "S", "k", "v"},
        ReadCase{"UnclosedHeader", "[S\nk=v\n", "S", "k", "v"},
        ReadCase{"NulEndsTheValue", std::string("[S]\nk=a\0b\n", 10), "S", "k", "a"},
        ReadCase{"NulInAName", std::string("[S]\nk\0=v\nk=w\n", 13), "S", "k", "w"},
        ReadCase{"BinaryBytes", "\xFF\xFE\x01[\x80]\n\x1A\x7F==\n[S]\nk=\x95\x5C\n", "S", "k",
                 "\x95\x5C"},
        ReadCase{"LoneCrIsNoLineEnd", "[S]\rk=v\n", "S", "k", "DEFAULT"},
        ReadCase{"LongLineCut", "[S]\nk=" + LongValue + "\n", "S", "k", std::string(80, 'v')},
        ReadCase{"LongLinesAround", "[" + LongValue + "]\nk=1\n[S]\n" + LongValue + "\nk=2\n", "S",
                 "k", "2"},
        ReadCase{"Empty", "", "S", "k", "DEFAULT"}),
    [](const testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

TEST(Profile, WhatIsNoFileReadsAsTheDefault) {
  TempDir dir;
  EXPECT_EQ(Read(ProgramPath(dir.file("missing.ini")), "S", "k"), "DEFAULT");
  EXPECT_EQ(Read(ProgramPath(dir.path()), "S", "k"), "DEFAULT") << "a folder";
  EXPECT_EQ(Read(ProgramPath(dir.file("no/folder.ini")), "S", "k"), "DEFAULT");
  EXPECT_EQ(Read("", "S", "k"), "DEFAULT");
  EXPECT_EQ(Read(ProgramPath(dir.file("missing.ini")), nullptr, "k"), "DEFAULT");
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, ProgramPath(dir.file("missing.ini")).c_str()), 7u);
  // A FIFO without a writer: neither read nor written, and nothing waits for it.
  ASSERT_EQ(mkfifo(dir.file("pipe.ini").c_str(), 0644), 0);
  std::string pipe = ProgramPath(dir.file("pipe.ini"));
  EXPECT_EQ(Read(pipe, "S", "k"), "DEFAULT");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", pipe.c_str()));
}

TEST(Profile, CutToTheBufferWithoutSplittingADoubleByteCharacter) {
  TempDir dir;
  WriteFile(dir.file("p.ini"), "[S]\nk=ab\x95\x5C\n");
  std::string file = ProgramPath(dir.file("p.ini"));
  EXPECT_EQ(Read(file, "S", "k", 4), "ab");
  EXPECT_EQ(Read(file, "S", "k", 5), "ab\x95\x5C");
  EXPECT_EQ(Read(file, "S", "k", 1), "");
}

// The 16-bit value, as a caller reads it through SHORT.
TEST(Profile, NumbersReadAsWindowsReadsThem) {
  struct {
    const char* value;
    SHORT expected;
  } cases[] = {{"12", 12},        {"12abc", 12},
               {"  -7  ", -7},    {"+5", 5},
               {"0", 0},          {"abc", 99},
               {"- 7", 99},       {"", 99},
               {"-", 99},         {"0x10", 0},
               {"2", 2},          {"70000", 4464},
               {"65535", -1},     {"32768", -32768},
               {"-32769", 32767}, {"99999999999999999999", static_cast<SHORT>(0xFFFF)}};
  TempDir dir;
  std::string file = ProgramPath(dir.file("n.ini"));
  for (const auto& c : cases) {
    WriteFile(dir.file("n.ini"), std::string("[S]\nn=") + c.value + "\n");
    EXPECT_EQ(static_cast<SHORT>(GetPrivateProfileInt("S", "n", 99, file.c_str())), c.expected)
        << c.value;
  }
  EXPECT_EQ(static_cast<SHORT>(GetPrivateProfileInt("S", "m", -3, file.c_str())), -3);
}

struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* entry;
  const char* text;
  std::string after;
};

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyItsOwnEntry) {
  TempDir dir;
  std::string path = dir.file("p.ini");
  if (!GetParam().before.empty()) WriteFile(path, GetParam().before);
  std::string file = ProgramPath(path);
  ASSERT_TRUE(WritePrivateProfileString(GetParam().section, GetParam().entry, GetParam().text,
                                        file.c_str()));
  EXPECT_EQ(ReadFile(path), GetParam().after);
  EXPECT_EQ(Read(file, GetParam().section, GetParam().entry), GetParam().text);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file left";
}

const std::string Binary("\xFF\x00\x1A\r\r\n", 6);

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    testing::Values(
        WriteCase{"NewFile", "", "5", "k", "v", "[5]\r\nk=v\r\n"},
        WriteCase{"ReplaceInPlace", "; c\r\n[A]\r\nk = old \r\nj=1\r\n[B]\r\nk=x\r\n", "a", "K",
                  "new", "; c\r\n[A]\r\nk = new\r\nj=1\r\n[B]\r\nk=x\r\n"},
        WriteCase{"ReplaceEmptyValue", "[A]\nk=\nj=1\n", "A", "k", "v", "[A]\nk=v\nj=1\n"},
        WriteCase{"ReplaceWithEmpty", "[A]\nk=v\n", "A", "k", "", "[A]\nk=\n"},
        WriteCase{"OnlyTheFirstDuplicate", "[A]\nk=1\nk=2\n[A]\nk=3\n", "A", "k", "9",
                  "[A]\nk=9\nk=2\n[A]\nk=3\n"},
        WriteCase{"AppendToSection", "[A]\nk=1\n\n[B]\nj=2\n", "A", "n", "v",
                  "[A]\nk=1\nn=v\n\n[B]\nj=2\n"},
        WriteCase{"AppendToEmptySection", "[A]\r\n[B]\r\n", "A", "n", "v", "[A]\r\nn=v\r\n[B]\r\n"},
        WriteCase{"AppendToSectionAtEndWithoutLineFeed", "[A]\nk=1", "A", "n", "v",
                  "[A]\nk=1\nn=v"},
        WriteCase{"AppendAfterALastLineEndingInCr", "[A]\nk=1\r", "A", "n", "v", "[A]\nk=1\r\nn=v"},
        WriteCase{"NewSectionAtEnd", "[A]\r\nk=1\r\n", "B", "n", "v",
                  "[A]\r\nk=1\r\n[B]\r\nn=v\r\n"},
        WriteCase{"NewSectionAfterNoFinalLineFeed", "[A]\nk=1", "B", "n", "v",
                  "[A]\nk=1\n[B]\nn=v\n"},
        WriteCase{"BinaryBytesKept", "[A]\n" + Binary + "\nk=1\n" + Binary, "A", "k", "2",
                  "[A]\n" + Binary + "\nk=2\n" + Binary},
        WriteCase{"DoubleByteValue", "", "0", "CelNameFile", "C:\\\x95\x5C\\a.cpn",
                  "[0]\r\nCelNameFile=C:\\\x95\x5C\\a.cpn\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& p) { return std::string(p.param.name); });

TEST(Profile, RefusedWritesLeaveTheFileAsItWas) {
  TempDir dir;
  const std::string before = "[A]\nk=1\n";
  std::string path = dir.file("p.ini");
  WriteFile(path, before);
  std::string file = ProgramPath(path);
  struct {
    const char* section;
    const char* entry;
    const char* text;
  } bad[] = {{"A", "k", "two\nlines"}, {"A", "k", "cr\r"},  {"A]", "k", "v"},   {"A", "k=", "v"},
             {"A", "[k", "v"},         {"A", ";k", "v"},    {"", "k", "v"},     {"A", " ", "v"},
             {nullptr, "k", "v"},      {"A", nullptr, "v"}, {"A", "k", nullptr}};
  for (const auto& c : bad) {
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.entry, c.text, file.c_str()))
        << (c.section ? c.section : "null") << " " << (c.entry ? c.entry : "null");
    EXPECT_EQ(ReadFile(path), before);
  }
  chmod(path.c_str(), 0444);
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", file.c_str())) << "read-only, as root";
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", ProgramPath(dir.file("no/p.ini")).c_str()));
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", ProgramPath(dir.path()).c_str()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Profile, WriteFindsTheFileWhateverItsLetterCase) {
  TempDir dir;
  WriteFile(dir.file("Pictrim.ini"), "[0]\nk=1\n");
  ASSERT_TRUE(WritePrivateProfileString("0", "k", "2",
                                        (ProgramPath(dir.path()) + "\\PICTRIM.INI").c_str()));
  EXPECT_EQ(ReadFile(dir.file("Pictrim.ini")), "[0]\nk=2\n");
  EXPECT_FALSE(fixtures::Exists(dir.file("PICTRIM.INI")));
}

// The file read last is kept in memory; every way it can change is seen.
TEST(Profile, ReadAgainWhenTheFileChanges) {
  TempDir dir;
  const std::string path = dir.file("p.ini");
  const std::string file = ProgramPath(path);
  WriteFile(path, "[S]\nk=1\n");
  EXPECT_EQ(Read(file, "S", "k"), "1");
  WriteFile(path, "[S]\nk=22\n");
  EXPECT_EQ(Read(file, "S", "k"), "22") << "rewritten, longer";
  WriteFile(dir.file("q.ini"), "[S]\nk=33\n");
  std::filesystem::rename(dir.file("q.ini"), path);
  EXPECT_EQ(Read(file, "S", "k"), "33") << "replaced by a file of the same size";
  struct stat info;
  stat(path.c_str(), &info);
  WriteFile(path, "[S]\nk=44\n");
  timespec times[2] = {info.st_atim, info.st_mtim};
  times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
  utimensat(AT_FDCWD, path.c_str(), times, 0);
  EXPECT_EQ(Read(file, "S", "k"), "44") << "rewritten in place, the same size, a later time";
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "5", file.c_str()));
  EXPECT_EQ(Read(file, "S", "k"), "5") << "written";
  WriteFile(dir.file("other.ini"), "[S]\nk=6\n");
  EXPECT_EQ(Read(ProgramPath(dir.file("other.ini")), "S", "k"), "6") << "another file";
  EXPECT_EQ(Read(file, "S", "k"), "5");
  std::filesystem::remove(path);
  WriteFile(path, "[S]\nk=7\n");
  EXPECT_EQ(Read(file, "S", "k"), "7") << "removed and made again, the same size";
  std::filesystem::remove(path);
  EXPECT_EQ(Read(file, "S", "k"), "DEFAULT") << "removed";
}

// Held reads look at the file once: what another program changes meanwhile
// is seen after the hold, what this one writes at once; a missing file stays
// missing for the hold, and another file is looked at for itself.
TEST(Profile, HeldReadsLookOnce) {
  TempDir dir;
  const std::string path = dir.file("p.ini");
  const std::string file = ProgramPath(path);
  const std::string other = ProgramPath(dir.file("other.ini"));
  WriteFile(dir.file("other.ini"), "[S]\nk=9\n");
  BeginProfileReads();
  EXPECT_EQ(Read(file, "S", "k"), "DEFAULT");
  WriteFile(path, "[S]\nk=1\n");
  EXPECT_EQ(Read(file, "S", "k"), "DEFAULT") << "missing for the hold";
  EXPECT_EQ(Read(other, "S", "k"), "9") << "another file";
  EXPECT_EQ(Read(file, "S", "k"), "1") << "looked at again after another file";
  WriteFile(path, "[S]\nk=22\n");
  EXPECT_EQ(Read(file, "S", "k"), "1") << "as the hold found it";
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, file.c_str()), 1u);
  ASSERT_TRUE(WritePrivateProfileString("S", "j", "3", file.c_str()));
  EXPECT_EQ(Read(file, "S", "j"), "3") << "its own write, at once";
  EXPECT_EQ(Read(file, "S", "k"), "22") << "with what the write read";
  WriteFile(path, "[S]\nk=44\n");
  EndProfileReads();
  EXPECT_EQ(Read(file, "S", "k"), "44") << "after the hold";
}

TEST(Profile, ALeakFreeRun) {
  TempDir dir;
  LiveCounts before = GetLiveCounts();
  std::string file = ProgramPath(dir.file("p.ini"));
  WritePrivateProfileString("A", "k", "v", file.c_str());
  Read(file, "A", "k");
  GetPrivateProfileInt("A", "k", 0, file.c_str());
  EXPECT_EQ(GetLiveCounts(), before) << DescribeLiveCounts(GetLiveCounts());
}

}  // namespace
