// SPDX-License-Identifier: MIT
// pictrim-cut as a user runs it: the example set cut into exactly the files
// its list names, each cel checked against what make-example painted, the
// palette file against the picture's colour table; settings from a profile
// and from --set; the preview; the files listed when the run overwrites its
// own list; a missing or unreadable picture; usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cutter/cutter_support.h"
#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;

const std::string ExampleDir = std::string(PICTRIM_SOURCE_DIR) + "/examples/doll";
const std::string TooSmall = "Pictrim: セルが小さ過ぎます";

// The cutter's line after TooSmall: the example's stray dot, in `picture`.
std::string StrayDot(const std::string& picture) {
  return "pictrim-cut: " + picture +
         ": 300,100 (左上の角の列,行) のものは 1 × 1 ピクセルで、枠には小さ過ぎます "
         "(枠は 6 × 6 ピクセル以上)";
}

using cutter_test::Lines;
using cutter_test::Word;

// A cel as make-example describes it in expected.txt.
struct ExpectedCel {
  int width = 0, height = 0, xOffset = 0, yOffset = 0;
  std::string pixels;  // width x height bytes, rows top first
};

struct Expectations {
  std::vector<std::string> names;  // in the order of the picture's scan
  std::map<std::string, ExpectedCel> cels;
  std::map<std::string, ExpectedCel> fixed;  // with bOffsetUse off
  std::string palette;
  int background = -1;
};

Expectations ReadExpectations() {
  Expectations e;
  ExpectedCel* current = nullptr;
  for (const std::string& line : Lines(fixtures::ReadFile(ExampleDir + "/expected.txt"))) {
    std::istringstream in(line);
    std::string word, name, skip;
    in >> word;
    if (word == "picture") {
      in >> skip >> skip >> skip >> skip >> e.background;
    } else if (word == "cel" || word == "fixed") {
      in >> name;
      ExpectedCel cel;
      if (word == "cel") {
        in >> skip >> skip >> skip >> skip >> skip >> skip >> cel.width >> cel.height >> skip >>
            cel.xOffset >> cel.yOffset;
        e.names.push_back(name);
        current = &(e.cels[name] = cel);
      } else {
        in >> skip >> cel.width >> cel.height;
        current = &(e.fixed[name] = cel);
      }
    } else if (word == "row" && current != nullptr) {
      std::string hex;
      in >> hex;
      for (size_t i = 0; i + 1 < hex.size(); i += 2)
        current->pixels.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    } else if (word == "palette") {
      in >> e.palette;
    }
  }
  return e;
}

