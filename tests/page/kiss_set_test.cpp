// SPDX-License-Identifier: MIT
// The KiSS set reader: configuration lines, cels and palette files from
// bytes, the set's files found only inside its folder, and a whole set read
// with what it left out.
#include "kiss/kiss_set.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "page/page.h"
#include "support/fixtures.h"
#include "support/text_lines.h"

namespace {

using fixtures::Bytes;

std::string Word(int v) {
  return Bytes({v & 0xFF, (v >> 8) & 0xFF});
}

// A KiSS/GS cel header: mark 0x20, `bits`, size and offsets.
std::string CelHeader(int bits, int w, int h, int x, int y) {
  return "KiSS" + Bytes({0x20, bits, 0, 0}) + Word(w) + Word(h) + Word(x) + Word(y) +
         std::string(16, '\0');
}

std::string PaletteHeader(int bits, int colors, int groups) {
  return "KiSS" + Bytes({0x10, bits, 0, 0}) + Word(colors) + Word(groups) + std::string(20, '\0');
}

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

TEST(StartingPointsTest, StarsAtZeroAndEveryObjectMovedIntoThePlayfield) {
  KissSet set;
  ReadConfiguration(
      "(100,50)\n#0 a.cel\n#1 b.cel\n#1 c.cel\n#2 d.cel\n"
      "$0 -20,38 * 5,5\n$1 5,-7 95,47 3,4 9,9\n",
      &set.configuration);
  // Object 1's extent: c.cel's offsets and size, 12 right and 5 down.
  set.cels.resize(4);
  set.celRead = {true, true, true, false};
  set.cels[0].width = set.cels[0].height = 4;
  set.cels[1].width = set.cels[1].height = 2;
  set.cels[2].xOffset = 10;
  set.cels[2].yOffset = 3;
  set.cels[2].width = set.cels[2].height = 2;
  set.cels[3].width = set.cels[3].height = 500;  // not read: counts for nothing
  const auto points = StartingPoints(set);
  ASSERT_EQ(points.size(), 10u);
  EXPECT_EQ(points[0], (std::vector<std::pair<int, int>>{{0, 38}, {0, 0}, {5, 5}}));
  EXPECT_EQ(points[1], (std::vector<std::pair<int, int>>{{5, 0}, {88, 45}, {3, 4}}));
  EXPECT_EQ(points[9], (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 0}}));
  KissSet none;
  ReadConfiguration("#1 a.cel\n", &none.configuration);
  EXPECT_EQ(StartingPoints(none),
            (std::vector<std::vector<std::pair<int, int>>>(10, {{0, 0}, {0, 0}})));
}

// ---- Cels and palettes ---------------------------------------------------------

struct CelCase {
  const char* name;
  std::string bytes;
  int read;
  int width, height, x, y, bits;
  std::vector<uint8_t> pixels;
};

class CelCases : public testing::TestWithParam<CelCase> {};

