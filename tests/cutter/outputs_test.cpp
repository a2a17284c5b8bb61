// SPDX-License-Identifier: MIT
// What a cut leaves on disk, file by file: names (with the letter case of
// the files already there), modes, link targets and bytes, and what it
// prints. The set's folder already holds case variants of most names, a
// read-only one and a link; the set is cut under three umasks, then cut
// again over its own files, which must change nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace {

// Eight frames side by side, each 8 x 8 with one pixel inside; frame k's
// pixel is index 2 + k, so every cel has bytes of its own.
constexpr int Frames = 8;

std::string Picture() {
  std::vector<std::vector<uint8_t>> rows(12, std::vector<uint8_t>(Frames * 10 + 2, 0));
  for (int k = 0; k < Frames; ++k) {
    const int left = 2 + 10 * k;
    for (int i = 0; i <= 7; ++i) {
      rows[2][left + i] = rows[9][left + i] = 1;
      rows[2 + i][left] = rows[2 + i][left + 7] = 1;
    }
    rows[5][left + 3] = static_cast<uint8_t>(2 + k);
  }
  return fixtures::MakeBmp8(rows, fixtures::DistinctColors(16));
}

// The cel of frame k: a 1 x 1 cel of its one pixel.
std::string Cel(int k) {
  std::string bytes("KiSS\x20\x08\0\0\x01\0\x01\0", 12);
  bytes.append(20, '\0');
  return bytes + static_cast<char>(2 + k);
}

// 256 colours: the picture's 16, then black.
std::string PaletteFile() {
  std::string bytes("KiSS\x10\x18\0\0\0\x01\x01", 11);
  bytes.append(21, '\0');
  for (const fixtures::Rgb& c : fixtures::DistinctColors(16))
    bytes += {char(c.r), char(c.g), char(c.b)};
  return bytes + std::string(3 * 240, '\0');
}

const char List[] =
    "<pic.bmp\n"
    "arm\n"        // ARM.CEL is there
    "LEG.CEL\n"    // leg.cel is there
    "body\n"       // Body.Cel and BODY.CEL: the first in byte order
    "Exact\n"      // Exact.Cel and EXACT.CEL: the name as written
    "sub\\hand\n"  // a new file in the folder Sub
    "RO\n"         // ro.cel is read-only: refused
    "link\n"       // link.Cel is a link to real.cel, which is replaced
    "new\n"        // nothing of the name
    "%Doll\n";     // doll.kcf is there

// What is on disk: a mode (New: 0666 less the umask), a link's target or a
// file's bytes.
constexpr int New = -1;
struct Entry {
  int mode;
  std::string bytes;  // a link: its target
};
using Disk = std::map<std::string, Entry>;

// Every entry of `want` and no other, each with its mode and bytes; a
// difference in bytes is told by its size and first differing byte.
void ExpectDisk(const Disk& got, const Disk& want, const char* when) {
  for (const auto& [name, entry] : got)
    EXPECT_TRUE(want.count(name)) << when << ": " << name << " should not be there";
  for (const auto& [name, entry] : want) {
    auto found = got.find(name);
    if (found == got.end()) {
      ADD_FAILURE() << when << ": " << name << " is missing";
      continue;
    }
    EXPECT_EQ(found->second.mode, entry.mode) << when << ": " << name << "'s mode";
    const std::string& bytes = found->second.bytes;
    if (bytes == entry.bytes) continue;
    size_t at = 0;
    while (at < bytes.size() && at < entry.bytes.size() && bytes[at] == entry.bytes[at]) ++at;
    ADD_FAILURE() << when << ": " << name << " holds " << bytes.size() << " bytes (want "
                  << entry.bytes.size() << "), the first difference at byte " << at;
  }
}

// The folder before the first cut.
Disk Before() {
  return {{"pic.bmp", {0644, Picture()}},
          {"set.cpn", {0644, List}},
          {"ARM.CEL", {0640, "old arm"}},
          {"leg.cel", {0600, "old leg"}},
          {"Body.Cel", {0644, "old Body"}},
          {"BODY.CEL", {0644, "old BODY"}},
          {"Exact.Cel", {0604, "old Exact"}},
          {"EXACT.CEL", {0644, "old EXACT"}},
          {"Sub", {0755, ""}},
          {"ro.cel", {0444, "old ro"}},
          {"link.Cel", {0777, "real.cel"}},
          {"real.cel", {0660, "old real"}},
          {"doll.kcf", {0664, "old palette"}}};
}

