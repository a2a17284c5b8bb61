// SPDX-License-Identifier: MIT
// The window program keeps a set's writes inside the set's folder, in a
// dropped list's run and in the Make cels command alike: the box that says
// so, no owner, and nothing changed beside the set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;
using fixtures::PrintTo;
using fixtures::Quote;

// A white picture with one black 8 x 8 frame holding a grey pixel.
std::string OneFrame() {
  std::vector<std::vector<uint8_t>> rows(12, std::vector<uint8_t>(12, 0));
  for (int i = 2; i <= 9; i++) rows[2][i] = rows[9][i] = rows[i][2] = rows[i][9] = 1;
  rows[5][5] = 2;
  return fixtures::MakeBmp8(rows, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}});
}

struct WayCase {
  const char* name;
  const char* actions;  // after start; {set} is the set's folder
};

class WindowConfinement : public testing::TestWithParam<WayCase> {};

TEST_P(WindowConfinement, RefusesWritesOutsideTheSet) {
  fixtures::ScopedLocale japanese("ja_JP.UTF-8");
  fixtures::TempDir root;
  const fs::path set = fs::path(root.path()) / "set", outside = fs::path(root.path()) / "outside";
  fs::create_directories(set);
  fs::create_directories(outside);
  fixtures::WriteFile((outside / "victim.cel").string(), "the victim's own bytes");
  fixtures::WriteFile((set / "pic.bmp").string(), OneFrame());
  fixtures::WriteFile((set / "set.cpn").string(), "<pic.bmp\n..\\outside\\victim.cel\n");
  fixtures::WriteFile(root.file("pictrim.Ini"),
                      "[0]\nCelNameFile=" + (set / "set.cpn").string() +
                          "\nbEraseFrame=1\nbWriteCelName=1\nbAddExtn=1\n"
                          "bOffsetUse=1\nbCPNDropMake=1\nbDropMakeDlg=0\n");
  std::string actions = GetParam().actions;
  for (size_t at; (at = actions.find("{set}")) != std::string::npos;)
    actions.replace(at, 5, set.string());

  fixtures::ProgramResult run = fixtures::RunScript(
      root.path(), "exe " + Quote(root.file("pictrim.exe")) + "\nstart\nbox ok\n" + actions);

  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(
      fixtures::LinesStartingWith(run.out, "box "),
      std::vector<std::string>{"box owner=none buttons=ok \"Pictrim\" "
                               "\"フォルダの外には書き込めません: ../outside/victim.cel\" -> ok"})
      << run.out;
  EXPECT_EQ(fixtures::ReadFile((outside / "victim.cel").string()), "the victim's own bytes");
  std::vector<std::string> outsideNames;
  for (const auto& entry : fs::directory_iterator(outside))
    outsideNames.push_back(entry.path().filename().string());
  EXPECT_EQ(outsideNames, std::vector<std::string>{"victim.cel"});
  EXPECT_TRUE(fixtures::Exists((set / "Kiss.Kcf").string())) << "the run went on";
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowConfinement,
                         testing::Values(WayCase{"Drop", "drop \"{set}/set.cpn\"\n"},
                                         WayCase{"MakeCels",
                                                 "open \"{set}/pic.bmp\"\nmenu 1\nmenu 3\n"}),
                         fixtures::CaseName<WayCase>);

}  // namespace
