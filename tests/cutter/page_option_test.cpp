// SPDX-License-Identifier: MIT
// pictrim-cut --page: the set's page beside the list after the cut, made
// from the configuration that stands there, written inside the list's
// folder only, never over the list or a file of the cut, and listed by a
// dry run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cutter_support.h"
#include "support/fixtures.h"
#include "support/locale.h"

namespace {

namespace fs = std::filesystem;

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
  fixtures::ScopedLocale english("en_US.UTF-8");
  const std::string own =
      "(99,77)\r\n%doll.kcf\r\n#0 body.cel\r\n$0 1,2\r\n;@EventHandler\r\n;@initialize()\r\n"
      ";@ shell(\"x\")\r\n";
  fixtures::WriteFile(set.file("doll.cnf"), own);
  fixtures::ProgramResult r = Cut({"--page", "doll.cpn"});
  EXPECT_EQ(r.status, 1);  // --cnf left the builder's configuration alone and says so
  // Its FKiSS that does not run is named, as pictrim-page names it.
  EXPECT_NE(r.err.find("doll.cnf:7: shell(\"x\"): shell() is never run"), std::string::npos)
      << r.err;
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

// A link at the page's name that leads out, relative or absolute: refused,
// and what it leads to is left alone.
TEST_F(PageOptionTest, APageThatWouldLandOutsideIsRefused) {
  fixtures::TempDir elsewhere;
  fixtures::WriteFile(elsewhere.file("doll.html"), "theirs");
  for (const std::string& target :
       {elsewhere.file("doll.html"),
        fs::relative(elsewhere.file("doll.html"), set.path()).string()}) {
    SCOPED_TRACE(target);
    CopyExample();
    fs::remove(set.file("doll.html"));
    ASSERT_EQ(symlink(target.c_str(), set.file("doll.html").c_str()), 0);
    fixtures::ProgramResult r = Cut({"--page", "doll.cpn"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(fixtures::ReadFile(elsewhere.file("doll.html")), "theirs");
    EXPECT_NE(r.err.find("doll.html"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_symlink(set.file("doll.html")));
  }
}

// The page is named as the list with .html: a list named so, or a cel of
// the cut of that name, is never replaced by the page, in a dry run either.
TEST_F(PageOptionTest, ThePageNeverTakesTheListsOrACelsPlace) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  const std::string list = fixtures::ReadFile(ExampleDir + "/doll.cpn");
  const std::string said = ": the list or a file of this cut: not replaced by the page";
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--page"}, {"--page", "--dry-run"}}) {
    SCOPED_TRACE(options.back());
    CopyExample();
    for (const char* name : {"doll.html", "doll.cnf", "doll.cpn"}) fs::remove(set.file(name));
    // The list; the page's name, Doll.html, finds it in another letter case.
    fixtures::WriteFile(set.file("Doll.Html"), list);
    std::vector<std::string> args = options;
    args.push_back("Doll.Html");
    fixtures::ProgramResult r = Cut(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("pictrim-cut: " + set.file("Doll.Html") + said), std::string::npos)
        << r.err;
    EXPECT_EQ(fixtures::ReadFile(set.file("Doll.Html")), list);

    fs::remove(set.file("Doll.Html"));
    fs::remove(set.file("doll.cnf"));
    // The list's first name, a cel: "doll.html" has an extension of its own.
    const size_t picture = list.find("<doll.bmp\n");
    ASSERT_NE(picture, std::string::npos);
    std::string named = list;
    named.insert(picture + 10, "doll.html\n");
    fixtures::WriteFile(set.file("doll.cpn"), named);
    args.back() = "doll.cpn";
    r = Cut(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("pictrim-cut: " + set.file("doll.html") + said), std::string::npos)
        << r.err;
    if (options.size() == 1) {
      EXPECT_EQ(fixtures::ReadFile(set.file("doll.html")).substr(0, 4), "KiSS");
    } else {
      EXPECT_FALSE(fixtures::Exists(set.file("doll.html")));
    }
  }
}

// What stands at the page's name and cannot be replaced is told with the
// system's reason, or as no regular file.
TEST_F(PageOptionTest, APageNotWrittenSaysWhy) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  const struct {
    const char* name;
    int (*make)(const char* path);
    const char* said;
  } cases[] = {
      {"Folder", [](const char* path) { return mkdir(path, 0755); },
       "the page could not be written (Is a directory)"},
      {"Fifo", [](const char* path) { return mkfifo(path, 0644); },
       "not a regular file: not replaced by the page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CopyExample();
    fs::remove_all(set.file("doll.html"));
    ASSERT_EQ(c.make(set.file("doll.html").c_str()), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--page", "doll.cpn"}, {"--page", "--dry-run", "doll.cpn"}}) {
      fixtures::ProgramResult r = Cut(args);
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("pictrim-cut: " + set.file("doll.html") + ": " + c.said),
                std::string::npos)
          << r.err;
    }
  }
}

}  // namespace