// The folder after a cut: every file written under the name already there.
Disk After() {
  Disk disk = Before();
  disk["ARM.CEL"].bytes = Cel(0);
  disk["leg.cel"].bytes = Cel(1);
  disk["BODY.CEL"].bytes = Cel(2);
  disk["Exact.Cel"].bytes = Cel(3);
  disk["Sub/hand.Cel"] = {New, Cel(4)};
  disk["real.cel"].bytes = Cel(6);
  disk["new.Cel"] = {New, Cel(7)};
  disk["doll.kcf"].bytes = PaletteFile();
  return disk;
}

const std::vector<std::string> Printed = {"ARM.CEL",      "leg.cel",  "BODY.CEL", "Exact.Cel",
                                          "Sub/hand.Cel", "link.Cel", "new.Cel",  "doll.kcf"};
const char Refused[] = "Pictrim: ファイルの RO.Cel が書き込めません\n";

void Make(const std::string& folder, const Disk& disk) {
  for (const auto& [name, entry] : disk) {
    const std::string path = folder + "/" + name;
    if (entry.mode == 0777) {
      std::filesystem::create_symlink(entry.bytes, path);
    } else if (name.find('.') == std::string::npos) {
      std::filesystem::create_directory(path);
      chmod(path.c_str(), entry.mode);
    } else {
      fixtures::WriteFile(path, entry.bytes);
      chmod(path.c_str(), entry.mode);
    }
  }
}

Disk Read(const std::string& folder, mode_t mask) {
  Disk disk;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string path = item.path().string();
    const std::string name = path.substr(folder.size() + 1);
    struct stat info;
    lstat(path.c_str(), &info);
    Entry entry = {static_cast<int>(info.st_mode & 07777), ""};
    if (S_ISLNK(info.st_mode)) {
      entry = {0777, std::filesystem::read_symlink(path).string()};
    } else if (S_ISREG(info.st_mode)) {
      entry.bytes = fixtures::ReadFile(path);
    }
    if (entry.mode == static_cast<int>(0666 & ~mask) && !Before().count(name)) entry.mode = New;
    disk[name] = entry;
  }
  return disk;
}

class OutputsTest : public ::testing::TestWithParam<mode_t> {
 protected:
  void SetUp() override {
    kept = umask(GetParam());
    // The default settings, from a settings folder of the test's own.
    const char* before = std::getenv("XDG_CONFIG_HOME");
    if (before != nullptr) savedConfigHome = before;
    hadConfigHome = before != nullptr;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  }

  void TearDown() override {
    umask(kept);
    if (hadConfigHome) {
      setenv("XDG_CONFIG_HOME", savedConfigHome.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

  fixtures::ProgramResult Cut() {
    return fixtures::RunProgram(PICTRIM_CUT_EXE, {"set.cpn"}, set.path());
  }

  std::string PrintedPaths() const {
    std::string lines;
    for (const std::string& name : Printed) lines += set.file(name) + "\n";
    return lines;
  }

  mode_t kept = 0;
  std::string savedConfigHome;
  bool hadConfigHome = false;
  fixtures::TempDir config;
  fixtures::TempDir set;
};

TEST_P(OutputsTest, NamesModesAndBytes) {
  Make(set.path(), Before());

  // The read-only cel is not written, so each cut tells it and gives 1.
  const std::string refused =
      std::string(Refused) + "pictrim-cut: " + set.file("ro.cel") +
      ": 書き込めませんでした (Permission denied)\n" + "pictrim-cut: " + set.file("set.cpn") +
      ": 書き込めなかったファイルが 1 個あります (上のメッセージを見て下さい)\n";
  fixtures::ProgramResult first = Cut();
  EXPECT_EQ(first.status, 1) << first.err;
  EXPECT_EQ(first.err, refused);
  EXPECT_EQ(first.out, PrintedPaths());
  ExpectDisk(Read(set.path(), GetParam()), After(), "after the first cut");

  fixtures::ProgramResult second = Cut();
  EXPECT_EQ(second.status, 1) << second.err;
  EXPECT_EQ(second.err, refused);
  EXPECT_EQ(second.out, PrintedPaths());
  ExpectDisk(Read(set.path(), GetParam()), After(), "after the second cut");
}

INSTANTIATE_TEST_SUITE_P(Umasks, OutputsTest, ::testing::Values(022, 077, 002),
                         [](const testing::TestParamInfo<mode_t>& param) {
                           return "umask0" + std::to_string(param.param / 8) +
                                  std::to_string(param.param % 8);
                         });

}  // namespace
