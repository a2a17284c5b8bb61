// SPDX-License-Identifier: MIT
// pictrim-cut's two stream switches: a dry run's "w+b" streams refuse
// exactly what a real write fails on and make nothing on disk; a UTF-8
// list's text stream gives the CP932 text of each line, tells the lines
// that do not convert and reads them as empty. A list that begins with
// UTF-8's byte-order mark is read so with the switch off too.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/cutter_switches.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "support/fixtures.h"
#include "support/live_counts.h"
#include "support/program_path.h"

namespace {

using fixtures::ProgramPath;
using fixtures::TempDir;
using fixtures::WriteFile;

// Every file under the folder with its bytes and mode.
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    struct stat info;
    stat(entry.path().c_str(), &info);
    tree[entry.path().string()] = std::to_string(info.st_mode) + ":" +
                                  (entry.is_regular_file() ? fixtures::ReadFile(entry.path()) : "");
  }
  return tree;
}

struct TargetCase {
  const char* name;
  std::string target;  // program path relative to the folder, or absolute
  bool written;        // what a real open, write and close give
};

// The folder every case starts from.
void MakeFolder(const TempDir& dir) {
  WriteFile(dir.file("old.cel"), "old");
  WriteFile(dir.file("ro.cel"), "read-only");
  chmod(dir.file("ro.cel").c_str(), 0444);
  std::filesystem::create_directory(dir.file("parts"));
}

// Opens, writes and closes the target; true when all three succeeded.
bool Write(const TempDir& dir, const std::string& target) {
  const std::string path = target[0] == '/' ? target : ProgramPath(dir.path()) + "\\" + target;
  HSTREAM stream = StreamOpen(path.c_str(), "w+b");
  if (stream == 0) return false;
  const bool wrote = StreamWrite("KiSS", 1, 4, stream) == 4;
  return StreamClose(stream) == 0 && wrote;
}

TEST(DryRunStreams, RefuseWhatAWriteFailsOnAndMakeNothing) {
  const TargetCase cases[] = {
      {"new file", "new.cel", true},
      {"existing file", "old.cel", true},
      {"into a folder", "parts\\arm.cel", true},
      {"read-only file", "ro.cel", false},
      {"a folder", "parts", false},
      {"missing folder", "gone\\arm.cel", false},
      {"name that does not convert", "\xFF\xFF.cel", false},
      {"name too long for the file system", std::string(300, 'a') + ".cel", false},
      {"a device", "/dev/null", true},
  };
  fixtures::LiveCountsGuard guard;
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir real, dry;
    MakeFolder(real);
    MakeFolder(dry);
    EXPECT_EQ(Write(real, c.target), c.written);
    const auto before = Tree(dry.path());
    SetOutputDiscarded(1);
    EXPECT_EQ(Write(dry, c.target), c.written);
    SetOutputDiscarded(0);
    EXPECT_EQ(Tree(dry.path()), before);
  }
}

// The CP932 text of `utf8`.
std::string Cp932(const std::string& utf8) {
  std::string cp932;
  EXPECT_TRUE(Utf8ToCp932(utf8, cp932)) << utf8;
  return cp932;
}

std::vector<std::string> Told;

void Tell(const std::string& line) {
  Told.push_back(line);
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> pieces;  // CP932, as StreamGets gives them with a size of 80
  std::vector<std::string> told;
};

