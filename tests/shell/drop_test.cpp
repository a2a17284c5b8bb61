// SPDX-License-Identifier: MIT
// The dropped-files batch through the scripted driver: the question and the
// pause around each run, the flags that skip them, how each list's picture
// is found (its "<" line, then the list's path as .DIB, .BMP and .PNG), the two
// messages, and what the batch leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/png_file.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;
using fixtures::Quote;

const char* const FlagNames[6] = {"bEraseFrame", "bWriteCelName", "bAddExtn",
                                  "bOffsetUse",  "bCPNDropMake",  "bDropMakeDlg"};

// The batch's boxes: the program's text, then on a second line ("\n" in the
// driver's events) the list the box is about.
const std::string Ask =
    "box owner=main buttons=yesno \"Pictrim\" \"表示されているファイルをセルにしますか？\\n";
const std::string Pause =
    "box owner=main buttons=ok \"Pictrim\" \"確認したら「OK」ボタンを押して下さい\\n";

std::string AskAbout(const std::string& list, const char* answer) {
  return Ask + list + "\" -> " + answer;
}
std::string PauseAfter(const std::string& list) {
  return Pause + list + "\" -> ok";
}
// "<" + the name the list gives, after the list.
std::string Invalid(const std::string& list, const std::string& named) {
  return "box owner=main buttons=ok \"Pictrim\" \"CPN ファイルで指定された DIB ファイルが無効です\\n" +
         list + " (<" + named + ")\" -> ok";
}
std::string Missing(const std::string& list) {
  return "box owner=main buttons=ok \"Pictrim\" \"CPN ファイルに対応する DIB ファイルがありません\\n" +
         list + "\" -> ok";
}

// A white picture of width x height with one black 8 x 8 frame at (2, 2)
// holding a grey pixel: a run cuts exactly one cel from it.
std::string FramedPicture(int width, int height) {
  std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(width, 0));
  for (int i = 2; i <= 9; i++) rows[2][i] = rows[9][i] = rows[i][2] = rows[i][9] = 1;
  rows[5][5] = 2;
  return fixtures::MakeBmp8(rows, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}});
}

// The same picture as a palette PNG.
std::string FramedPng(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0);
  for (int i = 2; i <= 9; i++)
    pixels[2 * width + i] = pixels[9 * width + i] = pixels[i * width + 2] = pixels[i * width + 9] =
        1;
  pixels[5 * width + 5] = 2;
  return fixtures::MakePng(width, height, pixels, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}},
                           {});
}

// A picture for a file of that name: a PNG for ".PNG", else a BMP.
std::string FramedPictureFor(const std::string& name) {
  const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".PNG") == 0;
  return png ? FramedPng(16, 12) : FramedPicture(16, 12);
}

// A program in a folder of its own with its profile [0]; the lists and
// pictures lie in the same folder.
struct Program {
  fixtures::TempDir dir;
  explicit Program(const std::string& flags = "110111") {
    std::string text = "[0]\nCelNameFile=\n";
    for (int i = 0; i < 6; i++) text += std::string(FlagNames[i]) + "=" + flags[i] + "\n";
    fixtures::WriteFile(dir.file("pictrim.Ini"), text);
  }
  std::string Path(const std::string& name) const { return dir.file(name); }
  void Write(const std::string& name, const std::string& bytes) const {
    fixtures::WriteFile(Path(name), bytes);
  }
  fixtures::ProgramResult Run(const std::string& lines) const {
    return fixtures::RunScript(dir.path(),
                               "exe " + Quote(Path("pictrim.exe")) + "\nstart\n" + lines);
  }
  std::string Drop(const std::vector<std::string>& names) const {
    std::string line = "drop";
    for (const std::string& name : names) {
      line += ' ';  // not " " + std::string&&, which GCC 12 warns of (-Wrestrict)
      line += Quote(Path(name));
    }
    return line + "\n";
  }
};

using fixtures::CaseName;
using fixtures::LinesStartingWith;

std::vector<std::string> Boxes(const std::string& out) {
  return LinesStartingWith(out, "box ");
}

std::string Title(const std::string& text) {
  return "title " + Quote(text);
}

// Start of the first whole line equal to `line` at or after `from`.
size_t FindLine(const std::string& out, const std::string& line, size_t from = 0) {
  for (size_t at = from; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    if (out.compare(at, end - at, line) == 0) return at;
    at = end + 1;
  }
  return std::string::npos;
}

