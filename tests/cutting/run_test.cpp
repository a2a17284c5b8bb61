// SPDX-License-Identifier: MIT
// The conversion run in-process on the headless backend: its refusals and
// failures with their messages and what each leaves, the background swap,
// the progress titles, the limits, what the run's observer is told, the
// grid taken from the picture's own indices beside the read-back, the Make
// cels command, and the layer's live objects back where they were after
// every run.
#include "cutting/run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cel_support.h"
#include "cutting/grid.h"
#include "cutting/make_cels_command.h"
#include "cutting/names.h"
#include "cutting/observer.h"
#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/gdi.h"
#include "platform/headless/headless.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "platform/user.h"
#include "resources/texts.h"
#include "settings/store.h"
#include "support/fixtures.h"
#include "support/text_lines.h"

namespace {

using celtest::Cp932;
using celtest::ProgramPath;
using celtest::ReadCel;
using fixtures::CaseName;
using fixtures::PrintTo;

// A picture of palette indices, row 0 at the top.
struct Painting {
  int width, height;
  std::vector<uint8_t> cells;
  Painting(int w, int h, uint8_t background) : width(w), height(h), cells(w * h, background) {}
  void Dot(int x, int y, uint8_t c) { cells[static_cast<size_t>(y) * width + x] = c; }
  void Frame(int left, int top, int right, int bottom, uint8_t c) {
    for (int x = left; x <= right; ++x) Dot(x, top, c), Dot(x, bottom, c);
    for (int y = top; y <= bottom; ++y) Dot(left, y, c), Dot(right, y, c);
  }
  std::string Bmp(const std::vector<fixtures::Rgb>& colors, bool topDown = false) const {
    return fixtures::MakeBmp8(width, height, cells, colors, topDown);
  }
};

const std::vector<fixtures::Rgb> Colors16 = fixtures::DistinctColors(16);

int Paints = 0;

LRESULT TestWindowProc(HWND window, WORD message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
  ++Paints;
  return 0;
}

class RunTest : public ::testing::Test {
 public:
  void SetUp() override {
    headless::Reset();
    ResetCurrentDirectory(dir.path());
    headless::SetEventSink([this](const std::string& line) {
      if (line.rfind("title ", 0) == 0) titles.push_back(line.substr(6));
    });
    headless::SetBoxHandler([this](HWND owner, const char* text, const char* caption, UINT type) {
      // The program's text on the first line, where or why on a second.
      const std::string whole = text;
      const size_t end = whole.find('\n');
      boxes.push_back(whole.substr(0, end));
      seconds.push_back(end == std::string::npos ? "" : whole.substr(end + 1));
      EXPECT_EQ(owner, 0);
      EXPECT_STREQ(caption, "Pictrim");
      EXPECT_EQ(type, MB_OK);
      EXPECT_NE(RunUnderWay, 0);
      if (onBox) onBox();
      return IDOK;
    });
    static const WNDCLASS windowClass = {0, TestWindowProc, 0, 0, 0, 0, 0, 0, nullptr, "RunTest"};
    RegisterClass(&windowClass);
    window = CreateWindow("RunTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0);
    ShowWindow(window, SW_SHOWNORMAL);
    Settings = {};
    Settings.bEraseFrame = 1;
    Settings.bWriteCelName = 1;
    Settings.bOffsetUse = 1;
    PaletteFileName[0] = '\0';
    CelsMade = 1;
    List("one\ntwo\n");
  }

  void TearDown() override {
    ReleasePicture(&OffscreenPicture, &PicturePalette);
    DestroyWindow(window);
    SetAllocationLimit(256u << 20);
    headless::Reset();
  }

  void List(const std::string& text) {
    fixtures::WriteFile(dir.file("set.cpn"), text);
    lstrcpy(Settings.CelNameFile, ProgramPath(dir.file("set.cpn")).c_str());
  }

  // Opens the picture as the File command does, as `name` in the test folder.
  void Show(const std::string& bmp, const char* name = "pic.bmp") {
    fixtures::WriteFile(dir.file(name), bmp);
    lstrcpy(PictureFileName, name);
    ASSERT_EQ(OpenPicture(window), 1);
    ASSERT_NE(OffscreenPicture.memoryDC, 0);
  }

  int Run(const BYTE* header = PictureHeader, const RunSetup& setup = {}) {
    const LiveCounts before = GetLiveCounts();
    titles.clear();
    boxes.clear();
    int result = MakeCels(window, OffscreenPicture.memoryDC, header, PicturePalette, setup);
    EXPECT_EQ(GetLiveCounts(), before) << DescribeLiveCounts(GetLiveCounts());
    EXPECT_EQ(RunUnderWay, 0);
    return result;
  }

  // Files the run made in the test folder: all but the picture and the list.
  std::set<std::string> Written() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      std::string name = entry.path().filename().string();
      if (name != "set.cpn" && name.find(".bmp") == std::string::npos) names.insert(name);
    }
    return names;
  }

