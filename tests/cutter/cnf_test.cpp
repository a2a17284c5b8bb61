// SPDX-License-Identifier: MIT
// --cnf: the configuration of each run, read back as a viewer reads it, puts
// every cel's pixels where they were painted; its objects are the cels
// written, in order, a twin sharing its first cel's object when one point
// fits both; an existing configuration is replaced only when pictrim-cut
// wrote it for this list; a list named .cnf is not written over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cutter/cutter_support.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

using cutter_test::CutterTest;
using cutter_test::Lines;
using cutter_test::Painting;
using cutter_test::Word;
using fixtures::PrintTo;

const std::string Marker =
    "; made by pictrim-cut from set.cpn - delete this line to keep your edits";

// Frames of every kind on a background of index 2 (so the run swaps it
// with 0): a plain cel, one with the offset mark, a twin pair whose frames
// both carry the offset mark, a twin pair without, a stray dot, and a cel
// for a name with a folder.
Painting SetPicture() {
  Painting p(140, 50, 2, fixtures::DistinctColors(10));
  p.Frame(2, 2, 20, 20, 1);  // plain
  p.Fill(6, 6, 12, 12, 4);
  p.At(16, 17) = 5;
  p.Frame(24, 2, 44, 20, 1);  // marked
  p.At(26, 3) = 6;
  p.Fill(30, 9, 36, 12, 4);
  for (int left : {48, 70}) {  // twin, twin_: marker 8 and the offset mark
    p.Frame(left, 2, left + 18, 20, 7);
    p.At(left + 1, 3) = 8;
    p.At(left + 2, 3) = 6;
  }
  p.Fill(52, 6, 60, 16, 4);
  p.Fill(54, 6, 58, 9, 5);
  p.Fill(76, 6, 80, 9, 8);      // moves the first frame's colour 5 into twin_
  for (int left : {92, 114}) {  // pair, pair_: marker 8 only
    p.Frame(left, 2, left + 18, 20, 7);
    p.At(left + 1, 3) = 8;
  }
  p.Fill(96, 6, 104, 16, 4);
  p.Fill(98, 12, 102, 15, 5);
  p.Fill(120, 12, 124, 15, 8);
  p.At(60, 40) = 4;           // a stray dot
  p.Frame(2, 26, 20, 44, 1);  // parts\low
  p.Fill(8, 30, 14, 40, 9);
  return p;
}

const char* const SetList = "<set.bmp\nplain\nmarked.cel\ntwin\npair\nparts\\low\n%set\n";

struct ParsedCel {
  int object;
  std::string name;
};

// A configuration as a viewer reads it.
struct Parsed {
  std::string first;
  std::string size;
  std::string palette;
  std::vector<ParsedCel> cels;
  std::vector<std::pair<int, int>> points;  // one for each object
  bool crlf = true;
};

Parsed Parse(const std::string& text) {
  Parsed parsed;
  std::string positions;
  bool inPositions = false;
  for (std::string line : Lines(text)) {
    if (line.empty() || line.back() != '\r') parsed.crlf = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (parsed.first.empty()) {
      parsed.first = line;
    } else if (line[0] == '(') {
      parsed.size = line;
    } else if (line[0] == '%') {
      parsed.palette = line.substr(1);
    } else if (line[0] == '#') {
      std::istringstream in(line.substr(1));
      ParsedCel cel;
      std::string palette, sets;
      in >> cel.object >> cel.name >> palette >> sets;
      EXPECT_EQ(palette + " " + sets, "*0 :0") << line;
      parsed.cels.push_back(cel);
    } else if (line.rfind("$0", 0) == 0) {
      inPositions = true;
      positions += line.substr(2);
    } else if (inPositions && (line[0] == ' ' || line[0] == '\t')) {
      positions += line;
    } else {
      inPositions = false;
    }
    EXPECT_LT(line.size(), 256u) << "KiSS lines are shorter";
  }
  std::istringstream in(positions);
  for (std::string point; in >> point;) {
    const size_t comma = point.find(',');
    parsed.points.emplace_back(std::stoi(point.substr(0, comma)),
                               std::stoi(point.substr(comma + 1)));
  }
  return parsed;
}

