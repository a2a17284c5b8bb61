// SPDX-License-Identifier: MIT
// The user's settings file as deep as a full path may be: the window saves
// it and reads it back, pictrim-cut reads it; where not even that path fits,
// both say so instead of going on silently.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

using fixtures::Quote;

// XDG_CONFIG_HOME set for the life of the object, the old value back after.
class ScopedConfigHome {
 public:
  explicit ScopedConfigHome(const std::string& value) {
    if (const char* before = std::getenv("XDG_CONFIG_HOME")) saved_ = before;
    setenv("XDG_CONFIG_HOME", value.c_str(), 1);
  }
  ~ScopedConfigHome() {
    if (saved_) {
      setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

 private:
  std::optional<std::string> saved_;
};

// The example's hair cut in a dry run by the program at `exe` (started as
// that path from `workdir`): its listing line.
std::string HairLine(const fixtures::TempDir& dir, const std::string& exe,
                     const std::string& workdir) {
  auto cut = fixtures::RunProgram(exe, {"--dry-run", dir.file("doll.cpn")}, workdir);
  EXPECT_EQ(cut.status, 0) << exe << ": " << cut.err;
  const std::vector<std::string> hair = fixtures::LinesStartingWith(cut.out, dir.file("hair.cel"));
  return hair.size() == 1 ? hair[0] : cut.out;
}

// An executable name without an extension: the user's settings file.
std::string Start(const fixtures::TempDir& dir) {
  return "exe " + Quote(dir.file("pictrim")) + "\n";
}

TEST(SettingsPlace, DeepConfigFolderIsSavedAndReadBack) {
  fixtures::TempDir dir;
  const std::string home = fixtures::MakeDeepFolder(dir.path(), 200);
  ASSERT_EQ(home.size(), 200u);
  ScopedConfigHome config(home);
  // A new profile: its dialog opens at start, and Save writes the file.
  auto saved = fixtures::RunScript(dir.path(), Start(dir) +
                                                   "dialog type 101 \"set.cpn\"\ndialog click 106\n"
                                                   "dialog click 111\nstart\nclose\n");
  ASSERT_EQ(saved.status, 0) << saved.out << saved.err;
  EXPECT_EQ(fixtures::LinesStartingWith(saved.out, "box "), std::vector<std::string>{});
  const std::string ini = home + "/pictrim/Pictrim.Ini";
  ASSERT_TRUE(fixtures::Exists(ini));
  EXPECT_NE(fixtures::ReadFile(ini).find("CelNameFile=set.cpn"), std::string::npos);
  // Known now: no dialog at start; the Settings command shows what was saved.
  auto read =
      fixtures::RunScript(dir.path(), Start(dir) + "start\ndialog click 110\nmenu 4\nclose\n");
  ASSERT_EQ(read.status, 0) << read.out << read.err;
  EXPECT_EQ(fixtures::LinesStartingWith(read.out, "dialog "),
            std::vector<std::string>{"dialog \"設定\" checks=110011 edit=\"set.cpn\" -> ended 0"});

  // pictrim-cut takes the profile's flags from there: without the offset
  // marks, the example's hair is cut to its frame.
  fixtures::WriteFile(dir.file("doll.bmp"), fixtures::ReadFile(std::string(PICTRIM_SOURCE_DIR) +
                                                               "/examples/doll/doll.bmp"));
  fixtures::WriteFile(dir.file("doll.cpn"), fixtures::ReadFile(std::string(PICTRIM_SOURCE_DIR) +
                                                               "/examples/doll/doll.cpn"));
  auto cut = fixtures::RunProgram(PICTRIM_CUT_EXE, {"--dry-run", "doll.cpn"}, dir.path());
  EXPECT_EQ(cut.status, 0) << cut.err;
  const std::vector<std::string> hair = fixtures::LinesStartingWith(cut.out, dir.file("hair.cel"));
  ASSERT_EQ(hair.size(), 1u) << cut.out;
  EXPECT_NE(hair[0].find("offset=0,0"), std::string::npos) << hair[0];
}

// The settings beside the file that runs, however it was started: by its
// path, through a link to it or to its folder, by a path with "..", or as
// found on PATH. A copy elsewhere reads its own.
TEST(SettingsPlace, BesideTheFileThatRunsHoweverItWasStarted) {
  namespace fs = std::filesystem;
  fixtures::TempDir dir;
  for (const char* name : {"doll.bmp", "doll.cpn"})
    fixtures::WriteFile(dir.file(name), fixtures::ReadFile(std::string(PICTRIM_SOURCE_DIR) +
                                                           "/examples/doll/" + name));
  const std::string noOffsets = "[0]\r\nbEraseFrame=1\r\nbOffsetUse=0\r\n";
  const std::string offsets = "[0]\r\nbEraseFrame=1\r\nbOffsetUse=1\r\n";
  for (const char* folder : {"real", "link", "copy"}) fs::create_directories(dir.file(folder));
  fs::copy_file(PICTRIM_CUT_EXE, dir.file("real/cut.exe"));
  fs::copy_file(PICTRIM_CUT_EXE, dir.file("copy/cut.exe"));
  fs::create_symlink("../real/cut.exe", dir.file("link/cut.exe"));
  fs::create_directory_symlink("real", dir.file("linked"));
  fixtures::WriteFile(dir.file("real/cut.Ini"), noOffsets);
  fixtures::WriteFile(dir.file("link/cut.Ini"), offsets);
  fixtures::WriteFile(dir.file("copy/cut.Ini"), offsets);
  const struct {
    const char* name;
    std::string exe;
    std::string workdir;
    bool offsetsUsed;
  } cases[] = {
      {"by its path", dir.file("real/cut.exe"), dir.path(), false},
      {"through a link", dir.file("link/cut.exe"), dir.path(), false},
      {"through a linked folder", dir.file("linked/cut.exe"), dir.path(), false},
      {"by a relative path", "cut.exe", dir.file("real"), false},
      {"by a path with ..", dir.file("link/../real/cut.exe"), dir.path(), false},
      {"a copy", dir.file("copy/cut.exe"), dir.path(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = HairLine(dir, c.exe, c.workdir);
    EXPECT_EQ(line.find("offset=0,0") == std::string::npos, c.offsetsUsed) << line;
  }
}

TEST(SettingsPlace, ConfigFolderBeyondAFullPathIsTold) {
  fixtures::TempDir dir;
  ScopedConfigHome config("/" + std::string(PATH_MAX, 'c'));
  const struct {
    const char* lang;
    std::string box;
    std::string cutLine;
  } cases[] = {
      {"ja_JP.UTF-8",
       "box owner=dialog buttons=ok \"Pictrim\" "
       "\"設定ファイルが書き込めません\\n設定ファイルのパスが長過"
       "ぎます (XDG_CONFIG_HOME)\" -> ok",
       "pictrim-cut: 設定ファイルのパスが長過ぎるので "
       "(XDG_CONFIG_HOME)、設定は既定のものを使います"},
      {"en_US.UTF-8",
       "box owner=dialog buttons=ok \"Pictrim\" \"Cannot write the settings file\\nIts path would "
       "be "
       "too long (XDG_CONFIG_HOME)\" -> ok",
       "pictrim-cut: the settings file's path would be too long (XDG_CONFIG_HOME): the default "
       "settings are used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    auto run =
        fixtures::RunScript(dir.path(), Start(dir) + "box ok\ndialog click 111\nstart\nclose\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(fixtures::LinesStartingWith(run.out, "box "), std::vector<std::string>{c.box});
    auto cut = fixtures::RunProgram(PICTRIM_CUT_EXE, {"--dry-run", "none.cpn"}, dir.path());
    EXPECT_EQ(fixtures::LinesStartingWith(cut.err, "pictrim-cut: ").front(), c.cutLine);
  }
}

}  // namespace
