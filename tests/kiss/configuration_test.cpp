// SPDX-License-Identifier: MIT
// A configuration's lines read into records, as viewers read them.
#include "kiss/configuration.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/text_lines.h"

namespace {

using fixtures::Bytes;
using fixtures::PrintTo;

// ---- Configuration ----------------------------------------------------------

TEST(ReadConfigurationTest, ReadsEachKindOfLine) {
  KissConfiguration c;
  ReadConfiguration(
      "; comment\r\n(640, 400) ; size\r\n[12\r\n%one.kcf ; first\r\n%Sub\\two.kcf\r\n"
      "#0 a.cel\r\n#1.15 b.cel *1 :0 2\r\n#2 c.cel *0 : 1  3 ;%t90\r\n#3\tD.CEL\t*1\t:5\r\n"
      "$2 10,20 * -20,38\r\n; between\r\n 5,6\t7 , 8\r\n$0 * *\rnot a line\n 9,9\n",
      &c);
  EXPECT_EQ(c.width, 640);
  EXPECT_EQ(c.height, 400);
  EXPECT_EQ(c.border, 12);
  EXPECT_EQ(c.palettes, (std::vector<std::string>{"one.kcf", "Sub\\two.kcf"}));
  ASSERT_EQ(c.cels.size(), 4u);
  EXPECT_EQ(c.cels[0].file, "a.cel");
  EXPECT_EQ(c.cels[0].sets, 0x3FFu);  // every set without ":"
  EXPECT_EQ(c.cels[1].object, 1);
  EXPECT_EQ(c.cels[1].fix, 15);
  EXPECT_EQ(c.cels[1].palette, 1);
  EXPECT_EQ(c.cels[1].sets, 0x5u);
  EXPECT_EQ(c.cels[2].sets, 0xAu);
  EXPECT_EQ(c.cels[3].file, "D.CEL");
  EXPECT_EQ(c.cels[3].sets, 0x20u);
  ASSERT_EQ(c.sets.size(), 2u);
  EXPECT_EQ(c.sets[0].group, 2);
  ASSERT_EQ(c.sets[0].points.size(), 5u);
  EXPECT_FALSE(c.sets[0].points[1].given);
  EXPECT_EQ(c.sets[0].points[2].x, -20);
  EXPECT_EQ(c.sets[0].points[4].x, 7);
  EXPECT_EQ(c.sets[0].points[4].y, 8);
  // "not a line" ends set 1's points: the blank line after it is not its.
  EXPECT_EQ(c.sets[1].points.size(), 2u);
  EXPECT_TRUE(c.extensions);  // ";%t90"
  EXPECT_EQ(c.cels[2].transparency, 90);
  EXPECT_EQ(c.cels[2].line, 8);
  EXPECT_EQ(c.cels[0].transparency, 0);
}

// Each point's bytes in the text, and where the points after the last go,
// across continuation lines, comments and CP932 in between.
TEST(ReadConfigurationTest, EachPointKnowsItsBytes) {
  const std::string text = "#0 a.cel\r\n$2 10,20 * -20 , 38 x\r\n; between\r\n \t5,6 ; " +
                           Bytes({0x95, 0x5C}) + "\r\n$0\n$ 1,2\n$3 ;\n";
  KissConfiguration c;
  ReadConfiguration(text, &c);
  ASSERT_EQ(c.sets.size(), 4u);
  std::vector<std::string> spelt;
  for (const KissPlaces::Point& p : c.sets[0].points)
    spelt.push_back(text.substr(p.at, p.end - p.at));
  EXPECT_EQ(spelt, (std::vector<std::string>{"10,20", "*", "-20 , 38", "5,6"}));
  EXPECT_EQ(text.substr(c.sets[0].tail, 3), " ; ");
  EXPECT_EQ(text.substr(c.sets[1].tail - 2, 3), "$0\n");
  EXPECT_EQ(text.substr(c.sets[2].points[0].at, 3), "1,2");
  EXPECT_EQ(text.substr(c.sets[2].tail, 1), "\n");
  EXPECT_EQ(text.substr(c.sets[3].tail), " ;\n");
}

TEST(ReadConfigurationTest, KeepsEachScriptLineWithItsNumber) {
  KissConfiguration c;
  ReadConfiguration(
      "#0 a.cel ;%t300\r\n;@EventHandler\r\n;@initialize()\r\n; plain\r\n;@ timer(1,50)\r\n", &c);
  ASSERT_EQ(c.scripts.size(), 3u);
  EXPECT_EQ(c.scripts[0].line, 2);
  EXPECT_EQ(c.scripts[0].text, "EventHandler");
  EXPECT_EQ(c.scripts[2].line, 5);
  EXPECT_EQ(c.scripts[2].text, " timer(1,50)");
  EXPECT_EQ(c.cels[0].transparency, 255);  // kept within its bounds
}

struct ConfigurationCase {
  const char* name;
  const char* text;
  int width, height;
  size_t cels, sets;
  bool extensions;
};

class ConfigurationCases : public testing::TestWithParam<ConfigurationCase> {};

TEST_P(ConfigurationCases, Reads) {
  const ConfigurationCase& p = GetParam();
  KissConfiguration c;
  ReadConfiguration(p.text, &c);
  EXPECT_EQ(c.width, p.width);
  EXPECT_EQ(c.height, p.height);
  EXPECT_EQ(c.cels.size(), p.cels);
  EXPECT_EQ(c.sets.size(), p.sets);
  EXPECT_EQ(c.extensions, p.extensions);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigurationCases,
    testing::Values(
        ConfigurationCase{"Empty", "", 448, 320, 0, 0, false},
        ConfigurationCase{"NoSizeKeepsTheDefault", "#0 a.cel\n", 448, 320, 1, 0, false},
        ConfigurationCase{"SizeWithoutHeight", "(640)\n", 448, 320, 0, 0, false},
        ConfigurationCase{"ZeroSize", "(0,200)\n", 448, 320, 0, 0, false},
        ConfigurationCase{"HugeSizeIsKeptWithinBounds", "(99999999999,5)\n", 8192, 5, 0, 0, false},
        ConfigurationCase{"CelWithoutFile", "#0\n#1 ;x.cel\n#x a.cel\n#-1 a.cel\n", 448, 320, 0, 0,
                          false},
        ConfigurationCase{"ElevenSetsKeepTen", "$0\n$0\n$0\n$0\n$0\n$0\n$0\n$0\n$0\n$0\n$0\n", 448,
                          320, 0, 10, false},
        ConfigurationCase{"FKiSS", ";@EventHandler()\n;@ initialize()\n", 448, 320, 0, 0, true},
        ConfigurationCase{"PlainCommentIsNoExtension", "; 50% done\n#0 a.cel ; ok\n", 448, 320, 1,
                          0, false}),
    fixtures::CaseName<ConfigurationCase>);

TEST(ReadConfigurationTest, CP932NamesKeepTheirSecondBytes) {
  // 0x95 0x5C ("表") holds a "\" as its second byte; 0x83 0x41 an "A".
  KissConfiguration c;
  ReadConfiguration("#0 " + Bytes({0x95, 0x5C, 0x83, 0x41}) + ".cel *0\n", &c);
  ASSERT_EQ(c.cels.size(), 1u);
  EXPECT_EQ(c.cels[0].file, Bytes({0x95, 0x5C, 0x83, 0x41}) + ".cel");
}

}  // namespace

