// SPDX-License-Identifier: MIT
// The page made of a set: where each object starts, one canvas and nothing
// fetched, each distinct file carried once, and a title that is always
// valid UTF-8.
#include "page/page.h"

#include <gtest/gtest.h>

#include "kiss/kiss_files.h"
#include "page/page_data.h"
#include "support/fixtures.h"

namespace {

using fixtures::Bytes;
using kissfiles::CelHeader;
using kissfiles::PaletteHeader;

// A set in a folder of its own: a palette, one cel of each size given.
struct SmallSet {
  fixtures::TempDir dir;
  KissSet set;
  std::vector<KissProblem> problems;
  int Read(const std::string& cnf) {
    fixtures::WriteFile(dir.file("a.kcf"), PaletteHeader(24, 2, 1) + Bytes({1, 2, 3, 4, 5, 6}));
    fixtures::WriteFile(dir.file("one.cel"), CelHeader(8, 1, 1) + Bytes({1}));
    fixtures::WriteFile(dir.file("four.cel"), CelHeader(8, 4, 4) + std::string(16, '\1'));
    fixtures::WriteFile(dir.file("two.cel"), CelHeader(8, 2, 2) + std::string(4, '\1'));
    fixtures::WriteFile(dir.file("offset.cel"), CelHeader(8, 2, 2, 10, 3) + std::string(4, '\1'));
    fixtures::WriteFile(dir.file("set.cnf"), cnf);
    return ReadKissSet(dir.file("set.cnf"), &set, &problems);
  }
};

TEST(StartingPointsTest, StarsAtZeroAndEveryObjectMovedIntoThePlayfield) {
  SmallSet s;
  // Object 1's extent: offset.cel's offsets and size, 12 right and 5 down;
  // gone.cel is not read and counts for nothing.
  ASSERT_EQ(s.Read("(100,50)\n%a.kcf\n#0 four.cel\n#1 two.cel\n#1 offset.cel\n#2 gone.cel\n"
                   "$0 -20,38 * 5,5\n$1 5,-7 95,47 3,4 9,9\n"),
            1);
  const auto points = StartingPoints(s.set);
  ASSERT_EQ(points.size(), 10u);
  EXPECT_EQ(points[0], (std::vector<std::pair<int, int>>{{0, 38}, {0, 0}, {5, 5}}));
  EXPECT_EQ(points[1], (std::vector<std::pair<int, int>>{{5, 0}, {88, 45}, {3, 4}}));
  EXPECT_EQ(points[9], (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 0}}));
  SmallSet none;
  ASSERT_EQ(none.Read("%a.kcf\n#1 one.cel\n"), 1);
  EXPECT_EQ(StartingPoints(none.set),
            (std::vector<std::vector<std::pair<int, int>>>(10, {{0, 0}, {0, 0}})));
}

TEST(PageHtmlTest, OneCanvasOfThePlayfieldAndNothingFetched) {
  SmallSet s;
  ASSERT_EQ(s.Read("(50,40)\n%a.kcf\n#0 one.cel\n"), 1);
  const std::string page = PageHtml(s.set, "<b>&\"@W@\"</b>");
  EXPECT_NE(page.find("<canvas id=\"playfield\" width=\"50\" height=\"40\" "), std::string::npos);
  EXPECT_NE(page.find("<title>&lt;b&gt;&amp;&quot;&#64;W&#64;&quot;&lt;/b&gt;</title>"),
            std::string::npos);
  // (An attribute that loads something: the scripts set Save's link to the
  // blob they make, "href=url", which loads nothing.)
  for (const char* fetches :
       {"src=\"", "href=\"", "http", "fetch(", "XMLHttpRequest", "import", "@"})
    EXPECT_EQ(page.find(fetches), std::string::npos) << fetches;
  EXPECT_NE(page.find("<div id=\"note\" hidden>"), std::string::npos);  // nothing to note
}