// Three lists A, B, C, each naming its picture (of its own size), its
// palette file and one cel.
void WriteThreeSets(const Program& program) {
  const int widths[3] = {16, 20, 24};
  for (int i = 0; i < 3; i++) {
    std::string n(1, static_cast<char>('A' + i));
    program.Write(n + ".CPN", "<" + n + ".BMP\n%" + n + "\nCEL" + n + "\n");
    program.Write(n + ".BMP", FramedPicture(widths[i], 12 + i));
  }
}

// The batch's boxes and repaints in order: I the idle screen painted, P the
// picture painted, ? the question, ! the pause.
std::string BoxesAndPaints(const std::string& out) {
  std::string sequence;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    if (line == "paint idle") sequence += 'I';
    if (line == "paint picture") sequence += 'P';
    if (line.rfind(Ask, 0) == 0) sequence += '?';
    if (line.rfind(Pause, 0) == 0) sequence += '!';
    start = end + 1;
  }
  return sequence;
}

struct FlagCase {
  const char* name;
  const char* flags;
  const char* answers;
  bool cut;
  const char* perList;  // BoxesAndPaints for each list
};

class ThreeLists : public testing::TestWithParam<FlagCase> {};

// Each picture replaces the one before, in the drop's order; the flags
// decide whether each is cut, and whether the batch asks and pauses.
TEST_P(ThreeLists, ShownInOrderAndCutBySetting) {
  const FlagCase& c = GetParam();
  Program program(c.flags);
  WriteThreeSets(program);
  auto run = program.Run(std::string(c.answers) + program.Drop({"A.CPN", "B.CPN", "C.CPN"}));
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  size_t at = 0;
  for (int i = 0; i < 3; i++) {
    std::string n(1, static_cast<char>('A' + i));
    at = FindLine(run.out, Title(n + ".BMP"), at);
    ASSERT_NE(at, std::string::npos) << n << "\n" << run.out;
    EXPECT_EQ(fixtures::Exists(program.Path("CEL" + n + ".Cel")), c.cut) << n;
    EXPECT_EQ(fixtures::Exists(program.Path(n + ".Kcf")), c.cut) << n;
  }
  EXPECT_EQ(BoxesAndPaints(run.out), std::string("I") + c.perList + c.perList + c.perList)
      << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Drop, ThreeLists,
    testing::Values(FlagCase{"AskAndPause", "110111",
                             "box yes\nbox ok\nbox yes\nbox ok\nbox yes\nbox ok\n", true, "P?PP!P"},
                    FlagCase{"ShowOnly", "110101", "", false, "P"},
                    FlagCase{"CutWithoutBoxes", "110110", "", true, "PP"}),
    CaseName<FlagCase>);

// After No the picture stays shown uncut and the batch goes on; the Make
// cels command can still cut it.
TEST(Drop, AnsweringNoSkipsTheRunAndThePause) {
  Program program;
  WriteThreeSets(program);
  auto run = program.Run("box no\nbox yes\nbox ok\n" + program.Drop({"A.CPN", "B.CPN"}));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Boxes(run.out), (std::vector<std::string>{AskAbout(program.Path("A.CPN"), "no"),
                                                      AskAbout(program.Path("B.CPN"), "yes"),
                                                      PauseAfter(program.Path("B.CPN"))}))
      << run.out;
  EXPECT_EQ(BoxesAndPaints(run.out), "IP?P?PP!P") << run.out;
  EXPECT_FALSE(fixtures::Exists(program.Path("CELA.Cel")));
  EXPECT_TRUE(fixtures::Exists(program.Path("CELB.Cel")));

  auto later = program.Run("box no\n" + program.Drop({"A.CPN"}) + "menu 3\n");
  ASSERT_EQ(later.status, 0) << later.out << later.err;
  EXPECT_TRUE(fixtures::Exists(program.Path("CELA.Cel"))) << later.out;
}

// A run that fails still counts as made: the Make cels command afterwards
// does not run again.
TEST(Drop, FailedRunCountsAsMade) {
  Program program("110110");
  program.Write("SET.CPN", "<SET.BMP\n%NOFOLDER\\SET\nBODY\n");  // no such folder
  program.Write("SET.BMP", FramedPicture(16, 12));
  auto run = program.Run("box ok\n" + program.Drop({"SET.CPN"}) + "menu 3\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Boxes(run.out),
            std::vector<std::string>{"box owner=none buttons=ok \"Pictrim\" \"パレットファイルが開けません"
                                     "\\nNOFOLDER/SET.Kcf: 書き込めませんでした (No such file or "
                                     "directory)\" -> ok"})
      << run.out;
  EXPECT_TRUE(fixtures::Exists(program.Path("BODY.Cel")));
}