  // Entry k of a palette file written here.
  fixtures::Rgb KcfEntry(const std::string& name, int k) const {
    std::string bytes = fixtures::ReadFile(dir.file(name));
    EXPECT_GE(bytes.size(), 32u + 3 * (k + 1));
    if (bytes.size() < 32u + 3 * (k + 1)) return {0, 0, 0};
    const char* e = bytes.data() + 32 + 3 * k;
    return {static_cast<uint8_t>(e[0]), static_cast<uint8_t>(e[1]), static_cast<uint8_t>(e[2])};
  }

  fixtures::TempDir dir;
  HWND window = 0;
  std::vector<std::string> titles;
  std::vector<std::string> boxes;    // each box's first line
  std::vector<std::string> seconds;  // and its second, "" for none
  std::function<void()> onBox;
};

bool SameRgb(const fixtures::Rgb& a, const fixtures::Rgb& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// One frame with one content pixel: a picture a run cuts into one cel.
Painting OneFrame(int width, int height, uint8_t background = 0) {
  Painting p(width, height, background);
  p.Frame(2, 2, 9, 9, 3);
  p.Dot(5, 5, 4);
  return p;
}

// ---- Refusals and failures ------------------------------------------------

struct FailureCase {
  const char* name;
  std::function<void(RunTest&, BYTE* header)> arrange;
  const char* message;  // UTF-8; nullptr for none
  const char* second;   // the box's second line, UTF-8 ("LIST" for the list's path); "" for none
};

class RunFailureTest : public RunTest, public ::testing::WithParamInterface<FailureCase> {};

void PatchColors(BYTE* header, DWORD used) {
  for (int i = 0; i < 4; ++i) header[32 + i] = static_cast<BYTE>(used >> (8 * i));
}

const FailureCase FailureCases[] = {
    // The limits are tested before anything is had: no memory may be asked for.
    {"Rows601",
     [](RunTest&, BYTE* h) {
       SetHeaderSize(h, 12, 601);
       SetAllocationLimit(0);
     },
     "絵の縦か色の数が多過ぎます",
     "絵は縦 601 行、16 色です (セルにできるのは縦 600 行、256 色まで)"},
    {"TopDownRows601",
     [](RunTest&, BYTE* h) {
       SetHeaderSize(h, 12, -601);
       SetAllocationLimit(0);
     },
     "絵の縦か色の数が多過ぎます",
     "絵は縦 601 行、16 色です (セルにできるのは縦 600 行、256 色まで)"},
    {"Colors257",
     [](RunTest&, BYTE* h) {
       PatchColors(h, 257);
       SetAllocationLimit(0);
     },
     "絵の縦か色の数が多過ぎます",
     "絵は縦 30 行、257 色です (セルにできるのは縦 600 行、256 色まで)"},
    {"WidthZero", [](RunTest&, BYTE* h) { SetHeaderSize(h, 0, 12); },
     "絵の大きさか色の表が無効です", "絵の大きさが 0 × 12 ピクセルです"},
    {"WidthNegative", [](RunTest&, BYTE* h) { SetHeaderSize(h, -12, 12); },
     "絵の大きさか色の表が無効です", "絵の大きさが -12 × 12 ピクセルです"},
    {"HeightZero", [](RunTest&, BYTE* h) { SetHeaderSize(h, 12, 0); },
     "絵の大きさか色の表が無効です", "絵の大きさが 12 × 0 ピクセルです"},
    {"NoColorTable",
     [](RunTest&, BYTE* h) {
       PatchColors(h, 0);
       h[14] = 24;
     },
     "絵の大きさか色の表が無効です", "1 ピクセル 24 ビットの BMP です: 256 色以下で保存して下さい"},
    {"NoMemoryForGrid", [](RunTest&, BYTE*) { SetAllocationLimit(100); }, "メモリが不足しています",
     ""},
    {"ListMissing", [](RunTest& t, BYTE*) { std::filesystem::remove(t.dir.file("set.cpn")); },
     "セルの名前が書かれたファイルが無効です", "LIST"},
    {"ListIsAFolder",
     [](RunTest& t, BYTE*) {
       std::filesystem::remove(t.dir.file("set.cpn"));
       std::filesystem::create_directory(t.dir.file("set.cpn"));
     },
     "セルの名前が書かれたファイルが無効です", "LIST"},
};

// Nothing is written, no pixel is read (no progress title), and the list's
// folder is not made current when the run is refused before the list.
TEST_P(RunFailureTest, ShowsItsMessageAndWritesNothing) {
  Show(OneFrame(12, 30).Bmp(Colors16));
  ResetCurrentDirectory("/");
  BYTE header[44];
  std::memcpy(header, PictureHeader, sizeof header);
  GetParam().arrange(*this, header);

  EXPECT_EQ(Run(header), 0);

  EXPECT_EQ(boxes, std::vector<std::string>{Cp932(GetParam().message)});
  const std::string second = GetParam().second;
  EXPECT_EQ(seconds, std::vector<std::string>{second == "LIST" ? ProgramPath(dir.file("set.cpn"))
                                                               : Cp932(second)});
  EXPECT_TRUE(titles.empty()) << titles.front();
  EXPECT_TRUE(Written().empty());
  char current[256];
  ASSERT_TRUE(GetCurrentDirectory(current, sizeof current));
  EXPECT_STREQ(current, "\\");
}

INSTANTIATE_TEST_SUITE_P(Cases, RunFailureTest, ::testing::ValuesIn(FailureCases),
                         CaseName<FailureCase>);

TEST_F(RunTest, WithoutPictureGivesZeroAndChangesNothing) {
  GridWidth = 77;
  titles.clear();
  EXPECT_EQ(MakeCels(window, 0, PictureHeader, PicturePalette), 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(titles.empty());
  EXPECT_EQ(GridWidth, 77);
  EXPECT_TRUE(Written().empty());
}

TEST_F(RunTest, LimitsLeaveTheGridSizeSet) {
  Show(OneFrame(12, 30).Bmp(Colors16));
  BYTE header[44];
  std::memcpy(header, PictureHeader, sizeof header);
  SetHeaderSize(header, 12, -601);
  EXPECT_EQ(Run(header), 0);
  EXPECT_EQ(GridWidth, 12);
  EXPECT_EQ(GridHeight, 601);
}

// The palette file cannot be made: the cels and the marks stay, the result is
// 0, and the file of that name is left as it was.
TEST_F(RunTest, PaletteFileNotWritableKeepsTheCels) {
  List("one\n%set.kcf\n");
  fixtures::WriteFile(dir.file("set.kcf"), "old");
  chmod(dir.file("set.kcf").c_str(), 0444);
  Show(OneFrame(12, 12).Bmp(Colors16));

  EXPECT_EQ(Run(), 0);

  EXPECT_EQ(boxes, std::vector<std::string>{Cp932("パレットファイルが開けません")});
  EXPECT_EQ(Written(), (std::set<std::string>{"one.Cel", "set.kcf"}));
  EXPECT_EQ(fixtures::ReadFile(dir.file("set.kcf")), "old");
  EXPECT_EQ(GetPixel(OffscreenPicture.memoryDC, 2, 5), GetPixel(OffscreenPicture.memoryDC, 0, 0))
      << "the frame was painted over";
}

// What a run's caller writes after the palette file (pictrim-cut's
// configuration) is written while the list is still locked, and the names
// beyond the picture's frames are told in order.
TEST_F(RunTest, FinishesWhileTheListIsLockedAndTellsUnusedNames) {
  List("one\ntwo\n# a comment\nthree\n%set\n");
  Show(OneFrame(12, 12).Bmp(Colors16));
  static std::vector<std::string> unused;
  static int lockedAtTheEnd;
  static int finishedWith;
  static std::string listPath;
  unused.clear();
  lockedAtTheEnd = -1;
  finishedWith = -1;
  listPath = dir.file("set.cpn");
  RunObserver observer = {};
  observer.nameUnused = [](void*, const char* name) { unused.push_back(name); };
  observer.finishing = [](void*, int written) {
    finishedWith = written;
    const int fd = open(listPath.c_str(), O_RDONLY | O_CLOEXEC);
    lockedAtTheEnd = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
  };
  EXPECT_EQ(Run(PictureHeader, {.observer = &observer}), 1);
  EXPECT_EQ(finishedWith, 1);
  EXPECT_EQ(lockedAtTheEnd, 1) << "the list's lock was let go before the end";
  EXPECT_EQ(unused, (std::vector<std::string>{"two.Cel", "three.Cel"}));
  EXPECT_EQ(Written(), (std::set<std::string>{"one.Cel", "set.Kcf"}));
}

// A run must not be started again from inside one of its boxes.
TEST_F(RunTest, NoSecondRunWhileABoxIsOpen) {
  Painting p = OneFrame(30, 30);
  p.Dot(20, 20, 5);  // a stray dot: one box during the scan
  Show(p.Bmp(Colors16));
  int nested = -1;
  onBox = [&] {
    nested = MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette);
  };

  EXPECT_EQ(Run(), 1);

  EXPECT_EQ(nested, 0);
  EXPECT_EQ(boxes, std::vector<std::string>{Cp932("セルが小さ過ぎます")});
  EXPECT_EQ(Written(), (std::set<std::string>{"one.Cel", "Kiss.Kcf"}));
}

// ---- What a run reads and writes --------------------------------------------

// Index 0 and the background's index change places in the cels and in the
// palette file; with the background at 0 nothing moves.
class BackgroundTest : public RunTest, public ::testing::WithParamInterface<int> {};

TEST_P(BackgroundTest, ExchangesIndexZeroAndTheBackground) {
  const uint8_t background = static_cast<uint8_t>(GetParam());
  const uint8_t other = background == 0 ? 7 : 0;
  Painting p(16, 16, background);
  p.Frame(2, 2, 12, 12, 3);
  p.Dot(5, 5, other);
  p.Dot(6, 5, 4);
  Show(p.Bmp(Colors16));

  EXPECT_EQ(Run(), 1);

  celtest::Cel cel = ReadCel(dir.file("one.Cel"));
  ASSERT_TRUE(cel.valid);
  ASSERT_EQ(cel.width, 2);
  EXPECT_EQ(cel.at(0, 0), 7) << "a painted 0 becomes 7 with the swap; a 7 stays without";
  EXPECT_EQ(cel.at(1, 0), 4);
  EXPECT_TRUE(SameRgb(KcfEntry("Kiss.Kcf", 0), Colors16[background]));
  EXPECT_TRUE(SameRgb(KcfEntry("Kiss.Kcf", 7), Colors16[background == 0 ? 7 : 0]));
  EXPECT_TRUE(SameRgb(KcfEntry("Kiss.Kcf", 4), Colors16[4]));
  EXPECT_EQ(BackgroundIndex, background);
}

INSTANTIATE_TEST_SUITE_P(Index, BackgroundTest, ::testing::Values(0, 7));

// Every tenth row read shows "%s %3d/%3d"; the title is the name again after.
struct ProgressCase {
  const char* name;
  const char* file;  // the picture's name, and the title
  int rows;
  std::vector<std::string> titles;
};

std::vector<std::string> ProgressTitles(const std::string& name, int rows) {
  std::vector<std::string> titles;
  char text[100];
  for (int y = 10; y <= rows - 2; y += 10) {
    std::snprintf(text, sizeof text, "\"%s %3d/%3d\"", name.c_str(), y, rows - 1);
    titles.push_back(text);
  }
  titles.push_back("\"" + name + "\"");
  return titles;
}

class ProgressTest : public RunTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, TitlesEveryTenthRow) {
  Show(Painting(8, GetParam().rows, 0).Bmp(Colors16), "DOLL.BMP");
  lstrcpy(PictureFileName, GetParam().file);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(titles, GetParam().titles);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProgressTest,
    ::testing::Values(ProgressCase{"Rows480", "DOLL.BMP", 480, ProgressTitles("DOLL.BMP", 480)},
                      ProgressCase{"Rows11", "DOLL.BMP", 11, {"\"DOLL.BMP\""}},
                      ProgressCase{
                          "Rows12", "DOLL.BMP", 12, {"\"DOLL.BMP  10/ 11\"", "\"DOLL.BMP\""}},
                      ProgressCase{"NoName", "", 21, {"\"  10/ 20\"", "\"\""}}),
    CaseName<ProgressCase>);