TEST(Utf8Lists, GiveEachLineInCp932) {
  const std::string longLine = [] {
    std::string s;
    for (int i = 0; i < 1500; ++i) s += "あ";  // 4,500 bytes: a part ends inside a character
    return s;
  }();
  std::vector<std::string> longPieces;
  const std::string longCp932 = Cp932(longLine) + "\n";
  for (size_t at = 0; at < longCp932.size(); at += 79)
    longPieces.push_back(longCp932.substr(at, 79));
  const Utf8Case cases[] = {
      {"names",
       "# 腕と体\r\n腕\r\n%パレット\r\n<絵.bmp\r\nparts\\脚\r\n",
       {Cp932("# 腕と体\n"), Cp932("腕\n"), Cp932("%パレット\n"), Cp932("<絵.bmp\n"),
        Cp932("parts\\脚\n")},
       {}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "body\n",
       {"body\n"},
       {}},
      {"a character CP932 lacks",
       "a\n\xF0\x9F\x98\x80 hat\n# caf\xC3\xA9\nb",
       {"a\n", "\n", "\n", "b"},
       {"\xF0\x9F\x98\x80 hat", "# caf\xC3\xA9"}},
      {"bytes that are no UTF-8", Cp932("腕") + "\nb\n", {"\n", "b\n"}, {Cp932("腕")}},
      {"Ctrl-Z ends the list",
       "腕\n\x1A"
       "b\n",
       {Cp932("腕\n")},
       {}},
      {"a long line", longLine + "\n", longPieces, {}},
  };
  fixtures::LiveCountsGuard guard;
  SetTextStreamsUtf8(1, Tell);
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir.file("list.cpn"), c.bytes);
    Told.clear();
    HSTREAM stream = StreamOpen(ProgramPath(dir.file("list.cpn")).c_str(), "r+t");
    ASSERT_NE(stream, 0);
    std::vector<std::string> pieces;
    char buffer[80];
    while (StreamGets(buffer, sizeof buffer, stream) != nullptr) pieces.emplace_back(buffer);
    StreamClose(stream);
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(Told, c.told);
  }
  SetTextStreamsUtf8(0, nullptr);
}

// With the switch off a list is CP932, unless it begins with the mark: then
// it is UTF-8, told as with the switch on, or (told to no one, as in the
// window) each character CP932 lacks read as DEL, the line kept.
TEST(Utf8Lists, AListWithTheMarkIsUtf8WithTheSwitchOff) {
  const struct {
    const char* name;
    std::string bytes;
    bool telling;
    std::vector<std::string> pieces;
    std::vector<std::string> told;
  } cases[] = {
      {"CP932 stays CP932", Cp932("腕\n体\n"), false, {Cp932("腕\n"), Cp932("体\n")}, {}},
      {"UTF-8 without the mark stays bytes", "\xE8\x85\x95\n", false, {"\xE8\x85\x95\n"}, {}},
      {"the mark makes it UTF-8",
       "\xEF\xBB\xBF# set\r\n腕\r\n",
       false,
       {"# set\n", Cp932("腕\n")},
       {}},
      {"a character CP932 lacks, told",
       "\xEF\xBB\xBF帽子\xF0\x9F\x8E\xA9\nb\n",
       true,
       {"\n", "b\n"},
       {"帽子\xF0\x9F\x8E\xA9"}},
      {"a character CP932 lacks, marked",
       "\xEF\xBB\xBF帽子\xF0\x9F\x8E\xA9\nb\n",
       false,
       {Cp932("帽子") + "\x7F\n", "b\n"},
       {}},
      {"a byte that is no UTF-8, marked", "\xEF\xBB\xBF" "a\x95" "b\n", false, {"a\x7F" "b\n"}, {}},
      {"the mark only", "\xEF\xBB\xBF", false, {}, {}},
  };
  fixtures::LiveCountsGuard guard;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetTextStreamsUtf8(0, c.telling ? Tell : nullptr);
    TempDir dir;
    WriteFile(dir.file("list.cpn"), c.bytes);
    Told.clear();
    HSTREAM stream = StreamOpen(ProgramPath(dir.file("list.cpn")).c_str(), "rt");
    ASSERT_NE(stream, 0);
    std::vector<std::string> pieces;
    char buffer[80];
    while (StreamGets(buffer, sizeof buffer, stream) != nullptr) pieces.emplace_back(buffer);
    StreamClose(stream);
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(Told, c.told);
  }
  SetTextStreamsUtf8(0, nullptr);
}

}  // namespace