struct PictureCase {
  const char* name;
  const char* list;                   // the dropped file's name
  const char* text;                   // its lines
  std::vector<const char*> pictures;  // files made beside it
  const char* readOnly;               // the list or a picture made read-only, or ""
  const char* shown;                  // the title, a name beside the list or a relative one
  bool besideList;                    // `shown` is a full path in the list's folder
  bool invalidMessage;                // TEXT_DROP_PICTURE_INVALID first
};

class FindPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(FindPicture, TakesTheListsPictureOrTheOneBesideIt) {
  const PictureCase& c = GetParam();
  Program program("110101");  // shown only
  program.Write(c.list, c.text);
  for (const char* name : c.pictures) program.Write(name, FramedPictureFor(name));
  if (c.readOnly[0] != '\0') {
    ASSERT_EQ(chmod(program.Path(c.readOnly).c_str(), 0444), 0);
  }
  auto run = program.Run((c.invalidMessage ? "box ok\n" : "") + program.Drop({c.list}));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string shown = c.besideList ? program.Path(c.shown) : c.shown;
  EXPECT_NE(FindLine(run.out, Title(shown)), std::string::npos) << run.out;
  EXPECT_EQ(Boxes(run.out),
            c.invalidMessage ? std::vector<std::string>{Invalid(program.Path(c.list), "GONE.BMP")}
                             : std::vector<std::string>{})
      << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Drop, FindPicture,
    testing::Values(
        PictureCase{"NamedByTheList",
                    "SET.CPN",
                    "<DOLL.BMP\nBODY\n",
                    {"DOLL.BMP", "SET.DIB"},
                    "",
                    "DOLL.BMP",
                    false,
                    false},
        PictureCase{"LastPictureLineCounts",
                    "SET.CPN",
                    "<ONE.BMP\nBODY\n<TWO.BMP\n",
                    {"ONE.BMP", "TWO.BMP"},
                    "",
                    "TWO.BMP",
                    false,
                    false},
        PictureCase{"NoPictureLineTakesDib",
                    "SET.CPN",
                    "BODY\n",
                    {"SET.DIB", "SET.BMP"},
                    "",
                    "SET.DIB",
                    true,
                    false},
        PictureCase{
            "NoPictureLineThenBmp", "SET.CPN", "BODY\n", {"SET.BMP"}, "", "SET.BMP", true, false},
        PictureCase{"NoExtension", "SET", "BODY\n", {"SET.BMP"}, "", "SET.BMP", true, false},
        PictureCase{"MissingNamedPicture",
                    "SET.CPN",
                    "<GONE.BMP\n",
                    {"SET.BMP"},
                    "",
                    "SET.BMP",
                    true,
                    true},
        // A PNG, named by the list or found after the DIB and the BMP.
        PictureCase{"NamedPng",
                    "SET.CPN",
                    "<DOLL.PNG\nBODY\n",
                    {"DOLL.PNG", "SET.BMP"},
                    "",
                    "DOLL.PNG",
                    false,
                    false},
        PictureCase{
            "NoPictureLineThenPng", "SET.CPN", "BODY\n", {"SET.PNG"}, "", "SET.PNG", true, false},
        PictureCase{"NoPictureLineBmpBeforePng",
                    "SET.CPN",
                    "BODY\n",
                    {"SET.PNG", "SET.BMP"},
                    "",
                    "SET.BMP",
                    true,
                    false},
        // Pictures and lists are only read: one without a write bit is found.
        PictureCase{"ReadOnlyNamedPicture",
                    "SET.CPN",
                    "<DOLL.BMP\n",
                    {"DOLL.BMP", "SET.BMP"},
                    "DOLL.BMP",
                    "DOLL.BMP",
                    false,
                    false},
        PictureCase{"ReadOnlyDib",
                    "SET.CPN",
                    "BODY\n",
                    {"SET.DIB", "SET.BMP"},
                    "SET.DIB",
                    "SET.DIB",
                    true,
                    false},
        PictureCase{"ReadOnlyList",
                    "SET.CPN",
                    "<DOLL.BMP\n",
                    {"DOLL.BMP", "SET.BMP"},
                    "SET.CPN",
                    "DOLL.BMP",
                    false,
                    false}),
    CaseName<PictureCase>);