// Pictures with no inner cell, and one without frames: only the palette
// file, no message, result 1.
class NoFrameTest : public RunTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(NoFrameTest, WritesOnlyThePaletteFile) {
  auto [width, height] = GetParam();
  Show(Painting(width, height, 2).Bmp(Colors16));
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Written(), std::set<std::string>{"Kiss.Kcf"});
  EXPECT_TRUE(SameRgb(KcfEntry("Kiss.Kcf", 0), Colors16[2]));
  EXPECT_EQ(BackgroundIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NoFrameTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{1, 9}, std::pair{2, 9},
                                           std::pair{9, 1}, std::pair{9, 2}, std::pair{2, 2},
                                           std::pair{40, 30}));

// 600 rows are read to the last inner row; a frame there is cut.
TEST_F(RunTest, ReadsAllOf600Rows) {
  Painting p(12, 600, 0);
  p.Frame(2, 593, 8, 598, 3);
  p.Dot(5, 597, 4);
  Show(p.Bmp(Colors16));
  EXPECT_EQ(Run(), 1);
  celtest::Cel cel = ReadCel(dir.file("one.Cel"));
  ASSERT_TRUE(cel.valid);
  EXPECT_EQ(cel.pixels, std::vector<uint8_t>{4});
}

// One frame of 14 x 18 with two dots inside: a cel of 7 x 12.
Painting FrameWithTwoDots() {
  Painting p(20, 24, 0);
  p.Frame(2, 3, 15, 20, 3);
  p.Dot(6, 7, 4);
  p.Dot(12, 18, 5);
  return p;
}