// Each cel's pixels, drawn at its object's point plus its own offsets,
// are the picture's colours there (through the palette file).
void ExpectCelsWherePainted(const std::string& folder, const Parsed& parsed,
                            const Painting& picture) {
  const std::string kcf = fixtures::ReadFile(folder + "/" + parsed.palette);
  ASSERT_EQ(kcf.size(), 800u) << parsed.palette;
  for (const ParsedCel& c : parsed.cels) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(static_cast<size_t>(c.object), parsed.points.size());
    const std::string cel = fixtures::ReadFile(folder + "/" + c.name);
    ASSERT_GE(cel.size(), 32u);
    const int w = Word(cel, 8), h = Word(cel, 10);
    const int x0 = parsed.points[c.object].first + Word(cel, 12);
    const int y0 = parsed.points[c.object].second + Word(cel, 14);
    int drawn = 0;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const auto index = static_cast<uint8_t>(cel[32 + static_cast<size_t>(j) * w + i]);
        if (index == 0) continue;
        ++drawn;
        const fixtures::Rgb& want = picture.colors[picture.At(x0 + i, y0 + j)];
        const char* got = kcf.data() + 32 + 3 * index;
        ASSERT_EQ(std::string(got, 3),
                  std::string({static_cast<char>(want.r), static_cast<char>(want.g),
                               static_cast<char>(want.b)}))
            << "pixel " << i << "," << j << " drawn at " << x0 + i << "," << y0 + j;
      }
    EXPECT_GT(drawn, 0);
  }
}

// The cels of each object, in object order, each object's in the order
// written. The lines stand in the reverse order, the last cel written on
// top: objects counting down, each object's cels last first.
std::vector<std::vector<std::string>> Objects(const Parsed& parsed) {
  std::vector<std::vector<std::string>> objects;
  for (auto c = parsed.cels.rbegin(); c != parsed.cels.rend(); ++c) {
    if (c->object == static_cast<int>(objects.size())) objects.emplace_back();
    EXPECT_EQ(c->object + 1, static_cast<int>(objects.size()))
        << "objects counting down: " << c->name;
    objects.back().push_back(c->name);
  }
  EXPECT_EQ(objects.size(), parsed.points.size());
  return objects;
}

struct CnfCase {
  const char* name;
  std::vector<std::string> options;
  std::string list;
  std::vector<std::string> readOnly;  // files made read-only before the run
  std::vector<std::vector<std::string>> objects;
};

const std::vector<std::vector<std::string>> AllObjects = {
    {"plain.Cel"}, {"marked.cel"}, {"twin.Cel", "twin_.Cel"},
    {"pair.Cel"},  {"pair_.Cel"},  {"parts/low.Cel"}};

class CnfTest : public CutterTest, public ::testing::WithParamInterface<CnfCase> {};

