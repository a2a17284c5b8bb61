// SPDX-License-Identifier: MIT
// pictrim-cut --page: the set's page beside the list after the cut, made
// from the configuration that stands there, written inside the list's
// folder only, and listed by a dry run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cutter_support.h"
#include "support/fixtures.h"

namespace {

const std::string ExampleDir = std::string(PICTRIM_SOURCE_DIR) + "/examples/doll";

class PageOptionTest : public cutter_test::CutterTest {
 protected:
  void CopyExample() {
    for (const char* name : {"doll.bmp", "doll.cpn"})
      fixtures::WriteFile(set.file(name), fixtures::ReadFile(ExampleDir + "/" + name));
  }
};

TEST_F(PageOptionTest, WritesThePageOfTheConfigurationJustWritten) {
  CopyExample();
  fixtures::ProgramResult r = Cut({"--page", "doll.cpn"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string page = fixtures::ReadFile(set.file("doll.html"));
  EXPECT_NE(page.find("<canvas id=\"playfield\""), std::string::npos);
  EXPECT_TRUE(fixtures::Exists(set.file("doll.cnf")));
  // The page is told last, after the configuration.
  EXPECT_NE(r.out.find(set.file("doll.cnf") + "\n" + set.file("doll.html") + "\n"),
            std::string::npos)
      << r.out;
}

TEST_F(PageOptionTest, TheBuildersOwnConfigurationMakesThePage) {
  CopyExample();
  const std::string own = "(99,77)\r\n%doll.kcf\r\n#0 body.cel\r\n$0 1,2\r\n";
  fixtures::WriteFile(set.file("doll.cnf"), own);
  fixtures::ProgramResult r = Cut({"--page", "doll.cpn"});
  EXPECT_EQ(r.status, 1);  // --cnf left the builder's configuration alone and says so
  EXPECT_EQ(fixtures::ReadFile(set.file("doll.cnf")), own);
  EXPECT_NE(fixtures::ReadFile(set.file("doll.html")).find("width=\"99\" height=\"77\""),
            std::string::npos);
}

TEST_F(PageOptionTest, NoConfigurationNoPage) {
  // A list whose picture is missing: no palette, no configuration.
  fixtures::WriteFile(set.file("doll.cpn"), fixtures::ReadFile(ExampleDir + "/doll.cpn"));
  fixtures::ProgramResult r = Cut({"--page", "doll.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(fixtures::Exists(set.file("doll.html")));
}

TEST_F(PageOptionTest, DryRunListsThePageAndWritesNothing) {
  CopyExample();
  fixtures::ProgramResult r = Cut({"--page", "--dry-run", "doll.cpn"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(set.file("doll.html") + "\tpage\n"), std::string::npos) << r.out;
  EXPECT_FALSE(fixtures::Exists(set.file("doll.html")));
  EXPECT_FALSE(fixtures::Exists(set.file("doll.cnf")));
}

TEST_F(PageOptionTest, APageThatWouldLandOutsideIsRefused) {
  CopyExample();
  fixtures::TempDir elsewhere;
  fixtures::WriteFile(elsewhere.file("doll.html"), "theirs");
  ASSERT_EQ(symlink(elsewhere.file("doll.html").c_str(), set.file("doll.html").c_str()), 0);
  fixtures::ProgramResult r = Cut({"--page", "doll.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(fixtures::ReadFile(elsewhere.file("doll.html")), "theirs");
  EXPECT_NE(r.err.find("doll.html"), std::string::npos) << r.err;
}

}  // namespace
