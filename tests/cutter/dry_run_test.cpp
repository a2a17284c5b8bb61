// SPDX-License-Identifier: MIT
// --dry-run: the set's folder is byte for byte as it was (every name, size,
// time and mode, the folder's own time too, so no temporary file came and
// went); the messages and exit status are the real run's, and each file the
// real run writes is listed with where it comes from.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cutter/cutter_support.h"
#include "support/text_lines.h"

namespace {

using cutter_test::CutterTest;
using cutter_test::Lines;
using fixtures::PrintTo;

const std::string ExampleDir = std::string(PICTRIM_SOURCE_DIR) + "/examples/doll";

// The folder and everything under it: name, mode, size, modification time
// (to the nanosecond) and bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> snapshot;
  auto take = [&](const std::string& path) {
    struct stat info;
    lstat(path.c_str(), &info);
    snapshot[path] = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                     std::to_string(info.st_mtim.tv_sec) + "." +
                     std::to_string(info.st_mtim.tv_nsec) + " " +
                     (S_ISREG(info.st_mode) ? fixtures::ReadFile(path) : "");
  };
  take(folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    take(entry.path().string());
  return snapshot;
}

// The path of each listed file, the first field of its line.
std::vector<std::string> ListedPaths(const std::string& out) {
  std::vector<std::string> paths;
  for (const std::string& line : Lines(out)) paths.push_back(line.substr(0, line.find('\t')));
  return paths;
}

struct DryCase {
  const char* name;
  std::vector<std::string> readOnly;  // made read-only before the runs
  std::string cnf;                    // an existing doll.cnf, "" for none
  std::string extraName;              // a cel name added to the list
  int status;                         // -1: whatever the real run's is
};

class DryRunTest : public CutterTest, public ::testing::WithParamInterface<DryCase> {};

TEST_P(DryRunTest, ChangesNothingAndTellsWhatARunWould) {
  const DryCase& c = GetParam();
  fixtures::WriteFile(set.file("doll.bmp"), fixtures::ReadFile(ExampleDir + "/doll.bmp"));
  std::string list = fixtures::ReadFile(ExampleDir + "/doll.cpn");
  if (!c.extraName.empty()) list.insert(list.find("body"), c.extraName + "\n");
  fixtures::WriteFile(set.file("doll.cpn"), list);
  if (!c.cnf.empty()) fixtures::WriteFile(set.file("doll.cnf"), c.cnf);
  for (const std::string& name : c.readOnly) {
    fixtures::WriteFile(set.file(name), "old");
    chmod(set.file(name).c_str(), 0444);
  }
  const std::vector<std::string> args = {"--cnf", "--preview", "preview.bmp", "doll.cpn"};
  std::vector<std::string> dryArgs = args;
  dryArgs.insert(dryArgs.begin(), "--dry-run");
  const auto before = Snapshot(set.path());

  const fixtures::ProgramResult dry = Cut(dryArgs);

  EXPECT_EQ(Snapshot(set.path()), before);
  const fixtures::ProgramResult real = Cut(args);
  if (c.status >= 0) {
    EXPECT_EQ(dry.status, c.status) << dry.err;
  }
  EXPECT_EQ(dry.status, real.status);
  EXPECT_EQ(dry.err, real.err);
  EXPECT_EQ(ListedPaths(dry.out), Lines(real.out));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, DryRunTest,
    ::testing::Values(
        DryCase{"Example", {}, "", "", 0}, DryCase{"ReadOnlyCel", {"hair.cel"}, "", "", -1},
        DryCase{"MissingFolder", {}, "", "gone\\leg", -1},
        DryCase{"ReadOnlyPalette", {"doll.kcf"}, "", "", 1},
        DryCase{"EditedConfiguration", {}, "(320,200)\r\n", "", 1},
        DryCase{"OwnConfiguration",
                {},
                "; made by pictrim-cut from doll.cpn - delete this line to keep your edits\r\n",
                "",
                0}),
    fixtures::CaseName<DryCase>);

// Each line gives where the file comes from, as the example's painting
// has it (expected.txt): frame, cells, size and offsets, and a twin's
// first cel.
TEST_F(CutterTest, DryRunListsWhereEachFileComesFrom) {
  for (const char* name : {"doll.bmp", "doll.cpn"})
    fixtures::WriteFile(set.file(name), fixtures::ReadFile(ExampleDir + "/" + name));
  const fixtures::ProgramResult r = Cut({"--dry-run", "--cnf", "doll.cpn"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 9u) << r.out;
  EXPECT_EQ(lines[1],
            set.file("hair.cel") +
                "\tcel\tframe=90,20,139,59\tcells=103,26,127,46\tsize=25x21\toffset=13,6");
  EXPECT_EQ(lines[3], set.file("arm_.Cel") +
                          "\ttwin\tframe=220,20,259,69\tcells=232,26,244,42\tsize=13x17\toffset=0,0"
                          "\tfirst=" +
                          set.file("arm.Cel"));
  EXPECT_EQ(lines[7], set.file("doll.kcf") + "\tpalette");
  EXPECT_EQ(lines[8], set.file("doll.cnf") + "\tconfiguration");
}

// A name's control characters are printed escaped, in the path and in a
// twin's first=, so that a tab cannot make a field and an escape cannot
// drive the terminal.
TEST_F(CutterTest, DryRunEscapesControlsInPaths) {
  const std::string folder = "s\x1B[1m";
  std::filesystem::create_directory(set.file(folder));
  fixtures::WriteFile(set.file(folder + "/doll.bmp"), fixtures::ReadFile(ExampleDir + "/doll.bmp"));
  std::string list = fixtures::ReadFile(ExampleDir + "/doll.cpn");
  list.replace(list.find("\narm\n"), 5, "\na\tz\n");  // the name of the twins' first cel
  fixtures::WriteFile(set.file(folder + "/doll.cpn"), list);
  const fixtures::ProgramResult r = Cut({"--dry-run", folder + "/doll.cpn"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 4u) << r.out;
  const std::string first = set.file("s\\033[1m/a\\011z.Cel");
  EXPECT_EQ(lines[2].substr(0, lines[2].find('\t')), first);
  EXPECT_EQ(lines[3], set.file("s\\033[1m/a\\011z_.Cel") +
                          "\ttwin\tframe=220,20,259,69\tcells=232,26,244,42\tsize=13x17\toffset=0,0"
                          "\tfirst=" +
                          first);
}

}  // namespace