TEST_P(CnfTest, ShowsEveryCelWherePainted) {
  const CnfCase& c = GetParam();
  const Painting picture = SetPicture();
  fixtures::WriteFile(set.file("set.bmp"), picture.Bmp());
  fixtures::WriteFile(set.file("set.cpn"), c.list);
  std::filesystem::create_directory(set.file("parts"));
  for (const std::string& name : c.readOnly) {
    fixtures::WriteFile(set.file(name), "not to be replaced");
    chmod(set.file(name).c_str(), 0444);
  }
  std::vector<std::string> args = c.options;
  args.insert(args.end(), {"--cnf", "set.cpn"});

  fixtures::ProgramResult r = Cut(args);

  EXPECT_EQ(Lines(r.out).back(), set.file("set.cnf")) << r.out << r.err;
  const std::string text = fixtures::ReadFile(set.file("set.cnf"));
  const Parsed parsed = Parse(text);
  EXPECT_TRUE(parsed.crlf);
  EXPECT_EQ(parsed.first, Marker);
  EXPECT_EQ(parsed.size, "(140,50)");
  EXPECT_EQ(parsed.palette, "set.Kcf");
  EXPECT_EQ(Objects(parsed), c.objects);
  ExpectCelsWherePainted(set.path(), parsed, picture);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CnfTest,
    ::testing::Values(CnfCase{"OffsetsOn", {}, SetList, {}, AllObjects},
                      // The marked cels are their frames' fixed areas: a twin still fits its
                      // first cel's point.
                      CnfCase{"OffsetsOff", {"--set", "bOffsetUse=0"}, SetList, {}, AllObjects},
                      CnfCase{"FailedCel",
                              {},
                              SetList,
                              {"marked.cel"},
                              {{"plain.Cel"},
                               {"twin.Cel", "twin_.Cel"},
                               {"pair.Cel"},
                               {"pair_.Cel"},
                               {"parts/low.Cel"}}},
                      CnfCase{"FailedTwin",
                              {},
                              SetList,
                              {"twin_.Cel"},
                              {{"plain.Cel"},
                               {"marked.cel"},
                               {"twin.Cel"},
                               {"pair.Cel"},
                               {"pair_.Cel"},
                               {"parts/low.Cel"}}},
                      // The second frame's cel replaced the first's file: only it is shown.
                      CnfCase{"NameWrittenTwice",
                              {},
                              "<set.bmp\nsame\nsame\ntwin\npair\nparts\\low\n%set\n",
                              {},
                              {{"same.Cel"},
                               {"twin.Cel", "twin_.Cel"},
                               {"pair.Cel"},
                               {"pair_.Cel"},
                               {"parts/low.Cel"}}}),
    fixtures::CaseName<CnfCase>);

// Enough cels that the position line wraps, each continuation beginning
// with a blank.
TEST_F(CutterTest, LongPositionLineWraps) {
  Painting picture(300, 40, 0, fixtures::DistinctColors(3));
  for (int left = 2; left + 8 < 300; left += 10) {
    picture.Frame(left, 2, left + 8, 10, 1);
    picture.At(left + 3, 5) = 2;
  }
  fixtures::WriteFile(set.file("set.bmp"), picture.Bmp());
  fixtures::WriteFile(set.file("set.cpn"), "<set.bmp\n");
  ASSERT_EQ(Cut({"--cnf", "set.cpn"}).status, 0);
  const std::string text = fixtures::ReadFile(set.file("set.cnf"));
  EXPECT_NE(text.find("\r\n "), std::string::npos) << text;
  const Parsed parsed = Parse(text);
  EXPECT_EQ(parsed.points.size(), 29u);
  ExpectCelsWherePainted(set.path(), parsed, picture);
}