// The cel file must be exactly the header and the pixels expected.
void ExpectCel(const std::string& path, const ExpectedCel& want) {
  std::string bytes = fixtures::ReadFile(path);
  ASSERT_EQ(bytes.size(), 32u + want.pixels.size()) << path;
  EXPECT_EQ(bytes.substr(0, 8), std::string("KiSS\x20\x08\0\0", 8)) << path;
  EXPECT_EQ(Word(bytes, 8), want.width) << path;
  EXPECT_EQ(Word(bytes, 10), want.height) << path;
  EXPECT_EQ(Word(bytes, 12), want.xOffset) << path;
  EXPECT_EQ(Word(bytes, 14), want.yOffset) << path;
  EXPECT_EQ(bytes.substr(16, 16), std::string(16, '\0')) << path;
  EXPECT_TRUE(bytes.substr(32) == want.pixels) << path << ": the pixels differ";
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The example picture's colour table (blue, green, red, reserved at 54).
std::vector<Rgb> PictureColours() {
  std::string bmp = fixtures::ReadFile(ExampleDir + "/doll.bmp");
  std::vector<Rgb> colours;
  const int count = Word(bmp, 46);
  for (int i = 0; i < count; ++i) {
    const char* e = bmp.data() + 54 + 4 * i;
    colours.push_back(
        {static_cast<uint8_t>(e[2]), static_cast<uint8_t>(e[1]), static_cast<uint8_t>(e[0])});
  }
  return colours;
}

// The pixels of a 24-bit or 8-bit BMP file, rows top first.
std::vector<Rgb> BmpPixels(const std::string& bmp, int* width, int* height) {
  const int offset = Word(bmp, 10);
  *width = Word(bmp, 18);
  const int stored = static_cast<int32_t>(ReadLe32(bmp.data() + 22));
  *height = std::abs(stored);
  const int bits = Word(bmp, 28);
  const int stride = ((*width * bits / 8) + 3) & ~3;
  std::vector<Rgb> pixels;
  for (int y = 0; y < *height; ++y) {
    const int row = stored > 0 ? *height - 1 - y : y;
    for (int x = 0; x < *width; ++x) {
      const char* p = bmp.data() + offset + static_cast<size_t>(row) * stride + x * bits / 8;
      if (bits == 24) {
        pixels.push_back(
            {static_cast<uint8_t>(p[2]), static_cast<uint8_t>(p[1]), static_cast<uint8_t>(p[0])});
      } else {
        const char* e = bmp.data() + 54 + 4 * static_cast<uint8_t>(p[0]);
        pixels.push_back(
            {static_cast<uint8_t>(e[2]), static_cast<uint8_t>(e[1]), static_cast<uint8_t>(e[0])});
      }
    }
  }
  return pixels;
}

// The example set in a folder of its own, with no settings profile.
class CutToolTest : public cutter_test::CutterTest {
 protected:
  void SetUp() override {
    CutterTest::SetUp();
    for (const char* name : {"doll.bmp", "doll.cpn"})
      fixtures::WriteFile(set.file(name), fixtures::ReadFile(ExampleDir + "/" + name));
  }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(set.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  const Expectations expected = ReadExpectations();
};

TEST_F(CutToolTest, ExampleGivesExactlyThePaintedCels) {
  ASSERT_EQ(expected.names.size(), 7u);
  fixtures::ProgramResult r = Cut({"doll.cpn"});

  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, TooSmall + "\n" + StrayDot(set.file("doll.bmp")) + "\n")
      << "the stray dot, once";
  std::vector<std::string> printed;
  std::set<std::string> files = {"doll.bmp", "doll.cpn"};
  for (const std::string& name : expected.names) {
    printed.push_back(set.file(name));
    files.insert(name);
    ExpectCel(set.file(name), expected.cels.at(name));
  }
  printed.push_back(set.file(expected.palette));
  files.insert(expected.palette);
  EXPECT_EQ(Lines(r.out), printed);
  EXPECT_EQ(Files(), files);
  EXPECT_FALSE(fixtures::Exists(config.file("pictrim/Pictrim.Ini"))) << "nothing is saved";
}

// 256 entries: the picture's colours with 0 and the background exchanged,
// then black.
TEST_F(CutToolTest, PaletteFileHoldsThePictureColours) {
  ASSERT_EQ(Cut({"doll.cpn"}).status, 0);
  std::string kcf = fixtures::ReadFile(set.file(expected.palette));
  ASSERT_EQ(kcf.size(), 800u);
  EXPECT_EQ(kcf.substr(0, 12), std::string("KiSS\x10\x18\0\0\0\x01\x01\0", 12));
  EXPECT_EQ(kcf.substr(12, 20), std::string(20, '\0'));
  std::vector<Rgb> colours = PictureColours();
  ASSERT_EQ(colours.size(), 16u);
  const int b = expected.background;
  std::swap(colours[0], colours[b]);
  for (int k = 0; k < 256; ++k) {
    const char* e = kcf.data() + 32 + 3 * k;
    Rgb got = {static_cast<uint8_t>(e[0]), static_cast<uint8_t>(e[1]), static_cast<uint8_t>(e[2])};
    const Rgb want = k < 16 ? colours[k] : Rgb{0, 0, 0};
    EXPECT_EQ(got, want) << "entry " << k;
  }
}

// bOffsetUse from a profile and from --set: the hair's frame has the offset
// mark, so with it off the frame's fixed area is written.
TEST_F(CutToolTest, OffsetSettingFromProfileAndFromSet) {
  std::filesystem::create_directories(config.file("pictrim"));
  fixtures::WriteFile(config.file("pictrim/Pictrim.Ini"), "[3]\nbOffsetUse=0\n");
  const std::string ini = fixtures::ReadFile(config.file("pictrim/Pictrim.Ini"));
  const ExpectedCel& fixed = expected.fixed.at("hair.cel");

  ASSERT_EQ(Cut({"--profile", "3", "doll.cpn"}).status, 0);
  ExpectCel(set.file("hair.cel"), fixed);
  ASSERT_EQ(Cut({"--profile=3", "--set", "bOffsetUse=1", "doll.cpn"}).status, 0);
  ExpectCel(set.file("hair.cel"), expected.cels.at("hair.cel"));
  ASSERT_EQ(Cut({"--set", "boffsetuse=0", "doll.cpn"}).status, 0);
  ExpectCel(set.file("hair.cel"), fixed);
  EXPECT_EQ(fixtures::ReadFile(config.file("pictrim/Pictrim.Ini")), ini) << "nothing is saved";
}

// The preview is what the window shows: with the marks turned off it is the
// picture itself; with them on the frames are gone. The cels are the same
// whether the run marks the frames (for a preview) or not.
TEST_F(CutToolTest, PreviewShowsTheMarks) {
  int width = 0, height = 0, w = 0, h = 0;
  const std::vector<Rgb> picture =
      BmpPixels(fixtures::ReadFile(set.file("doll.bmp")), &width, &height);

  fixtures::ProgramResult r = Cut(
      {"--set", "bEraseFrame=0", "--set", "bWriteCelName=0", "--preview", "plain.bmp", "doll.cpn"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).back(), set.file("plain.bmp"));
  EXPECT_TRUE(BmpPixels(fixtures::ReadFile(set.file("plain.bmp")), &w, &h) == picture);
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height);

  ASSERT_EQ(Cut({"--preview", set.file("marked.bmp"), "doll.cpn"}).status, 0);
  const std::vector<Rgb> marked = BmpPixels(fixtures::ReadFile(set.file("marked.bmp")), &w, &h);
  ASSERT_EQ(marked.size(), picture.size());
  EXPECT_EQ(marked[109 * width + 10], marked[0]) << "the body's frame corner is painted over";
  EXPECT_FALSE(marked == picture);
  for (const std::string& name : expected.names) ExpectCel(set.file(name), expected.cels.at(name));
}