TEST_P(CelCases, Reads) {
  const CelCase& p = GetParam();
  KissCelImage cel;
  ASSERT_EQ(ReadCelImage(p.bytes, &cel), p.read);
  if (!p.read) return;
  EXPECT_EQ(cel.width, p.width);
  EXPECT_EQ(cel.height, p.height);
  EXPECT_EQ(cel.xOffset, p.x);
  EXPECT_EQ(cel.yOffset, p.y);
  EXPECT_EQ(cel.bits, p.bits);
  EXPECT_EQ(cel.pixels, p.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CelCases,
    testing::Values(
        CelCase{"Gs8WithOffsets",
                CelHeader(8, 2, 2, 300, 7) + Bytes({0, 1, 254, 255}),
                1,
                2,
                2,
                300,
                7,
                8,
                {0, 1, 254, 255}},
        CelCase{"Gs4OddWidthHighNibbleFirst",
                CelHeader(4, 3, 2, 0, 0) + Bytes({0x12, 0x30, 0xAB, 0xC0}),
                1,
                3,
                2,
                0,
                0,
                4,
                {1, 2, 3, 10, 11, 12}},
        CelCase{"OldForm", Word(3) + Word(1) + Bytes({0xF1, 0x20}), 1, 3, 1, 0, 0, 4, {15, 1, 2}},
        CelCase{"Gs8Short", CelHeader(8, 2, 2, 0, 0) + Bytes({1, 2, 3}), 0},
        CelCase{"OldFormShort", Word(4) + Word(4) + Bytes({1}), 0},
        CelCase{"HeaderShort", "KiSS" + Bytes({0x20, 8}), 0},
        CelCase{"PaletteMark", CelHeader(8, 1, 1, 0, 0).replace(4, 1, "\x10") + "x", 0},
        CelCase{"ThirtyTwoBits", CelHeader(32, 1, 1, 0, 0) + "xxxx", 0},
        CelCase{"ZeroWidth", CelHeader(8, 0, 5, 0, 0), 0},
        CelCase{"TooShortForAnything", Bytes({1, 0}), 0}),
    fixtures::CaseName<CelCase>);

struct PaletteCase {
  const char* name;
  std::string bytes;
  int read;
  int colors, groups;
  std::vector<uint8_t> firstColours;  // the first group's first colours, RGB
};

class PaletteCases : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteCases, Reads) {
  const PaletteCase& p = GetParam();
  KissPaletteFile palette;
  ASSERT_EQ(ReadPaletteFile(p.bytes, &palette), p.read);
  if (!p.read) return;
  EXPECT_EQ(palette.colors, p.colors);
  EXPECT_EQ(palette.groups, p.groups);
  EXPECT_EQ(palette.rgb.size(), static_cast<size_t>(p.colors * p.groups * 3));
  EXPECT_EQ(std::vector<uint8_t>(palette.rgb.begin(), palette.rgb.begin() + p.firstColours.size()),
            p.firstColours);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PaletteCases,
    testing::Values(
        PaletteCase{"Gs24TwoGroups",
                    PaletteHeader(24, 2, 2) + Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                    1,
                    2,
                    2,
                    {1, 2, 3, 4, 5, 6}},
        // Red high and blue low in the first byte, green low in the second.
        PaletteCase{"Gs12",
                    PaletteHeader(12, 2, 1) + Bytes({0xF0, 0x0A, 0x1E, 0xF3}),
                    1,
                    2,
                    1,
                    {255, 170, 0, 17, 51, 238}},
        PaletteCase{"OldTwelveBit32Bytes",
                    Bytes({0x0F, 0x00, 0x70, 0x07}) + std::string(28, '\0'),
                    1,
                    16,
                    1,
                    {0, 0, 255, 119, 119, 0}},
        PaletteCase{"OldTwelveBitGroups", std::string(32 * 3, '\0'), 1, 16, 3, {0, 0, 0}},
        PaletteCase{"OldShort", std::string(31, '\0'), 0},
        PaletteCase{"Gs24Short", PaletteHeader(24, 16, 2) + std::string(16 * 3, '\0'), 0},
        PaletteCase{"NoColours", PaletteHeader(24, 0, 1), 0},
        PaletteCase{"SixteenBits", PaletteHeader(16, 1, 1) + "xx", 0},
        PaletteCase{"CelMark", CelHeader(8, 1, 1, 0, 0) + "x", 0}),
    fixtures::CaseName<PaletteCase>);

// ---- The set's files ------------------------------------------------------------

class SetFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.file("set/Sub"));
    fixtures::WriteFile(dir.file("set/Body.CEL"), "x");
    fixtures::WriteFile(dir.file("set/Sub/Arm.cel"), "x");
    fixtures::WriteFile(dir.file("secret.cel"), "x");
    symlink("../secret.cel", dir.file("set/link.cel").c_str());
    symlink("..", dir.file("set/up").c_str());
  }
  fixtures::TempDir dir;
};

TEST_F(SetFolder, FindsByNameInsideTheFolderOnly) {
  struct Case {
    const char* name;
    bool found;
    TextId why;
    const char* file;  // relative to set/, when found
  };
  const Case cases[] = {
      {"body.cel", true, TEXT_COUNT, "Body.CEL"},
      {"BODY.cel", true, TEXT_COUNT, "Body.CEL"},
      {"sub\\ARM.CEL", true, TEXT_COUNT, "Sub/Arm.cel"},
      {"./Sub//arm.cel", true, TEXT_COUNT, "Sub/Arm.cel"},
      {"none.cel", false, TEXT_PAGE_FILE_MISSING, ""},
      {"Sub", false, TEXT_PAGE_FILE_MISSING, ""},  // a folder
      {"", false, TEXT_PAGE_FILE_OUTSIDE, ""},
      {"../secret.cel", false, TEXT_PAGE_FILE_OUTSIDE, ""},
      {"sub\\..\\..\\secret.cel", false, TEXT_PAGE_FILE_OUTSIDE, ""},
      {"/etc/passwd", false, TEXT_PAGE_FILE_OUTSIDE, ""},
      {"\\etc\\passwd", false, TEXT_PAGE_FILE_OUTSIDE, ""},
      {"C:\\body.cel", false, TEXT_PAGE_FILE_OUTSIDE, ""},
      {"link.cel", false, TEXT_PAGE_FILE_OUTSIDE, ""},
      {"up/secret.cel", false, TEXT_PAGE_FILE_OUTSIDE, ""},
  };
  const std::string folder = std::filesystem::canonical(dir.file("set")).string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string native;
    TextId why = TEXT_COUNT;
    EXPECT_EQ(FindSetFile(folder, c.name, &native, &why), c.found);
    if (c.found) {
      EXPECT_EQ(native, folder + "/" + c.file);
    } else {
      EXPECT_EQ(why, c.why);
    }
  }
}

