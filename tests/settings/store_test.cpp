// SPDX-License-Identifier: MIT
// The settings store: the profile number, where the settings file lies, the
// new-profile probe, and saves that keep the rest of the file.
#include "settings/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/testing.h"
#include "support/fixtures.h"
#include "support/program_path.h"

namespace {

using fixtures::ProgramPath;
using fixtures::ReadFile;
using fixtures::TempDir;
using fixtures::WriteFile;

TEST(ProfileNumber, ParsedFromTheStartOfTheCommandLine) {
  struct {
    const char* commandLine;
    SHORT expected;
  } cases[] = {
      {"", 0},
      {"12", 12},
      {"   12abc", 12},
      {"\t\n\v\f\r 3", 3},
      {"+12", 12},
      {"-7", -7},
      {"- 7", 0},
      {"+ 7", 0},
      {"-", 0},
      {"arm.cpn 5", 0},
      {"0012", 12},
      {"32767", 32767},
      {"32768", -32768},
      {"65535", -1},
      {"65536", 0},
      {"-32769", 32767},
      {"99999999999999999999", -1},
      {"7 8", 7},
      {"\x95\x5C 1", 0},
  };
  for (const auto& c : cases) {
    ProfileNumber = 99;
    ParseProfileNumber(c.commandLine);
    EXPECT_EQ(ProfileNumber, c.expected) << "\"" << c.commandLine << "\"";
  }
  ParseProfileNumber(nullptr);
  EXPECT_EQ(ProfileNumber, 0);
}

// The user's settings folder and the executable's path, both for the test.
class SettingsPlace : public testing::Test {
 protected:
  void SetUp() override {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    hadXdg_ = xdg != nullptr;
    if (hadXdg_) savedXdg_ = xdg;
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
  }
  void TearDown() override {
    if (hadXdg_) {
      setenv("XDG_CONFIG_HOME", savedXdg_.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    SetModulePathOverride("");
  }
  bool hadXdg_ = false;
  std::string savedXdg_;
};

// The settings path may be as long as a full path (FullPathSize - 1 bytes).
TEST_F(SettingsPlace, BesideTheExecutableOnlyWhenItsNameHasAnExtension) {
  const std::string user = "\\cfg\\pictrim\\Pictrim.Ini";
  const int most = FullPathSize - 1;
  const std::string deep(static_cast<size_t>(most) - 7, 'd');
  const std::string fits = "/" + deep + "/a.EXE";                // FullPathSize - 1 bytes
  const std::string iniFits = "/" + deep.substr(1) + "/ab.x";    // "Ini" makes FullPathSize - 1
  const std::string iniPasses = "/" + deep + "/ab.x";            // "Ini" would make FullPathSize
  const std::string tooLong = "/" + deep + "d/a.EXE";            // FullPathSize bytes
  struct {
    std::string executable;
    std::string expected;
    int result;
  } cases[] = {
      {"/opt/CUT.EXE", "\\opt\\CUT.Ini", 1},
      {"/opt/A.B/CUT.EXE", "\\opt\\A.B\\CUT.Ini", 1},
      {"/opt/cut.", "\\opt\\cut.Ini", 1},
      {"/opt/\xe8\xa1\xa8.exe", "\\opt\\\x95\x5C.Ini", 1},
      {"/home/u/.local/bin/pictrim", user, 1},
      {"/opt/A.B/pictrim", user, 1},
      {"/opt/.pictrim", user, 1},
      {"/opt/CUT.INI", user, 1},
      {"/opt/cut.ini", user, 1},
      {"/" + std::string(200, 'd') + "/CUT.EXE", "\\" + std::string(200, 'd') + "\\CUT.Ini", 1},
      {fits, "\\" + deep + "\\a.Ini", 1},
      {iniFits, "\\" + deep.substr(1) + "\\ab.Ini", 1},
      {iniPasses, user, 1},
      {tooLong, user, 0},
  };
  ASSERT_EQ(fits.size(), static_cast<size_t>(most));
  ASSERT_EQ(iniFits.size() + 2, static_cast<size_t>(most));
  for (const auto& c : cases) {
    SetModulePathOverride(c.executable);
    std::vector<char> path(FullPathSize, 'x');
    EXPECT_EQ(MakeSettingsPath(path.data(), FullPathSize, 0), c.result) << c.executable;
    EXPECT_EQ(std::string(path.data()), c.expected) << c.executable.substr(0, 60);
  }
}

TEST_F(SettingsPlace, UserPathThatDoesNotFitLeavesNoPath) {
  setenv("XDG_CONFIG_HOME", ("/" + std::string(FullPathSize, 'c')).c_str(), 1);
  SetModulePathOverride("/opt/pictrim");
  std::vector<char> path(FullPathSize, 'x');
  EXPECT_EQ(MakeSettingsPath(path.data(), FullPathSize, 0), 0);
  EXPECT_STREQ(path.data(), "");
}

TEST_F(SettingsPlace, HomeConfigWithoutXdg) {
  unsetenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') GTEST_SKIP() << "no HOME";
  char path[200];
  ASSERT_GT(GetUserSettingsPath(path, sizeof path), 0);
  EXPECT_EQ(std::string(path), ProgramPath(std::string(home) + "/.config/pictrim/Pictrim.Ini"));
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  ASSERT_GT(GetUserSettingsPath(path, sizeof path), 0);
  EXPECT_EQ(std::string(path), ProgramPath(std::string(home) + "/.config/pictrim/Pictrim.Ini"));
}

// A settings file in a temporary folder, profile 0 unless a case says otherwise.
class Store : public testing::Test {
 protected:
  void SetUp() override {
    ini_ = dir_.file("CUT.Ini");
    lstrcpy(SettingsPath, ProgramPath(ini_).c_str());
    ProfileNumber = 0;
    Settings = SettingsRecord{};
  }
  SettingsRecord Expect(const char* name, SHORT erase, SHORT write, SHORT extn, SHORT offset,
                        SHORT drop, SHORT dialog) {
    SettingsRecord r{};
    lstrcpy(r.CelNameFile, name);
    r.bEraseFrame = erase;
    r.bWriteCelName = write;
    r.bAddExtn = extn;
    r.bOffsetUse = offset;
    r.bCPNDropMake = drop;
    r.bDropMakeDlg = dialog;
    return r;
  }
  static void ExpectRecord(const SettingsRecord& got, const SettingsRecord& want) {
    EXPECT_STREQ(got.CelNameFile, want.CelNameFile);
    for (const SettingFlag& flag : SettingFlags)
      EXPECT_EQ(got.*flag.field, want.*flag.field) << flag.name;
  }
  TempDir dir_;
  std::string ini_;
};

TEST_F(Store, FlagTableInItsFixedOrder) {
  const char* names[] = {"bEraseFrame", "bWriteCelName", "bAddExtn",
                         "bOffsetUse",  "bCPNDropMake",  "bDropMakeDlg"};
  SHORT defaults[] = {1, 1, 0, 1, 1, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_STREQ(SettingFlags[i].name, names[i]);
    EXPECT_EQ(SettingFlags[i].defaultValue, defaults[i]);
  }
  EXPECT_EQ(SettingFlags[0].field, &SettingsRecord::bEraseFrame);
  EXPECT_EQ(SettingFlags[5].field, &SettingsRecord::bDropMakeDlg);
}

TEST_F(Store, ProbeDecidesWhetherTheProfileIsNew) {
  const std::string allButErase =
      "[0]\nCelNameFile=a.cpn\nbWriteCelName=0\nbAddExtn=1\nbOffsetUse=0\nbCPNDropMake=0\n"
      "bDropMakeDlg=0\n";
  struct {
    const char* name;
    std::string file;  // empty: no file at all
    SHORT profile;
    int isNew;
    SettingsRecord expected;
  } cases[] = {
      {"NoFile", "", 0, 1, Expect("", 1, 1, 0, 1, 1, 1)},
      {"OtherProfileOnly", "[1]\nbEraseFrame=0\n", 0, 1, Expect("", 1, 1, 0, 1, 1, 1)},
      {"EraseFrameZeroOnly", "[0]\nbEraseFrame=0\n", 0, 0, Expect("", 0, 1, 0, 1, 1, 1)},
      {"AllButEraseFrame", allButErase, 0, 1, Expect("a.cpn", 1, 0, 1, 0, 0, 0)},
      {"ProbeTextItself", "[0]\nbEraseFrame=NoNo.\n", 0, 1, Expect("", 1, 1, 0, 1, 1, 1)},
      {"ProbeTextAnyCase", "[0]\nbEraseFrame=nono.\n", 0, 0, Expect("", 1, 1, 0, 1, 1, 1)},
      {"EmptyEraseFrame", "[0]\nbEraseFrame=\n", 0, 0, Expect("", 1, 1, 0, 1, 1, 1)},
      {"FlagStoredAsTwo", "[0]\nbEraseFrame=2\nbAddExtn=2\n", 0, 0, Expect("", 2, 1, 2, 1, 1, 1)},
      {"NegativeProfile", "[-3]\nbEraseFrame=0\n", -3, 0, Expect("", 0, 1, 0, 1, 1, 1)},
      {"WrappedProfile", "[-32768]\nbEraseFrame=0\n", -32768, 0, Expect("", 0, 1, 0, 1, 1, 1)},
      {"NamesInAnyCase", "[0]\nBERASEFRAME=0\ncelnamefile=x\n", 0, 0,
       Expect("x", 0, 1, 0, 1, 1, 1)},
      {"LongCelNameFile",
       "[0]\nbEraseFrame=1\nCelNameFile=" + std::string(PATH_MAX + 10, 'n') + "\n", 0, 0,
       Expect(std::string(PATH_MAX - 1, 'n').c_str(), 1, 1, 0, 1, 1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(ini_.c_str());
    if (!c.file.empty()) WriteFile(ini_, c.file);
    ProfileNumber = c.profile;
    std::memset(&Settings, 0x55, sizeof Settings);
    EXPECT_EQ(ReadSettings(), c.isNew);
    ExpectRecord(Settings, c.expected);
  }
  EXPECT_FALSE(fixtures::Exists(dir_.file("missing.Ini"))) << "reading never makes a file";
}

TEST_F(Store, SaveWritesTheSevenEntriesInOrder) {
  ProfileNumber = 5;
  Settings = Expect("", 0, 1, 0, 1, 2, -3);
  ASSERT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadFile(ini_),
            "[5]\r\nCelNameFile=\r\nbEraseFrame=0\r\nbWriteCelName=1\r\nbAddExtn=0\r\n"
            "bOffsetUse=1\r\nbCPNDropMake=2\r\nbDropMakeDlg=-3\r\n");
  Settings = SettingsRecord{};
  EXPECT_EQ(ReadSettings(), 0);
  ExpectRecord(Settings, Expect("", 0, 1, 0, 1, 2, -3));
}

TEST_F(Store, SaveChangesOnlyItsOwnSection) {
  const std::string zero = "; settings\n[0]\nbEraseFrame=1\nCelNameFile=C:\\A\\B.CPN\n\n";
  const std::string twelve = "[12]\nbEraseFrame = 0 \nother=kept\n";
  WriteFile(ini_, zero + twelve);
  ProfileNumber = 5;
  Settings = Expect("C:\\\x95\x5C\\set.cpn", 1, 0, 1, 0, 1, 0);
  ASSERT_EQ(WriteSettings(), 1);
  const std::string five =
      "[5]\nCelNameFile=C:\\\x95\x5C\\set.cpn\nbEraseFrame=1\nbWriteCelName=0\nbAddExtn=1\n"
      "bOffsetUse=0\nbCPNDropMake=1\nbDropMakeDlg=0\n";
  EXPECT_EQ(ReadFile(ini_), zero + twelve + five);
  Settings.bEraseFrame = 0;
  lstrcpy(Settings.CelNameFile, "b.cpn");
  ASSERT_EQ(WriteSettings(), 1);
  std::string changed = five;
  changed.replace(changed.find("C:\\"), std::string("C:\\\x95\x5C\\set.cpn").size(), "b.cpn");
  changed.replace(changed.find("bEraseFrame=1"), 13, "bEraseFrame=0");
  EXPECT_EQ(ReadFile(ini_), zero + twelve + changed);
}

TEST_F(Store, FirstSaveMakesTheSettingsFolder) {
  lstrcpy(SettingsPath, ProgramPath(dir_.file("config/pictrim/Pictrim.Ini")).c_str());
  Settings = Expect("a.cpn", 1, 1, 0, 1, 1, 1);
  ASSERT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadSettings(), 0);
  ExpectRecord(Settings, Expect("a.cpn", 1, 1, 0, 1, 1, 1));
}

TEST_F(Store, FailedSaveIsReportedAndLeavesTheFile) {
  const std::string before = "[0]\nbEraseFrame=1\n";
  WriteFile(ini_, before);
  chmod(ini_.c_str(), 0444);
  Settings = Expect("", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(WriteSettings(), 0);
  EXPECT_EQ(ReadFile(ini_), before);
  SettingsPath[0] = '\0';
  EXPECT_EQ(WriteSettings(), 0) << "no settings path at all";
}

TEST_F(Store, WriteSettingIntWritesTheDecimalText) {
  for (SHORT value : {SHORT{0}, SHORT{2}, SHORT{-3}, SHORT{-32768}, SHORT{32767}}) {
    ASSERT_TRUE(WriteSettingInt("7", "bAddExtn", value, SettingsPath));
    char text[16];
    GetPrivateProfileString("7", "bAddExtn", "", text, sizeof text, SettingsPath);
    EXPECT_EQ(std::string(text), std::to_string(value));
  }
}

}  // namespace