// A top-down picture is cut as its bottom-up twin is.
TEST_F(RunTest, TopDownPictureCutsLikeBottomUp) {
  const Painting p = FrameWithTwoDots();
  Show(p.Bmp(Colors16));
  ASSERT_EQ(Run(), 1);
  const std::string bottomUp = fixtures::ReadFile(dir.file("one.Cel"));
  std::filesystem::remove(dir.file("one.Cel"));
  Show(p.Bmp(Colors16, true), "top.bmp");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(GridHeight, 24);
  EXPECT_EQ(fixtures::ReadFile(dir.file("one.Cel")), bottomUp);
  EXPECT_EQ(bottomUp.size(), 32u + 7 * 12);
}

// A window's device context is read pixel by pixel as it shows the picture,
// and gives the cels the off-screen picture gives.
TEST_F(RunTest, AWindowIsReadAsItShows) {
  const std::string picture = FrameWithTwoDots().Bmp(Colors16);
  Show(picture);
  ASSERT_EQ(Run(), 1);
  const std::string fromBitmap = fixtures::ReadFile(dir.file("one.Cel"));
  std::filesystem::remove(dir.file("one.Cel"));
  Show(picture);
  HDC dc = GetDC(window);
  BitBlt(dc, 0, 0, 20, 24, OffscreenPicture.memoryDC, 0, 0, SRCCOPY);
  EXPECT_EQ(MakeCels(window, dc, PictureHeader, PicturePalette), 1);
  ReleaseDC(window, dc);
  EXPECT_EQ(fixtures::ReadFile(dir.file("one.Cel")), fromBitmap);
  EXPECT_EQ(fromBitmap.size(), 32u + 7 * 12);
}