// A set of two palette files and three cels, of which `broken` names the
// ones to spoil.
void WriteSet(const fixtures::TempDir& dir, const std::string& cnf) {
  fixtures::WriteFile(dir.file("a.kcf"), PaletteHeader(24, 2, 1) + Bytes({1, 2, 3, 4, 5, 6}));
  fixtures::WriteFile(dir.file("b.kcf"), "KiSS" + Bytes({0x10, 24}));  // damaged
  fixtures::WriteFile(dir.file("one.cel"), CelHeader(8, 1, 1, 0, 0) + Bytes({1}));
  fixtures::WriteFile(dir.file("bad.cel"), CelHeader(8, 5, 5, 0, 0));
  fixtures::WriteFile(dir.file("set.cnf"), cnf);
}

TEST(ReadKissSetTest, LeavesOutWhatDoesNotOpenAndSaysWhy) {
  fixtures::TempDir dir;
  WriteSet(dir,
           "%a.kcf\n%b.kcf\n#0 one.cel\n#1 bad.cel\n#2 gone.cel\n#3 one.cel *1\n#4 one.cel *7\n");
  KissSet set;
  std::vector<KissProblem> problems;
  ASSERT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 1);
  EXPECT_EQ(set.paletteRead, (std::vector<bool>{true, false}));
  EXPECT_EQ(set.celRead, (std::vector<bool>{true, false, false, false, false}));
  std::vector<std::pair<std::string, TextId>> said;
  for (const KissProblem& p : problems) said.push_back({p.subject, p.why});
  EXPECT_EQ(said,
            (std::vector<std::pair<std::string, TextId>>{{"b.kcf", TEXT_PAGE_PALETTE_DAMAGED},
                                                         {"bad.cel", TEXT_PAGE_CEL_DAMAGED},
                                                         {"gone.cel", TEXT_PAGE_FILE_MISSING},
                                                         {"one.cel", TEXT_PAGE_CEL_NO_PALETTE},
                                                         {"one.cel", TEXT_PAGE_CEL_NO_PALETTE}}));
}

TEST(ReadKissSetTest, NoPageWithoutAConfigurationOrAPalette) {
  struct Case {
    const char* cnf;
    TextId why;
  };
  const Case cases[] = {
      {"just text\n", TEXT_PAGE_NOT_CONFIGURATION},
      {"#0 one.cel\n", TEXT_PAGE_NO_PALETTE},
      {"%b.kcf\n#0 one.cel\n", TEXT_PAGE_NO_PALETTE},
      {"%../a.kcf\n#0 one.cel\n", TEXT_PAGE_NO_PALETTE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cnf);
    fixtures::TempDir dir;
    WriteSet(dir, c.cnf);
    KissSet set;
    std::vector<KissProblem> problems;
    EXPECT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 0);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back().why, c.why);
  }
  KissSet set;
  std::vector<KissProblem> problems;
  EXPECT_EQ(ReadKissSet("/nonexistent/set.cnf", &set, &problems), 0);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].why, TEXT_PAGE_UNREADABLE);
}

// ---- The page ---------------------------------------------------------------------

TEST(PageHtmlTest, OneCanvasOfThePlayfieldAndNothingFetched) {
  fixtures::TempDir dir;
  WriteSet(dir, "(50,40)\n%a.kcf\n#0 one.cel\n");
  KissSet set;
  std::vector<KissProblem> problems;
  ASSERT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 1);
  const std::string page = PageHtml(set, "<b>&\"@W@\"</b>");
  EXPECT_NE(page.find("<canvas id=\"playfield\" width=\"50\" height=\"40\">"), std::string::npos);
  EXPECT_NE(page.find("<title>&lt;b&gt;&amp;&quot;&#64;W&#64;&quot;&lt;/b&gt;</title>"),
            std::string::npos);
  for (const char* fetches : {"src=", "href=", "http", "fetch(", "XMLHttpRequest", "import", "@"})
    EXPECT_EQ(page.find(fetches), std::string::npos) << fetches;
  EXPECT_EQ(page.find("id=\"note\""), std::string::npos);
  // A cel file that two lines name is held once.
  WriteSet(dir, "(50,40)\n%a.kcf\n#0 one.cel\n#1 ONE.CEL\n");
  ASSERT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 1);
  const std::string twice = PageHtml(set, "t");
  EXPECT_EQ(twice.find("\"AQ==\""), twice.rfind("\"AQ==\""));
  EXPECT_NE(twice.find("\"AQ==\""), std::string::npos);
  set.configuration.extensions = true;
  EXPECT_NE(PageHtml(set, "t").find("id=\"note\""), std::string::npos);
}

}  // namespace