namespace {

// A record written as text and read back is the same record: every kind of
// line, a fix, sets short of all, translucency, a place not given, places
// wrapped onto continuation lines.
TEST(ConfigurationTextTest, WrittenAndReadBackIsTheSameRecord) {
  KissConfiguration written;
  written.width = 640;
  written.height = 480;
  written.border = 7;
  written.palettes = {"a.kcf", "sub\\b.kcf"};
  written.cels = {{0, 0, "body.cel", 0, (1u << KissSetCount) - 1, 0, 0},
                  {1, 25, "\x83\x5C.cel", 1, 0x05, 128, 0},
                  {30, 0, "hat.cel", 0, 0x200, 0, 0}};
  KissPlaces places = {3, {}};
  for (int i = 0; i < 31; ++i) places.points.push_back({i != 2, i * 100, i});
  written.sets = {places};
  const std::string text = ConfigurationText(written, {"; a comment"});
  EXPECT_EQ(text.rfind("; a comment\r\n(640,480)\r\n[7\r\n%a.kcf\r\n%sub\\b.kcf\r\n"
                       "#0 body.cel *0\r\n#1.25 \x83\x5C.cel *1 :0 2 ;%t128\r\n#30 hat.cel *0 :9\r\n$3 0,0",
                       0),
            0u)
      << text;
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    EXPECT_LE(end - at, 78u);
  KissConfiguration read;
  ReadConfiguration(text, &read);
  EXPECT_EQ(read.width, 640);
  EXPECT_EQ(read.border, 7);
  EXPECT_EQ(read.palettes, written.palettes);
  ASSERT_EQ(read.cels.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.cels[i].object, written.cels[i].object);
    EXPECT_EQ(read.cels[i].fix, written.cels[i].fix);
    EXPECT_EQ(read.cels[i].file, written.cels[i].file);
    EXPECT_EQ(read.cels[i].palette, written.cels[i].palette);
    EXPECT_EQ(read.cels[i].sets, written.cels[i].sets);
    EXPECT_EQ(read.cels[i].transparency, written.cels[i].transparency);
  }
  ASSERT_EQ(read.sets.size(), 1u);
  EXPECT_EQ(read.sets[0].group, 3);
  ASSERT_EQ(read.sets[0].points.size(), 31u);
  for (int i = 0; i < 31; ++i) {
    EXPECT_EQ(read.sets[0].points[i].given, i != 2);
    if (i != 2) {
      EXPECT_EQ(read.sets[0].points[i].x, i * 100);
      EXPECT_EQ(read.sets[0].points[i].y, i);
    }
  }
}

}  // namespace