// Two entries of one colour: the pixels of both get the index the lookup
// gives for that colour.
TEST_F(RunTest, TwoEntriesOfOneColourGiveOneIndex) {
  std::vector<fixtures::Rgb> colors = Colors16;
  colors[5] = colors[4];
  Painting p = OneFrame(12, 12);
  p.Dot(6, 5, 5);
  Show(p.Bmp(colors));
  EXPECT_EQ(Run(), 1);
  celtest::Cel cel = ReadCel(dir.file("one.Cel"));
  ASSERT_TRUE(cel.valid);
  const BYTE index = static_cast<BYTE>(
      GetNearestPaletteIndex(PicturePalette, RGB(colors[4].r, colors[4].g, colors[4].b)));
  EXPECT_EQ(cel.pixels, (std::vector<uint8_t>{index, index}));
}

// A picture of 256 colours: every pixel comes back with its own index.
TEST_F(RunTest, EveryOf256ColoursComesBack) {
  Painting p(24, 24, 0);
  p.Frame(2, 2, 20, 20, 1);
  std::vector<uint8_t> painted;
  for (int i = 0; i < 256; ++i) {
    painted.push_back(static_cast<uint8_t>((i + 1) % 256));
    p.Dot(4 + i % 16, 4 + i / 16, painted.back());
  }
  Show(p.Bmp(fixtures::DistinctColors(256)));
  EXPECT_EQ(Run(), 1);
  celtest::Cel cel = ReadCel(dir.file("one.Cel"));
  ASSERT_TRUE(cel.valid);
  EXPECT_EQ(cel.width, 16);
  EXPECT_EQ(cel.pixels, painted);
}

// The ring of the picture is never read: a frame whose top border line is
// the picture's top row is not found as a frame, only as small pieces.
TEST_F(RunTest, FrameOnTheOuterRingIsNotFound) {
  Painting p(12, 12, 0);
  p.Frame(2, 0, 9, 7, 3);
  p.Dot(5, 4, 4);
  Show(p.Bmp(Colors16));
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Written(), std::set<std::string>{"Kiss.Kcf"});
  EXPECT_FALSE(boxes.empty());
  for (const std::string& box : boxes) EXPECT_EQ(box, Cp932("セルが小さ過ぎます"));
}

// ---- What the run's observer is told -----------------------------------------

std::string Box(const GridBox& box) {
  return std::to_string(box.left) + "," + std::to_string(box.top) + "," +
         std::to_string(box.right) + "," + std::to_string(box.bottom);
}

// One file as told, on one line.
std::string Describe(const RunFile& file, int written) {
  static const char* const Kinds[] = {"cel", "twin", "palette"};
  std::string line =
      std::string(written ? "written " : "not written ") + Kinds[file.kind] + " " + file.name;
  if (file.kind == RUN_PALETTE) return line;
  const CelLayout& cel = file.cel;
  line += " frame " + Box(file.frame) + " cells " + Box(cel.cells) + " size " +
          std::to_string(cel.width) + "x" + std::to_string(cel.height) + " offset " +
          std::to_string(cel.xOffset) + "," + std::to_string(cel.yOffset);
  if (file.kind == RUN_TWIN)
    line +=
        " first frame " + Box(FirstFrame(file)) + " distance " + std::to_string(file.twinDistance);
  return line;
}

std::vector<std::string> Told;
std::vector<std::string> ToldWritten, ToldNotWritten;  // their names

void TestObserver(void*, const RunFile& file, int written) {
  Told.push_back(Describe(file, written));
  (written ? ToldWritten : ToldNotWritten).push_back(file.name);
}

// A pair of twin frames 10 columns apart: the first holds 4 at (5, 5) and 6
// at (6, 6); the twin is painted in the marker's colour at (16, 6), so the 6
// moves into it.
void PaintTwins(Painting& p) {
  p.Frame(2, 2, 9, 9, 3);
  p.Frame(12, 2, 19, 9, 3);
  p.Dot(3, 3, 5);
  p.Dot(13, 3, 5);
  p.Dot(5, 5, 4);
  p.Dot(6, 6, 6);
  p.Dot(16, 6, 5);
}

// A frame with the offset mark, holding 4 at (6, 5) and (7, 8).
void PaintMarkedFrame(Painting& p) {
  p.Frame(2, 2, 11, 11, 3);
  p.Dot(4, 3, 1);
  p.Dot(6, 5, 4);
  p.Dot(7, 8, 4);
}

void ReadOnlyFile(RunTest& t, const char* name) {
  fixtures::WriteFile(t.dir.file(name), "old");
  chmod(t.dir.file(name).c_str(), 0444);
}

struct ObserverCase {
  const char* name;
  std::string list;
  std::function<void(Painting&)> paint;  // on a 30 x 14 picture of background 0
  std::function<void(RunTest&)> arrange;
  std::vector<std::string> told;
};

