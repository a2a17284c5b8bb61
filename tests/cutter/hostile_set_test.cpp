// SPDX-License-Identifier: MIT
// pictrim-cut on sets that try to write where they should not, or cannot be
// written: absolute names, "..", symbolic links out of the set, and cels that
// cannot be created. For each: nothing outside the set changes, the message,
// the exit status, every old file byte for byte as it was unless the run was
// meant to write it, and no temporary file left anywhere.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;

const std::string Outside = "Pictrim: フォルダの外には書き込めません: ";
const std::string NotWritten = " が書き込めません";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A twin pair on white: the first frame's marker pairs it with the equal
// frame to its right, so a run writes a cel and its twin, then the palette.
// When the first cel is not written, its twin goes with it, unwritten.
std::string TwinPicture() {
  std::vector<std::vector<uint8_t>> rows(14, std::vector<uint8_t>(30, 0));
  for (int left : {2, 14}) {
    for (int i = 0; i <= 7; ++i) {
      rows[2][left + i] = rows[9][left + i] = 1;
      rows[2 + i][left] = rows[2 + i][left + 7] = 1;
    }
    rows[3][left + 1] = 3;  // the twin marker, in both frames
  }
  rows[5][5] = 2;   // the first frame's content
  rows[5][17] = 3;  // the twin, painted in the marker's colour where it takes it
  return fixtures::MakeBmp8(rows, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {255, 0, 0}});
}

// Every entry under a folder: a file's bytes, a link's target, or a folder.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      entries[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[name] = "folder";
    } else {
      entries[name] = fixtures::ReadFile(entry.path().string());
    }
  }
  return entries;
}

// The set's folder and a folder beside it that the set must not touch.
struct Place {
  fixtures::TempDir root;
  fs::path set = fs::path(root.path()) / "set";
  fs::path outside = fs::path(root.path()) / "outside";
  Place() {
    fs::create_directories(set);
    fs::create_directories(outside / "deep");
    fixtures::WriteFile((outside / "victim.cel").string(), "the victim's own bytes");
    fixtures::WriteFile((set / "pic.bmp").string(), TwinPicture());
  }
  // "{out}" and "{out\}": the outside folder's path with "/" or "\".
  std::string Fill(std::string text) const {
    std::string out = outside.string(), back = out;
    for (char& c : back)
      if (c == '/') c = '\\';
    for (size_t at; (at = text.find("{out\\}")) != std::string::npos;) text.replace(at, 6, back);
    for (size_t at; (at = text.find("{out}")) != std::string::npos;) text.replace(at, 5, out);
    return text;
  }
};

struct HostileCase {
  const char* name;
  const char* line;  // the list's line after its "<pic.bmp": the first cel's name, or a "%" line
  std::function<void(const Place&)> prepare;
  std::vector<std::string> args;  // options before the list
  int status;
  std::string message;               // a line of standard error; empty: none at all
  std::vector<std::string> printed;  // in the set, in the order printed
};
// Cases show by their names in test listings.
void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

void Nothing(const Place&) {}

class HostileSetTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSetTest, WritesOnlyInsideAndTellsWhatFailed) {
  const HostileCase& c = GetParam();
  fixtures::ScopedLocale japanese("ja_JP.UTF-8");
  Place place;
  fixtures::WriteFile((place.set / "set.cpn").string(), "<pic.bmp\n" + place.Fill(c.line) + "\n");
  c.prepare(place);
  const auto setBefore = Snapshot(place.set);
  const auto outsideBefore = Snapshot(place.outside);

  std::vector<std::string> args = c.args;
  args.push_back("set.cpn");
  fixtures::ProgramResult r = fixtures::RunProgram(PICTRIM_CUT_EXE, args, place.set.string());

  EXPECT_EQ(r.status, c.status) << r.err;
  if (c.message.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    const std::vector<std::string> err = Lines(r.err);
    EXPECT_NE(std::find(err.begin(), err.end(), place.Fill(c.message)), err.end()) << r.err;
  }
  std::vector<std::string> printed;
  std::set<std::string> written;  // set entries the run was meant to change
  for (const std::string& name : c.printed) {
    const fs::path path = place.set / name;
    printed.push_back(path.string());
    written.insert(name);
    if (fs::is_symlink(path)) written.insert(fs::read_symlink(path).string());
    EXPECT_EQ(fixtures::ReadFile(path.string()).substr(0, 4), "KiSS") << name;
  }
  EXPECT_EQ(Lines(r.out), printed);

