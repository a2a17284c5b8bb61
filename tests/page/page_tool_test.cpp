// SPDX-License-Identifier: MIT
// pictrim-page as a user runs it: where the page goes, what the exit status
// says, and each message in Japanese and English.
#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/locale.h"

namespace {

std::string Word(int v) {
  return fixtures::Bytes({v & 0xFF, (v >> 8) & 0xFF});
}

void WriteSet(const fixtures::TempDir& dir, const std::string& cnf) {
  fixtures::WriteFile(dir.file("p.kcf"), "KiSS" + fixtures::Bytes({0x10, 24, 0, 0}) + Word(2) +
                                             Word(1) + std::string(20, '\0') +
                                             fixtures::Bytes({1, 2, 3, 4, 5, 6}));
  fixtures::WriteFile(dir.file("c.cel"), "KiSS" + fixtures::Bytes({0x20, 8, 0, 0}) + Word(1) +
                                             Word(1) + Word(0) + Word(0) + std::string(16, '\0') +
                                             fixtures::Bytes({1}));
  fixtures::WriteFile(dir.file("set.cnf"), cnf);
}

fixtures::ProgramResult Page(const fixtures::TempDir& dir, const std::vector<std::string>& args) {
  return fixtures::RunProgram(PICTRIM_PAGE_EXE, args, dir.path());
}

TEST(PageToolTest, ThePageGoesBesideTheConfigurationOrWhereAsked) {
  fixtures::TempDir dir;
  WriteSet(dir, "%p.kcf\n#0 c.cel\n");
  fixtures::ProgramResult r = Page(dir, {"set.cnf"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "set.html\n");
  EXPECT_TRUE(fixtures::Exists(dir.file("set.html")));
  r = Page(dir, {"-o", "other.html", "set.cnf"});
  EXPECT_EQ(r.status, 0) << r.err;
  r = Page(dir, {"set.cnf", "--output=third.html"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fixtures::ReadFile(dir.file("other.html")), fixtures::ReadFile(dir.file("set.html")));
  EXPECT_EQ(fixtures::ReadFile(dir.file("third.html")), fixtures::ReadFile(dir.file("set.html")));
}

TEST(PageToolTest, UsageErrorsGiveTwo) {
  fixtures::TempDir dir;
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"-o"},
                                               {"--output="},
                                               {"a.cnf", "b.cnf"},
                                               {"--what", "a.cnf"}}) {
    fixtures::ProgramResult r = Page(dir, args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("Usage: pictrim-page"), std::string::npos);
  }
  EXPECT_EQ(Page(dir, {"--help"}).status, 0);
  EXPECT_EQ(Page(dir, {"--version"}).out.rfind("pictrim-page ", 0), 0u);
}

TEST(PageToolTest, EachMessageInBothLanguages) {
  struct Case {
    const char* cnf;
    std::vector<std::string> args;
    int status;
    bool page;
    const char* subject;
    const char* japanese;
    const char* english;
  };
  const Case cases[] = {
      {"%p.kcf\n#0 c.cel\n#1 gone.cel\n",
       {"set.cnf"},
       1,
       true,
       "gone.cel",
       "セットのフォルダにないので、ページから省きました",
       "not in the set's folder; left out of the page"},
      {"%p.kcf\n#0 ../c.cel\n",
       {"set.cnf"},
       1,
       true,
       "../c.cel",
       "セットのフォルダの外を指しているので、ページから省きました",
       "names a file outside the set's folder; left out of the page"},
      {"%none.kcf\n#0 c.cel\n",
       {"set.cnf"},
       1,
       false,
       "set.cnf",
       "開けるパレットファイルがありません: ページは書き込みませんでした",
       "no palette file opens: no page written"},
      {"hello\n",
       {"set.cnf"},
       1,
       false,
       "set.cnf",
       "KiSS の CNF ファイルではありません: ページは書き込みませんでした",
       "not a KiSS configuration: no page written"},
      {"%p.kcf\n#0 c.cel\n",
       {"-o", "./c.cel", "set.cnf"},
       1,
       false,
       "./c.cel",
       "セットのファイルなので、ページで置き換えませんでした",
       "one of the set's own files: not replaced by the page"},
      {"%p.kcf\n#0 c.cel\n",
       {"-o", "p.kcf", "set.cnf"},
       1,
       false,
       "p.kcf",
       "セットのファイルなので、ページで置き換えませんでした",
       "one of the set's own files: not replaced by the page"},
      {"%p.kcf\n#0 c.cel\n",
       {"-o", "set.cnf", "set.cnf"},
       1,
       false,
       "set.cnf",
       "セットのファイルなので、ページで置き換えませんでした",
       "one of the set's own files: not replaced by the page"},
      {"%p.kcf\n#0 c.cel\n",
       {"-o", "no/such/folder/x.html", "set.cnf"},
       1,
       false,
       "no/such/folder/x.html",
       "ページを書き込めませんでした",
       "the page could not be written"},
  };
  for (const Case& c : cases) {
    for (const auto& [lang, why] : {std::pair{"ja_JP.UTF-8", c.japanese}, {"en_US.UTF-8", c.english}}) {
      SCOPED_TRACE(std::string(c.cnf) + " " + lang);
      fixtures::ScopedLocale locale(lang);
      fixtures::TempDir dir;
      WriteSet(dir, c.cnf);
      fixtures::ProgramResult r = Page(dir, c.args);
      EXPECT_EQ(r.status, c.status);
      EXPECT_NE(r.err.find(std::string("pictrim-page: ") + c.subject + ": " + why),
                std::string::npos)
          << r.err;
      EXPECT_EQ(fixtures::Exists(dir.file("set.html")), c.page && c.args.size() == 1);
    }
  }
}

}  // namespace