const std::string LongName(76, 'x');  // 80 characters with ".Cel"

const std::string FirstOfTwins =
    "written cel one.Cel frame 2,2,9,9 cells 5,5,5,5 size 1x1 offset 0,0";
const std::string TwinCells =
    " frame 12,2,19,9 cells 16,6,16,6 size 1x1 offset 0,0 first frame 2,2,9,9 distance 10";

const ObserverCase ObserverCases[] = {
    {"PlainCel",
     "one\n",
     [](Painting& p) {
       p.Frame(2, 2, 9, 9, 3);
       p.Dot(5, 5, 4);
       p.Dot(6, 7, 4);
     },
     nullptr,
     {"written cel one.Cel frame 2,2,9,9 cells 5,5,6,7 size 2x3 offset 0,0",
      "written palette Kiss.Kcf"}},
    {"Offsets",
     "one\n",
     PaintMarkedFrame,
     nullptr,
     {"written cel one.Cel frame 2,2,11,11 cells 6,5,7,8 size 2x4 offset 4,3",
      "written palette Kiss.Kcf"}},
    {"OffsetMarkWithoutOffsets",
     "one\n",
     PaintMarkedFrame,
     [](RunTest&) { Settings.bOffsetUse = 0; },
     {"written cel one.Cel frame 2,2,11,11 cells 4,4,9,9 size 6x6 offset 0,0",
      "written palette Kiss.Kcf"}},
    {"Twin",
     "one\n",
     PaintTwins,
     nullptr,
     {FirstOfTwins, "written twin one_.Cel" + TwinCells, "written palette Kiss.Kcf"}},
    // The twin goes with its first cel: told, not written, and it takes no
    // name from the list.
    {"FailedCel",
     "one\n",
     PaintTwins,
     [](RunTest& t) { ReadOnlyFile(t, "one.Cel"); },
     {"not written cel one.Cel frame 2,2,9,9 cells 5,5,5,5 size 1x1 offset 0,0",
      "not written twin one_.Cel" + TwinCells, "written palette Kiss.Kcf"}},
    // A first cel whose twin's name would be too long: one box, the first's.
    {"FailedCelWithLongName",
     LongName + "\n",
     PaintTwins,
     [](RunTest& t) { ReadOnlyFile(t, (LongName + ".Cel").c_str()); },
     {"not written cel " + LongName + ".Cel frame 2,2,9,9 cells 5,5,5,5 size 1x1 offset 0,0",
      "not written twin " + LongName + "_.Cel" + TwinCells, "written palette Kiss.Kcf"}},
    {"FailedTwin",
     "one\n",
     PaintTwins,
     [](RunTest& t) { ReadOnlyFile(t, "one_.Cel"); },
     {FirstOfTwins, "not written twin one_.Cel" + TwinCells, "written palette Kiss.Kcf"}},
    // The twin's name would be 81 characters: it is told under that name.
    {"TwinNameTooLong",
     LongName + "\n",
     PaintTwins,
     nullptr,
     {"written cel " + LongName + ".Cel frame 2,2,9,9 cells 5,5,5,5 size 1x1 offset 0,0",
      "not written twin " + LongName + "_.Cel" + TwinCells, "written palette Kiss.Kcf"}},
    {"FailedPalette",
     "one\n%set.kcf\n",
     [](Painting& p) {
       p.Frame(2, 2, 9, 9, 3);
       p.Dot(5, 5, 4);
     },
     [](RunTest& t) { ReadOnlyFile(t, "set.kcf"); },
     {"written cel one.Cel frame 2,2,9,9 cells 5,5,5,5 size 1x1 offset 0,0",
      "not written palette set.kcf"}},
    // A stray spot met before the frame is no file and takes no name.
    {"TooSmallSpot",
     "one\ntwo\n",
     [](Painting& p) {
       p.Dot(20, 1, 4);
       p.Frame(2, 3, 9, 10, 3);
       p.Dot(5, 6, 4);
     },
     nullptr,
     {"written cel one.Cel frame 2,3,9,10 cells 5,6,5,6 size 1x1 offset 0,0",
      "written palette Kiss.Kcf"}},
};

class ObserverTest : public RunTest, public ::testing::WithParamInterface<ObserverCase> {};