  const auto setAfter = Snapshot(place.set);
  for (const auto& [name, bytes] : setBefore) {
    if (written.count(name) != 0) continue;
    ASSERT_EQ(setAfter.count(name), 1u) << name << " is gone";
    EXPECT_TRUE(setAfter.at(name) == bytes) << name << " changed";
  }
  for (const auto& [name, bytes] : setAfter)
    EXPECT_TRUE(setBefore.count(name) != 0 || written.count(name) != 0) << name << " is new";
  const bool allowed = !c.args.empty();
  if (!allowed) {
    EXPECT_TRUE(Snapshot(place.outside) == outsideBefore) << "outside changed";
  }
  for (const auto& entry : fs::recursive_directory_iterator(place.root.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSetTest,
    ::testing::Values(
        HostileCase{"AbsoluteNameWithBackslashes",
                    "{out\\}\\x.cel",
                    Nothing,
                    {},
                    1,
                    Outside + "{out}/x.cel",
                    {"Kiss.Kcf"}},
        HostileCase{"AbsoluteNameWithSlashes",
                    "{out}/victim.cel",
                    Nothing,
                    {},
                    1,
                    Outside + "{out}/victim.cel",
                    {"Kiss.Kcf"}},
        HostileCase{"DotDotClimbsOut",
                    "..\\outside\\victim.cel",
                    Nothing,
                    {},
                    1,
                    Outside + "../outside/victim.cel",
                    {"Kiss.Kcf"}},
        HostileCase{"CelLinkedOut",
                    "link.cel",
                    [](const Place& p) {
                      fs::create_symlink(p.outside / "victim.cel", p.set / "link.cel");
                    },
                    {},
                    1,
                    Outside + "link.cel",
                    {"Kiss.Kcf"}},
        HostileCase{"FolderLinkedOut",
                    "sub\\victim.cel",
                    [](const Place& p) { fs::create_directory_symlink(p.outside, p.set / "sub"); },
                    {},
                    1,
                    Outside + "sub/victim.cel",
                    {"Kiss.Kcf"}},
        // ".." after a linked folder climbs from where the link leads.
        HostileCase{
            "DotDotAfterLinkedFolder",
            "sub\\..\\victim.cel",
            [](const Place& p) { fs::create_directory_symlink(p.outside / "deep", p.set / "sub"); },
            {},
            1,
            Outside + "sub/../victim.cel",
            {"Kiss.Kcf"}},
        HostileCase{"LinkInsideToInside",
                    "link.cel",
                    [](const Place& p) {
                      fixtures::WriteFile((p.set / "real.cel").string(), "old");
                      fs::create_symlink("real.cel", p.set / "link.cel");
                    },
                    {},
                    0,
                    "",
                    {"link.cel", "link_.Cel", "Kiss.Kcf"}},
        HostileCase{
            "TwinLinkedOut",
            "t",
            [](const Place& p) { fs::create_symlink(p.outside / "victim.cel", p.set / "t_.Cel"); },
            {},
            1,
            Outside + "t_.Cel",
            {"t.Cel", "Kiss.Kcf"}},
        HostileCase{"PaletteOut",
                    "%..\\outside\\evil",
                    Nothing,
                    {},
                    1,
                    Outside + "../outside/evil.Kcf",
                    {"Kiss0000.Cel", "Kiss0000_.Cel"}},
        HostileCase{"NameCp932Lacks",
                    "bad\x80",
                    Nothing,
                    {},
                    1,
                    "Pictrim: ファイルの bad\xEF\xBF\xBD.Cel" + NotWritten,
                    {"Kiss.Kcf"}},
        HostileCase{"ReadOnlyCel",
                    "ro",
                    [](const Place& p) {
                      fixtures::WriteFile((p.set / "ro.Cel").string(), "old cel");
                      chmod((p.set / "ro.Cel").c_str(), 0444);
                    },
                    {},
                    1,
                    "Pictrim: ファイルの ro.Cel" + NotWritten,
                    {"Kiss.Kcf"}},
        HostileCase{"FolderAsCel",
                    "dir.cel",
                    [](const Place& p) { fs::create_directory(p.set / "dir.cel"); },
                    {},
                    1,
                    "Pictrim: ファイルの dir.cel" + NotWritten,
                    {"Kiss.Kcf"}},
        HostileCase{"MissingFolder",
                    "nofolder\\x",
                    Nothing,
                    {},
                    1,
                    "Pictrim: ファイルの nofolder/x.Cel" + NotWritten,
                    {"Kiss.Kcf"}},
        // --allow-outside lifts the limit: the cel lands beside the set.
        HostileCase{"AllowedOutside",
                    "..\\outside\\x.cel",
                    Nothing,
                    {"--allow-outside"},
                    0,
                    "",
                    {"../outside/x.cel", "../outside/x_.Cel", "Kiss.Kcf"}}),
    fixtures::CaseName<HostileCase>);

}  // namespace