TEST_F(CutterTest, NoConfigurationWithoutAPaletteFile) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::WriteFile(set.file("set.bmp"), SetPicture().Bmp());
  fixtures::WriteFile(set.file("set.cpn"), SetList);
  fixtures::WriteFile(set.file("set.Kcf"), "old");
  chmod(set.file("set.Kcf").c_str(), 0444);
  fixtures::ProgramResult r = Cut({"--cnf", "set.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(fixtures::Exists(set.file("set.cnf")));
  EXPECT_NE(r.err.find("pictrim-cut: " + set.file("set.cnf") + ": not written"), std::string::npos)
      << r.err;
}

// What is there already decides: nothing, or pictrim-cut's own file for this
// list, is written over; a file the builder made or edited is not.
struct ExistingCase {
  const char* name;
  const char* file;     // the existing file's name
  std::string content;  // "" for a folder
  bool replaced;
};

class ExistingTest : public CutterTest, public ::testing::WithParamInterface<ExistingCase> {};

TEST_P(ExistingTest, ReplacedOnlyWhenItsFirstLineIsTheMarker) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  const ExistingCase& c = GetParam();
  fixtures::WriteFile(set.file("set.bmp"), SetPicture().Bmp());
  fixtures::WriteFile(set.file("set.cpn"), SetList);
  std::filesystem::create_directory(set.file("parts"));
  if (c.content.empty()) {
    std::filesystem::create_directory(set.file(c.file));
  } else {
    fixtures::WriteFile(set.file(c.file), c.content);
  }

  fixtures::ProgramResult r = Cut({"--cnf", "set.cpn"});

  EXPECT_EQ(r.status, c.replaced ? 0 : 1) << r.err;
  if (c.replaced) {
    EXPECT_EQ(Parse(fixtures::ReadFile(set.file(c.file))).first, Marker);
    EXPECT_EQ(Lines(r.out).back(), set.file(c.file));
  } else {
    EXPECT_EQ(fixtures::ReadFile(set.file(c.file)), c.content);
    EXPECT_NE(r.err.find("pictrim-cut: " + set.file(c.file) + ": not "), std::string::npos)
        << r.err;
    EXPECT_EQ(Lines(r.out).back(), set.file("set.Kcf")) << "the cels are cut all the same";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExistingTest,
    ::testing::Values(
        ExistingCase{"OwnMarker", "set.cnf", Marker + "\r\n#0 old.cel *0 :0\r\n", true},
        ExistingCase{"OwnMarkerOtherSpelling", "SET.CNF", Marker + "\r\n", true},
        ExistingCase{"MarkerDeleted", "set.cnf", "(140,50)\r\n#0 plain.Cel *0 :0\r\n", false},
        ExistingCase{"MarkerEdited", "set.cnf", Marker + " (mine now)\r\n", false},
        ExistingCase{"AnotherListsMarker", "set.cnf",
                     "; made by pictrim-cut from other.cpn - delete this line to keep your "
                     "edits\r\n",
                     false},
        ExistingCase{"MarkerWithoutLineEnd", "set.cnf", Marker, true},
        // Only the marker line's bytes are read: a long first line is not ours.
        ExistingCase{"LongFirstLine", "set.cnf", Marker + std::string(3 << 20, 'x'), false},
        ExistingCase{"Folder", "set.cnf", "", false}),
    fixtures::CaseName<ExistingCase>);

// SET.CPN gives SET.cnf; a list without an extension gets one; a list
// named .cnf would be its own configuration.
TEST_F(CutterTest, ConfigurationIsNamedAsTheList) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::WriteFile(set.file("set.bmp"), SetPicture().Bmp());
  std::filesystem::create_directory(set.file("parts"));
  for (const char* list : {"SET.CPN", "SET"}) {
    SCOPED_TRACE(list);
    std::filesystem::remove(set.file("SET.cnf"));  // each list's marker names that list
    fixtures::WriteFile(set.file(list), SetList);
    fixtures::ProgramResult r = Cut({"--cnf", list});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out).back(), set.file("SET.cnf"));
    EXPECT_EQ(Parse(fixtures::ReadFile(set.file("SET.cnf"))).first,
              "; made by pictrim-cut from " + std::string(list) +
                  " - delete this line to keep your edits");
  }

  fixtures::WriteFile(set.file("own.cnf"), SetList);
  fixtures::ProgramResult r = Cut({"--cnf", "own.cnf"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(fixtures::ReadFile(set.file("own.cnf")), SetList);
  EXPECT_NE(r.err.find("pictrim-cut: " + set.file("own.cnf") + ": no configuration"),
            std::string::npos)
      << r.err;
}

// A list whose name holds line breaks: the marker shows them escaped as
// printed names are, so the configuration holds no line of the name's, and
// the next run knows its own marker and replaces the file.
TEST_F(CutterTest, MarkerHoldsTheListsNameOnOneLine) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::WriteFile(set.file("set.bmp"), SetPicture().Bmp());
  std::filesystem::create_directory(set.file("parts"));
  const std::string list = "a\n%evil.kcf\n#9 evil.cel *0 :0\n.cpn";
  const std::string configuration = "a\n%evil.kcf\n#9 evil.cel *0 :0\n.cnf";
  fixtures::WriteFile(set.file(list), SetList);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    fixtures::ProgramResult r = Cut({"--cnf", list});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = fixtures::ReadFile(set.file(configuration));
    EXPECT_EQ(Parse(text).first,
              "; made by pictrim-cut from a\\012%evil.kcf\\012#9 evil.cel *0 :0\\012.cpn - "
              "delete this line to keep your edits");
    EXPECT_EQ(text.find("evil.kcf\r"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n%evil"), std::string::npos) << text;
  }
}

}  // namespace