// Every file the run tries is told once, in the order tried, with where it
// came from; only what was told as written is on disk.
TEST_P(ObserverTest, TellsEveryFileTheRunTries) {
  const ObserverCase& c = GetParam();
  List(c.list);
  Painting p(30, 14, 0);
  c.paint(p);
  Show(p.Bmp(Colors16));
  if (c.arrange) c.arrange(*this);
  Told.clear();
  ToldWritten.clear();
  ToldNotWritten.clear();
  const RunObserver observer = {nullptr, TestObserver, nullptr, nullptr, nullptr};

  Run(PictureHeader, {.observer = &observer});

  EXPECT_EQ(Told, c.told);
  for (const std::string& name : ToldWritten)
    EXPECT_EQ(fixtures::ReadFile(dir.file(name)).substr(0, 4), "KiSS") << name;
  for (const std::string& name : ToldNotWritten) {
    const std::string bytes = fixtures::ReadFile(dir.file(name));
    EXPECT_TRUE(bytes.empty() || bytes == "old") << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ObserverTest, ::testing::ValuesIn(ObserverCases),
                         CaseName<ObserverCase>);

// ---- The grid from the picture's own indices -------------------------------

// What one cut showed and left: its result, boxes and titles, and every
// file written, by name, with its bytes.
struct CutSeen {
  int result = -1;
  std::vector<std::string> boxes, titles;
  std::map<std::string, std::string> files;
  bool operator==(const CutSeen&) const = default;
};

struct IndexCase {
  const char* name;
  std::function<std::string()> picture;  // a BMP file
  bool kept;  // whether its rows are taken as the grid, not drawn and read back
};

class IndexGridTest : public RunTest, public ::testing::WithParamInterface<IndexCase> {
 public:
  // The picture opened and cut as the window cuts it (drawn, marked, read
  // back), or as pictrim-cut cuts it where nothing is drawn; the files it
  // wrote are read and taken away.
  CutSeen Cut(bool fromIndices, bool* kept = nullptr) {
    lstrcpy(PictureFileName, "pic.bmp");
    HGLOBAL block = 0;
    CutSeen seen;
    EXPECT_EQ(OpenPicture(window, nullptr, fromIndices ? &block : nullptr), 1);
    if (kept != nullptr) *kept = block != 0;
    seen.result = Run(PictureHeader, {.drawsMarks = !fromIndices, .indexPicture = block});
    if (block != 0) GlobalFree(block);
    seen.boxes = boxes;
    seen.titles = titles;
    for (const std::string& name : Written()) {
      seen.files[name] = fixtures::ReadFile(dir.file(name));
      std::filesystem::remove(dir.file(name));
    }
    return seen;
  }
};

// Frames, twins, a stray spot and a repeated colour on a picture of 30 x 24.
Painting MixedPainting(uint8_t background) {
  Painting p(30, 24, background);
  PaintTwins(p);
  p.Frame(3, 12, 12, 21, 3);
  p.Dot(6, 15, 8);  // colour 8 is the background's where the table repeats it
  p.Dot(7, 16, 9);
  p.Dot(25, 20, 4);
  return p;
}

std::vector<fixtures::Rgb> RepeatingColors() {
  std::vector<fixtures::Rgb> colors = Colors16;
  colors[9] = colors[4];  // two entries of one colour: the lower index
  colors[8] = colors[7];  // and the background's colour twice
  return colors;
}

// The painting (indices below 16) as a 4-bit picture of the 16 colours.
std::string FourBits(const Painting& p) {
  fixtures::DibSpec spec;
  spec.width = p.width;
  spec.height = p.height;
  spec.bitCount = 4;
  spec.clrUsed = 16;
  for (const fixtures::Rgb& c : Colors16) spec.table += fixtures::Bytes({c.b, c.g, c.r, 0});
  const int stride = (p.width + 7) / 8 * 4;
  spec.pixels.assign(static_cast<size_t>(stride) * p.height, '\0');
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      char& byte = spec.pixels[static_cast<size_t>(p.height - 1 - y) * stride + x / 2];
      byte = static_cast<char>(
          byte | (p.cells[static_cast<size_t>(y) * p.width + x] << (x % 2 == 0 ? 4 : 0)));
    }
  return fixtures::WithFileHeader(fixtures::MakeDib(spec));
}

const IndexCase IndexCases[] = {
    {"Sixteen", [] { return MixedPainting(0).Bmp(Colors16); }, true},
    {"BackgroundNotAtZero", [] { return MixedPainting(7).Bmp(Colors16); }, true},
    {"RepeatedColours", [] { return MixedPainting(7).Bmp(RepeatingColors()); }, true},
    {"RepeatedColoursBackgroundAtZero", [] { return MixedPainting(0).Bmp(RepeatingColors()); },
     true},
    {"TopDown", [] { return MixedPainting(7).Bmp(RepeatingColors(), true); }, true},
    {"Distinct256", [] { return MixedPainting(7).Bmp(fixtures::DistinctColors(256)); }, true},
    // Indices past a table of 8 colours are black, and black is nearest to 0.
    {"IndicesPastTheTable",
     [] {
       std::vector<fixtures::Rgb> colors(Colors16.begin(), Colors16.begin() + 8);
       colors[0] = {0, 0, 0};
       return MixedPainting(7).Bmp(colors);
     },
     true},
    {"WidthNotAMultipleOfFour",
     [] {
       Painting p = MixedPainting(7);
       Painting wide(31, 24, 7);
       for (int y = 0; y < 24; ++y)
         for (int x = 0; x < 30; ++x) wide.Dot(x, y, p.cells[static_cast<size_t>(y) * 30 + x]);
       return wide.Bmp(Colors16);
     },
     true},
    // Whatever else is drawn and read back, as ever.
    {"LastRowShort",
     [] {
       std::string bmp = MixedPainting(7).Bmp(Colors16);
       bmp.resize(bmp.size() - 1);
       PutLe16(&bmp[2], static_cast<uint32_t>(bmp.size()));  // the declared size, as cut
       return bmp;
     },
     false},
    {"ColorsUsed257",
     [] {
       std::string bmp = MixedPainting(7).Bmp(fixtures::DistinctColors(256));
       bmp[14 + 32] = 1, bmp[14 + 33] = 1;  // 257 entries said, 256 there
       return bmp;
     },
     false},
    {"FourBits", [] { return FourBits(MixedPainting(7)); }, false},
};