// The candidate is made from the last "." of the whole path, so a dot in a
// folder name counts when the file name has none.
TEST(Drop, DotInAFolderNameMakesTheCandidate) {
  Program program("110101");
  ASSERT_EQ(mkdir(program.Path("A.B").c_str(), 0755), 0);
  program.Write("A.B/SET", "BODY\n");
  program.Write("A.B/SET.DIB", FramedPicture(16, 12));
  program.Write("A.DIB", FramedPicture(16, 12));
  auto run = program.Run(program.Drop({"A.B/SET"}));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(FindLine(run.out, Title(program.Path("A.DIB"))), std::string::npos) << run.out;
}

// No picture for a list: the second message, and the picture shown before
// stays as it was.
TEST(Drop, NoPictureFoundKeepsThePictureShown) {
  Program program("110101");
  WriteThreeSets(program);
  program.Write("LONE.CPN", "<GONE.BMP\nBODY\n");
  program.Write("BARE.CPN", "BODY\n");
  auto run = program.Run(program.Drop({"A.CPN"}) + "shot before.bmp\nbox ok\nbox ok\nbox ok\n" +
                         program.Drop({"LONE.CPN", "BARE.CPN"}) + "shot after.bmp\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Boxes(run.out),
            (std::vector<std::string>{Invalid(program.Path("LONE.CPN"), "GONE.BMP"),
                                      Missing(program.Path("LONE.CPN")),
                                      Missing(program.Path("BARE.CPN"))}))
      << run.out;
  auto titles = LinesStartingWith(run.out, "title ");
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back(), Title("A.BMP")) << run.out;
  const std::string before = fixtures::ReadFile(program.Path("before.bmp"));
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(fixtures::ReadFile(program.Path("after.bmp")), before);
}