// How each list's picture is found: its last "<" line, else the list's
// path with .DIB, then .BMP.
struct PictureCase {
  const char* name;
  const char* list;     // the list's text
  const char* picture;  // where the picture is put
  std::vector<std::string> errLines;
};

class PictureLookupTest : public CutToolTest, public ::testing::WithParamInterface<PictureCase> {};

const char* const NoPicture = "Pictrim: CPN ファイルに対応する DIB ファイルがありません";
const char* const NamedInvalid = "Pictrim: CPN ファイルで指定された DIB ファイルが無効です";

TEST_P(PictureLookupTest, FindsThePicture) {
  const PictureCase& c = GetParam();
  std::filesystem::remove(set.file("doll.bmp"));
  fixtures::WriteFile(set.file("set.cpn"), c.list);
  std::filesystem::create_directories(std::filesystem::path(set.file(c.picture)).parent_path());
  fixtures::WriteFile(set.file(c.picture), fixtures::ReadFile(ExampleDir + "/doll.bmp"));

  fixtures::ProgramResult r = Cut({"set.cpn"});

  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> want = c.errLines;
  // After a "<" line's picture that does not open: which, and which was cut.
  if (!want.empty())
    want.push_back("pictrim-cut: " + set.file("set.cpn") + ": 指定の絵 " + set.file("gone.bmp") +
                   " は読み込み用に開けないので、代わりに " + set.file(c.picture) +
                   " をセルにしました");
  want.push_back(TooSmall);
  want.push_back(StrayDot(set.file(c.picture)));
  EXPECT_EQ(Lines(r.err), want);
  EXPECT_TRUE(fixtures::Exists(set.file("body.Cel")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureLookupTest,
    ::testing::Values(
        PictureCase{"Named", "body\n<pic\\doll.bmp\n", "pic/doll.bmp", {}},
        PictureCase{"BesideAsBmp", "body\n", "set.BMP", {}},
        PictureCase{"NamedMissingThenBeside", "<gone.bmp\nbody\n", "set.DIB", {NamedInvalid}}),
    [](const testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.name); });

// The program's boxes and pictrim-cut's own words in one language.
TEST_F(CutToolTest, MissingPictureIsExplained) {
  std::filesystem::remove(set.file("doll.bmp"));
  fixtures::WriteFile(set.file("set.cpn"), "<gone.bmp\nbody\n");
  const std::string list = set.file("set.cpn");
  const struct {
    const char* lang;
    std::vector<std::string> errLines;
  } cases[] = {
      {"ja_JP.UTF-8",
       {NamedInvalid, NoPicture,
        "pictrim-cut: " + list + ": 絵がありません: 指定の " + set.file("gone.bmp") + " も " +
            set.file("set.DIB") + " も " + set.file("set.BMP") + " も " + set.file("set.PNG") +
            " も読み込み用に開けません"}},
      {"en_US.UTF-8",
       {"Pictrim: The picture the CPN file names cannot be used",
        "Pictrim: There is no picture for the CPN file",
        "pictrim-cut: " + list + ": no picture: the named " + set.file("gone.bmp") + ", " +
            set.file("set.DIB") + ", " + set.file("set.BMP") + " and " + set.file("set.PNG") +
            " cannot be opened for reading"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    fixtures::ProgramResult r = Cut({"set.cpn"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err), c.errLines);
    EXPECT_EQ(Files(), (std::set<std::string>{"doll.cpn", "set.cpn"}));
  }
}

// Each message of a run is told once: the names are not read again when no
// frame took one, and reading them again tells nothing.
TEST_F(CutToolTest, EachMessageIsToldOnce) {
  const std::string longName(78, 'x');
  fixtures::WriteFile(set.file("long.cpn"), "<doll.bmp\n" + longName + "\nbody\n");
  fixtures::ProgramResult r = Cut({"long.cpn"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string tooLong = "Pictrim: 名前が長過ぎます: " + longName;
  // In the run only: looking for the picture in the list shows nothing.
  EXPECT_EQ(Lines(r.err),
            (std::vector<std::string>{tooLong, TooSmall, StrayDot(set.file("doll.bmp"))}));
  EXPECT_EQ(Lines(r.out).front(), set.file("body.Cel"));

  std::filesystem::rename(set.file("doll.bmp"), set.file("gone.bmp"));
  r = Cut({"gone.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Lines(r.err),
            (std::vector<std::string>{
                "pictrim-cut: " + set.file("gone.cpn") +
                ": セルの名前が書かれたファイルが読めません (No such file or directory)"}));
}

// A run that overwrites its own list, with a cel or with the palette file,
// lists what it wrote: the list is not read again.
struct OwnListCase {
  const char* name;
  const char* list;  // the text of own.cpn
  std::vector<std::string> printed;
};

class OwnListTest : public CutToolTest, public ::testing::WithParamInterface<OwnListCase> {};

// Two frames on a white picture, one grey pixel in each.
std::string TwoFrames() {
  std::vector<std::vector<uint8_t>> rows(14, std::vector<uint8_t>(30, 0));
  for (int left : {2, 14}) {
    for (int i = 0; i <= 7; ++i) {
      rows[2][left + i] = rows[9][left + i] = 1;
      rows[2 + i][left] = rows[2 + i][left + 7] = 1;
    }
    rows[5][left + 3] = 2;
  }
  return fixtures::MakeBmp8(rows, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}});
}

TEST_P(OwnListTest, ListsWhatTheRunWrote) {
  const OwnListCase& c = GetParam();
  fixtures::WriteFile(set.file("pic.bmp"), TwoFrames());
  fixtures::WriteFile(set.file("own.cpn"), c.list);

  fixtures::ProgramResult r = Cut({"own.cpn"});

  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<std::string> printed;
  for (const std::string& name : c.printed) {
    printed.push_back(set.file(name));
    EXPECT_EQ(fixtures::ReadFile(set.file(name)).substr(0, 4), "KiSS") << name;
  }
  EXPECT_EQ(Lines(r.out), printed);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnListTest,
                         ::testing::Values(OwnListCase{"CelNamedAsTheList",
                                                       "<pic.bmp\nown.cpn\nb\n",
                                                       {"own.cpn", "b.Cel", "Kiss.Kcf"}},
                                           OwnListCase{"PaletteNamedAsTheList",
                                                       "<pic.bmp\na\nb\n%own.cpn\n",
                                                       {"a.Cel", "b.Cel", "own.cpn"}}),
                         fixtures::CaseName<OwnListCase>);

// An unreadable picture fails its list only: the next list is still cut.
TEST_F(CutToolTest, UnreadablePictureFailsItsListOnly) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::WriteFile(set.file("bad.cpn"), "<bad.bmp\nbody\n");
  fixtures::WriteFile(set.file("bad.bmp"), "BM not a picture");
  fixtures::ProgramResult r = Cut({"bad.cpn", "doll.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("pictrim-cut: " + set.file("bad.bmp") + ": not a picture that can be cut"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Lines(r.out).size(), 8u) << r.out;
  EXPECT_TRUE(fixtures::Exists(set.file("doll.kcf")));
}

// Why a picture cannot be cut, as its opening found it.
struct UnreadableCase {
  const char* name;
  std::string bytes;
  const char* why;
};

class UnreadableTest : public CutToolTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableTest, SaysWhy) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::WriteFile(set.file("bad.cpn"), "<bad.bmp\nbody\n");
  fixtures::WriteFile(set.file("bad.bmp"), GetParam().bytes);
  fixtures::ProgramResult r = Cut({"bad.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "pictrim-cut: " + set.file("bad.bmp") +
                       ": not a picture that can be cut: " + GetParam().why + "\n");
}

const std::string SmallDib =
    fixtures::MakeBmp8({{0, 1}, {1, 0}}, {{0, 0, 0}, {255, 255, 255}}).substr(14);

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableTest,
    ::testing::Values(UnreadableCase{"ShortFileHeader", "BM", "its file header is too short"},
                      UnreadableCase{"DeclaredBelow58", fixtures::WithFileHeader(SmallDib, 57),
                                     "its header gives a size below 58 bytes"},
                      UnreadableCase{"ShorterThanDeclared",
                                     fixtures::WithFileHeader(SmallDib, 1000),
                                     "it is shorter than its header says"}),
    fixtures::CaseName<UnreadableCase>);

// Usage errors: status 2, the usage line, nothing cut.
class UsageTest : public CutToolTest,
                  public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(UsageTest, RefusesWithUsage) {
  fixtures::ProgramResult r = Cut(GetParam());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("pictrim-cut: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("Usage: pictrim-cut"), std::string::npos) << r.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"doll.bmp", "doll.cpn"}));
}

// pictrim-cut's own words follow the interface's language as the boxes'
// texts do.
TEST_F(CutToolTest, UsageErrorsSpeakTheInterfaceLanguage) {
  const struct {
    fixtures::LocaleVariables locale;
    const char* first;  // the first line on standard error
  } cases[] = {
      {{"ja_JP.UTF-8"}, "pictrim-cut: 知らないオプションです: --frobnicate"},
      {{"C.UTF-8"}, "pictrim-cut: unknown option: --frobnicate"},
      {{"ja_JP.UTF-8", nullptr, "C"}, "pictrim-cut: unknown option: --frobnicate"},
      {{"en_US.UTF-8", "ja"}, "pictrim-cut: 知らないオプションです: --frobnicate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    fixtures::ScopedLocale locale(c.locale);
    fixtures::ProgramResult r = Cut({"--frobnicate", "doll.cpn"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err).front(), c.first);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageTest,
    ::testing::Values(std::vector<std::string>{},
                      std::vector<std::string>{"--frobnicate", "doll.cpn"},
                      std::vector<std::string>{"--set", "bCPNDropMake=1", "doll.cpn"},
                      std::vector<std::string>{"--set", "bEraseFrame=on", "doll.cpn"},
                      std::vector<std::string>{"--set", "bEraseFrame", "doll.cpn"},
                      std::vector<std::string>{"--profile", "abc", "doll.cpn"},
                      std::vector<std::string>{"doll.cpn", "--profile"},
                      std::vector<std::string>{"--preview", "", "doll.cpn"},
                      std::vector<std::string>{"--list-encoding", "latin1", "doll.cpn"}));

TEST_F(CutToolTest, HelpAndVersion) {
  fixtures::ProgramResult help = Cut({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: pictrim-cut", 0), 0u) << help.out;
  // Every option's text, and every line that goes on with it, starts in one
  // column; no line is longer than 80.
  std::set<size_t> columns;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.rfind("  -", 0) == 0) columns.insert(line.find_first_not_of(' ', line.find("  ", 2)));
    if (line.rfind("      ", 0) == 0 && !columns.empty())
      columns.insert(line.find_first_not_of(' '));
  }
  EXPECT_EQ(columns.size(), 1u) << help.out;
  fixtures::ProgramResult version = Cut({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("pictrim-cut ", 0), 0u) << version.out;
  EXPECT_EQ(Files(), (std::set<std::string>{"doll.bmp", "doll.cpn"}));
}

}  // namespace