// Both ways give the same result, boxes and files, byte for byte; only the
// pictures whose rows are their indices are taken without the drawing (and
// show no progress on the way).
TEST_P(IndexGridTest, GivesWhatTheReadBackGives) {
  List("one\ntwo\n%set.kcf\n");
  fixtures::WriteFile(dir.file("pic.bmp"), GetParam().picture());
  const CutSeen readBack = Cut(false);
  bool kept = false;
  const CutSeen fromIndices = Cut(true, &kept);
  EXPECT_EQ(kept, GetParam().kept);
  if (GetParam().kept) {
    EXPECT_EQ(readBack.result, 1);
  }
  EXPECT_EQ(fromIndices.result, readBack.result);
  EXPECT_EQ(fromIndices.boxes, readBack.boxes);
  // Without its progress titles, which nobody sees: the picture's name only.
  if (kept) {
    ASSERT_FALSE(readBack.titles.empty());
    EXPECT_EQ(fromIndices.titles, std::vector<std::string>{readBack.titles.back()});
  } else {
    EXPECT_EQ(fromIndices.titles, readBack.titles);
  }
  EXPECT_EQ(fromIndices.files, readBack.files);
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexGridTest, ::testing::ValuesIn(IndexCases),
                         CaseName<IndexCase>);

// The picture taken for its indices is not drawn: the off-screen picture is
// made with the palette selected, and counts its rows as drawn.
TEST_F(RunTest, APictureTakenForItsIndicesIsNotDrawn) {
  fixtures::WriteFile(dir.file("pic.bmp"), OneFrame(12, 12, 7).Bmp(Colors16));
  lstrcpy(PictureFileName, "pic.bmp");
  HGLOBAL block = 0;
  ASSERT_EQ(OpenPicture(window, nullptr, &block), 1);
  ASSERT_NE(block, 0);
  EXPECT_NE(OffscreenPicture.memoryDC, 0);
  EXPECT_EQ(GetCurrentObject(OffscreenPicture.memoryDC, OBJ_PAL), PicturePalette);
  EXPECT_EQ(PictureRowsDrawn, 12);
  EXPECT_EQ(GetPixel(OffscreenPicture.memoryDC, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(Run(PictureHeader, {.drawsMarks = 0, .indexPicture = block}), 1);
  EXPECT_EQ(Written(), (std::set<std::string>{"one.Cel", "Kiss.Kcf"}));
  GlobalFree(block);
}

// ---- The Make cels command --------------------------------------------------

TEST_F(RunTest, CommandDoesNothingWhileCelsMadeIsSet) {
  MakeCelsCommand(window);  // right after start-up: CelsMade is set
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(Written().empty());

  Show(OneFrame(12, 12).Bmp(Colors16));
  EXPECT_EQ(CelsMade, 0);
  Paints = 0;
  MakeCelsCommand(window);
  EXPECT_EQ(CelsMade, 1);
  EXPECT_EQ(Paints, 1);
  EXPECT_EQ(Written(), (std::set<std::string>{"one.Cel", "Kiss.Kcf"}));

  std::filesystem::remove(dir.file("one.Cel"));
  titles.clear();
  MakeCelsCommand(window);  // twice: not even a repaint
  EXPECT_EQ(Paints, 1);
  EXPECT_TRUE(titles.empty());
  EXPECT_EQ(Written(), std::set<std::string>{"Kiss.Kcf"});
}

// After a run that failed at the palette file the command runs again, on the
// marked picture: frames painted over are not found again.
class AgainTest : public RunTest, public ::testing::WithParamInterface<int> {};

TEST_P(AgainTest, RunsAgainOnTheMarkedPicture) {
  Settings.bEraseFrame = static_cast<SHORT>(GetParam());
  Settings.bWriteCelName = 0;
  List("one\n%out\\set.kcf\n");
  Show(OneFrame(12, 12).Bmp(Colors16));
  MakeCelsCommand(window);
  EXPECT_EQ(CelsMade, 0);
  std::filesystem::remove(dir.file("one.Cel"));
  std::filesystem::create_directory(dir.file("out"));

  Paints = 0;
  MakeCelsCommand(window);

  EXPECT_EQ(CelsMade, 1);
  EXPECT_EQ(Paints, 1);
  EXPECT_TRUE(fixtures::Exists(dir.file("out/set.kcf")));
  EXPECT_EQ(fixtures::Exists(dir.file("one.Cel")), GetParam() == 0)
      << "a frame left visible is cut again";
}

INSTANTIATE_TEST_SUITE_P(EraseFrame, AgainTest, ::testing::Values(0, 1));

}  // namespace
