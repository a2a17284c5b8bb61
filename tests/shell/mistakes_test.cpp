// SPDX-License-Identifier: MIT
// The table of a new set builder's mistakes (support/mistakes.h) through the
// scripted driver: each set's list dropped on the window, which cuts it
// without asking; the boxes it shows, with where and why on their second
// lines, the title it is left with and the files it made, in both languages.
#include "support/mistakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

using fixtures::Quote;

// A box event's text, its "\n" made a line break again.
std::string BoxText(const std::string& event) {
  const std::string caption = "\"Pictrim\" \"";
  const size_t from = event.find(caption) + caption.size(), to = event.rfind("\" -> ");
  std::string text = event.substr(from, to - from);
  for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, "\n");
  for (size_t at = 0; (at = text.find("\\\\", at)) != std::string::npos; ++at)
    text.replace(at, 2, "\\");
  return text;
}

TEST(WindowMistakes, EachIsToldWhereAndWhy) {
  for (const char* lang : {"ja_JP.UTF-8", "en_US.UTF-8"}) {
    SCOPED_TRACE(lang);
    fixtures::ScopedLocale locale(lang);
    fixtures::TempDir program;
    const std::string set = program.file("set");
    for (const fixtures::Mistake& m : fixtures::Mistakes(set)) {
      SCOPED_TRACE(m.name);
      std::filesystem::remove_all(set);
      std::filesystem::create_directory(set);
      fixtures::MakeMistake(m, set);
      fixtures::WriteFile(program.file("pictrim.Ini"),
                          "[0]\nbEraseFrame=1\nbWriteCelName=1\nbAddExtn=0\nbOffsetUse=1\n"
                          "bCPNDropMake=1\nbDropMakeDlg=0\n");
      const fixtures::MistakeWords& words =
          std::string(lang) == "ja_JP.UTF-8" ? m.japanese : m.english;
      std::string script = "exe " + Quote(program.file("pictrim.exe")) + "\nstart\n";
      for (size_t i = 0; i < words.boxes.size(); ++i) script += "box ok\n";
      script += "drop " + Quote(set + "/set.cpn") + "\nclose\n";
      const fixtures::ProgramResult run = fixtures::RunScript(program.path(), script);
      EXPECT_EQ(run.status, 0) << run.out << run.err;
      std::vector<std::string> boxes;
      for (const std::string& event : fixtures::LinesStartingWith(run.out, "box "))
        boxes.push_back(BoxText(event));
      EXPECT_EQ(boxes, words.boxes) << run.out;
      const std::vector<std::string> titles = fixtures::LinesStartingWith(run.out, "title ");
      ASSERT_FALSE(titles.empty());
      EXPECT_EQ(titles.back(), "title " + Quote(m.title)) << run.out;
      EXPECT_EQ(fixtures::MadeBeside(m, set), m.written) << run.out;
    }
  }
}

}  // namespace