// The page carries each distinct file once: a cel named twice, a palette
// named by a thousand lines.
TEST(PageHtmlTest, EachDistinctFileIsCarriedOnce) {
  SmallSet s;
  std::string cnf = "(50,40)\n";
  for (int i = 0; i < 1000; ++i) cnf += "%a.kcf\n";
  ASSERT_EQ(s.Read(cnf + "#0 one.cel *999\n#1 ONE.CEL *3\n"), 1);
  const std::string data = PageData(s.set);
  EXPECT_EQ(data.find("\"AQ==\""), data.rfind("\"AQ==\""));
  EXPECT_NE(data.find("\"AQ==\""), std::string::npos);
  EXPECT_EQ(data.find("\"AQIDBAUG\""), data.rfind("\"AQIDBAUG\""));  // its colours
  EXPECT_NE(data.find("\"AQIDBAUG\""), std::string::npos);
  SmallSet one;
  ASSERT_EQ(one.Read("(50,40)\n%a.kcf\n#0 one.cel *0\n#1 ONE.CEL *0\n"), 1);
  EXPECT_LT(PageHtml(s.set, "t").size(), PageHtml(one.set, "t").size() + 500);
}

// What of the FKiSS does not run is in the data for the page's note, its
// text escaped; what runs is in the data, with its sound's bytes; a 32-bit
// cel is carried too.
TEST(PageHtmlTest, TheDataCarriesTheFkissAndWhatDoesNotRun) {
  SmallSet s;
  fixtures::WriteFile(s.dir.file("ding.wav"), "RIFF");
  fixtures::WriteFile(s.dir.file("glass.cel"), CelHeader(32, 1, 1) + Bytes({1, 2, 3, 4}));
  ASSERT_EQ(s.Read("(50,40)\n%a.kcf\n#0 one.cel\n#1 glass.cel\n;@EventHandler\n"
                   ";@press(#1) map(\"one.cel\") sound(\"DING.wav\")\n;@ shell(\"<b>&\")\n"),
            1);
  const std::string data = PageData(s.set);
  EXPECT_NE(
      data.find("\"notes\":[{\"line\":7,\"command\":\"shell(\\\"\\u003cb\\u003e\\u0026\\\")\","
                "\"why\":\"fkiss_shell\"}]"),
      std::string::npos)
      << data;
  EXPECT_NE(data.find("\"objects\":{\"1\":{\"press\":[{\"do\":\"map\",\"line\":6,\"cel\":0}"),
            std::string::npos);
  EXPECT_NE(data.find("\"sounds\":[\"UklGRg==\"]"), std::string::npos);
  EXPECT_NE(
      data.find("{\"bits\":32,\"width\":1,\"height\":1,\"x\":0,\"y\":0,\"pixels\":\"AQIDBA==\"}"),
      std::string::npos);
  const std::string page = PageHtml(s.set, "t");
  EXPECT_NE(page.find("<div id=\"note\" hidden>"), std::string::npos);
  EXPECT_EQ(page.find("<b>&"), std::string::npos);
}

TEST(PageHtmlTest, TheTitleIsValidUtf8WhateverTheName) {
  SmallSet s;
  ASSERT_EQ(s.Read("%a.kcf\n#0 one.cel\n"), 1);
  const struct {
    std::string name;
    std::string title;
  } cases[] = {
      {"doll.cnf", "doll.cnf"},
      {"\xE8\xA1\xA8.cnf", "\xE8\xA1\xA8.cnf"},            // UTF-8 as it is
      {Bytes({0x95, 0x5C}) + ".cnf", "\xE8\xA1\xA8.cnf"},  // CP932 as its text
      {Bytes({0xFF, 0x41}) + ".cnf",
       "\xEF\xBF\xBD"
       "A.cnf"},  // neither
  };
  for (const auto& c : cases) {
    const std::string page = PageHtml(s.set, c.name);
    EXPECT_NE(page.find("<title>" + c.title + "</title>"), std::string::npos) << c.title;
  }
}

}  // namespace