// A dropped picture, named .BMP or .DIB in any letter case, is shown as the
// File command shows it: no list is read, nothing is cut, CelNameFile stays.
TEST(Drop, DroppedPictureIsShownNotCut) {
  Program program("110110");  // a dropped list would be cut without a box
  program.Write("pic.bmp", FramedPicture(16, 12));
  program.Write("PIC.DiB", FramedPicture(20, 12));
  program.Write("last.Png", FramedPng(24, 12));
  auto run =
      program.Run(program.Drop({"pic.bmp", "PIC.DiB", "last.Png"}) + "dialog click 110\nmenu 4\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(Boxes(run.out).empty()) << run.out;
  const size_t first = FindLine(run.out, Title(program.Path("pic.bmp")));
  ASSERT_NE(first, std::string::npos) << run.out;
  const size_t second = FindLine(run.out, Title(program.Path("PIC.DiB")), first);
  ASSERT_NE(second, std::string::npos) << run.out;
  EXPECT_NE(FindLine(run.out, Title(program.Path("last.Png")), second), std::string::npos)
      << run.out;
  EXPECT_FALSE(fixtures::Exists(program.Path("Kiss.Kcf")));
  EXPECT_FALSE(fixtures::Exists(program.Path("pic.Kcf")));
  EXPECT_NE(run.out.find("edit=\"\" "), std::string::npos) << run.out;
}

// A list whose picture is a PNG is cut as the same picture as a BMP.
TEST(Drop, PngPictureIsCutAsItsBmp) {
  Program program("110110");
  program.Write("PNG.CPN", "<PNG.PNG\nFROMPNG\n");
  program.Write("PNG.PNG", FramedPng(16, 12));
  program.Write("BMP.CPN", "<BMP.BMP\nFROMBMP\n");
  program.Write("BMP.BMP", FramedPicture(16, 12));
  auto run = program.Run(program.Drop({"PNG.CPN", "BMP.CPN"}));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string cel = fixtures::ReadFile(program.Path("FROMPNG.Cel"));
  EXPECT_EQ(cel.substr(0, 4), "KiSS") << run.out;
  EXPECT_EQ(cel, fixtures::ReadFile(program.Path("FROMBMP.Cel")));
}

// The last dropped path stays in CelNameFile, in memory only.
TEST(Drop, SettingsDialogShowsTheLastDroppedList) {
  Program program("110101");
  WriteThreeSets(program);
  const std::string ini = fixtures::ReadFile(program.Path("pictrim.Ini"));
  auto run = program.Run(program.Drop({"A.CPN", "B.CPN"}) + "dialog click 110\nmenu 4\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(LinesStartingWith(run.out, "dialog "),
            std::vector<std::string>{"dialog \"設定\" checks=110101 edit=" +
                                     Quote(program.Path("B.CPN")) + " -> ended 0"})
      << run.out;
  EXPECT_EQ(fixtures::ReadFile(program.Path("pictrim.Ini")), ini);
}

TEST(Drop, MinimizedWindowIsRestoredBeforeTheBatch) {
  Program program("110101");
  WriteThreeSets(program);
  auto run = program.Run("minimize\n" + program.Drop({"A.CPN"}));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  size_t minimized = run.out.find("client 0 0");
  ASSERT_NE(minimized, std::string::npos) << run.out;
  size_t restored = run.out.find("\nclient ", minimized + 1);
  size_t shown = FindLine(run.out, Title("A.BMP"));
  ASSERT_NE(restored, std::string::npos) << run.out;
  ASSERT_NE(shown, std::string::npos) << run.out;
  EXPECT_LT(restored, shown) << run.out;
  // The 16-pixel picture in a window of the widest menu item's width.
  EXPECT_NE(run.out.find("client 112 12", minimized), std::string::npos) << run.out;
}

// A dropped path longer than the system opens (PATH_MAX) is refused with a
// message that shows it whole, and leaves CelNameFile as it was; a candidate
// past PATH_MAX counts as not found, even where a file of that name lies.
TEST(Drop, NamesThatDoNotFit) {
  Program program("110101");
  WriteThreeSets(program);
  // Without a ".", the path of PATH_MAX - 3 bytes gives candidates of PATH_MAX + 1.
  const std::string folder = fixtures::MakeDeepFolder(program.dir.path(), PATH_MAX - 7);
  ASSERT_FALSE(folder.empty());
  const std::string bare = folder + "/SET";
  ASSERT_EQ(bare.size(), size_t{PATH_MAX - 3});
  fixtures::WriteFile(bare, "BODY\n");
  const int place = open(folder.c_str(), O_DIRECTORY | O_RDONLY);
  ASSERT_GE(place, 0);
  const std::string picture = FramedPicture(16, 12);
  const int file = openat(place, "SET.BMP", O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(write(file, picture.data(), picture.size()), static_cast<ssize_t>(picture.size()));
  close(file);
  close(place);
  const std::string longList = folder + "/LONGER.CPN";

  auto run = program.Run(program.Drop({"A.CPN"}) + "box ok\nbox ok\ndrop " + Quote(bare) + " " +
                         Quote(longList) + "\ndialog click 110\nmenu 4\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  auto boxes = Boxes(run.out);
  ASSERT_EQ(boxes.size(), 2u) << run.out;
  EXPECT_EQ(boxes[0], Missing(bare));
  EXPECT_EQ(boxes[1],
            "box owner=main buttons=ok \"Pictrim\" \"名前が長過ぎます: " + longList + "\" -> ok");
  EXPECT_EQ(LinesStartingWith(run.out, "title ").back(), Title("A.BMP")) << run.out;
  EXPECT_NE(run.out.find("edit=" + Quote(bare) + " "), std::string::npos) << run.out;
}

// A list saved with UTF-8's byte-order mark (as many editors save it) is
// read as UTF-8: its comment stays a comment, its Japanese names are the
// names, and a name CP932 cannot hold is refused with its box but keeps its
// frame, so that the names after it keep theirs.
TEST(Drop, ListWithTheByteOrderMarkIsUtf8) {
  Program program("110110");
  std::vector<std::vector<uint8_t>> rows(12, std::vector<uint8_t>(30, 0));
  for (int left : {2, 16})
    for (int i = 0; i <= 7; i++)
      rows[2][left + i] = rows[9][left + i] = rows[2 + i][left] = rows[2 + i][left + 7] = 1;
  program.Write("pic.bmp", fixtures::MakeBmp8(rows, {{255, 255, 255}, {0, 0, 0}}));
  program.Write("set.cpn", "\xEF\xBB\xBF# 人形\n<pic.bmp\n帽子\xF0\x9F\x8E\xA9\n体\n");
  auto run = program.Run("box ok\n" + program.Drop({"set.cpn"}));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Boxes(run.out),
            (std::vector<std::string>{"box owner=none buttons=ok \"Pictrim\" "
                                      "\"この名前には使えない文字があります: 帽子\\177.Cel\" -> ok"}));
  EXPECT_TRUE(fixtures::Exists(program.Path("体.Cel")));
  EXPECT_FALSE(fixtures::Exists(program.Path("\xEF\xBB\xBF# 人形.Cel")));
  EXPECT_EQ(LinesStartingWith(run.out, "title ").back(), Title("pic.bmp"));
}

}  // namespace
