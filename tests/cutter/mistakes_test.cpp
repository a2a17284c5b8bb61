// SPDX-License-Identifier: MIT
// The table of a new set builder's mistakes (support/mistakes.h) through
// pictrim-cut: what it says on standard error, line by line, in both
// languages (the window's boxes' first lines, then its own lines with the
// file each is about), its exit status and the files it made.
#include "support/mistakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cutter/cutter_support.h"
#include "support/fixtures.h"
#include "support/locale.h"

namespace {

using cutter_test::Lines;

TEST(CutterMistakes, EachIsToldWhereAndWhy) {
  fixtures::TempDir config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  for (const char* lang : {"ja_JP.UTF-8", "en_US.UTF-8"}) {
    SCOPED_TRACE(lang);
    fixtures::ScopedLocale locale(lang);
    fixtures::TempDir root;
    const std::string set = root.file("set");
    for (const fixtures::Mistake& m : fixtures::Mistakes(set)) {
      SCOPED_TRACE(m.name);
      std::filesystem::remove_all(set);
      std::filesystem::create_directory(set);
      fixtures::MakeMistake(m, set);
      const fixtures::ProgramResult r = fixtures::RunProgram(PICTRIM_CUT_EXE, {"set.cpn"}, set);
      const fixtures::MistakeWords& words =
          std::string(lang) == "ja_JP.UTF-8" ? m.japanese : m.english;
      EXPECT_EQ(r.status, m.cutterStatus) << r.err;
      EXPECT_EQ(Lines(r.err), words.cutter);
      EXPECT_EQ(fixtures::MadeBeside(m, set), m.written);
    }
  }
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
