// SPDX-License-Identifier: MIT
// The frame finder: measuring, the size test, twin pairs and their split,
// clearing, names, and the marks drawn in the picture.
#include "cutting/frames.h"

#include <filesystem>
#include <functional>

#include "cel_support.h"
#include "cutting/names.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "settings/store.h"

namespace {

using celtest::Cel;
using celtest::Cp932;
using celtest::ReadCel;
using celtest::TestGrid;

// The canvas and the grids are made the same size, so a cell and its pixel share coordinates. The
// frames must fit with their neighbours: the furthest one below reaches column 42.
constexpr int Width = 60;
constexpr int Height = 44;
constexpr BYTE FrameColor = 200;
// It must stay clear of the picture values the tests draw, which run from 1 to 5, or plain picture
// cells would count as twin paint.
constexpr BYTE MarkerColor = 9;
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF RunPen = RGB(10, 20, 30);

// A picture to mark in, set up as the run leaves it: white all over, the
// run's pen and the hollow brush selected.
class Canvas {
 public:
  // Rectangle draws its outline with the pen and its inside with the brush, so both have to be
  // white for the edge pixels to come out white too. The white pen is deleted only after the run's
  // pen has replaced it in the DC, and the pen kept for the destructor is the one the DC started
  // with.
  Canvas() {
    dc = CreateCompatibleDC(0);
    bitmap_ = CreateCompatibleBitmap(dc, Width, Height);
    oldBitmap_ = SelectObject(dc, bitmap_);
    HPEN whitePen = CreatePen(PS_SOLID, 1, White);
    HGDIOBJ oldPen = SelectObject(dc, whitePen);
    oldBrush_ = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 0, 0, Width, Height);
    pen_ = CreatePen(PS_SOLID, 1, RunPen);
    SelectObject(dc, pen_);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(whitePen);
    oldPen_ = oldPen;
  }
  // A GDI object should not be deleted while it is selected, so the DC's first brush, pen and
  // bitmap go back in before the canvas's own are deleted, and the DC goes last.
  ~Canvas() {
    SelectObject(dc, oldBrush_);
    SelectObject(dc, oldPen_);
    DeleteObject(pen_);
    SelectObject(dc, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc);
  }
  // The marks of a frame as CutFrame should draw them.
  void Marks(int left, int top, int right, int bottom, const char* text) {
    // Rectangle leaves out its right and bottom edges, hence the + 1: a frame 2..12 needs 13 to
    // have its line on column 12. With the hollow brush selected, only the outline is drawn.
    if (Settings.bEraseFrame) Rectangle(dc, left, top, right + 1, bottom + 1);
    if (Settings.bWriteCelName) TextOut(dc, left, top - 14, text, lstrlen(text));
  }
  // Each comparison adds 0 or 1, so 0 means the two pictures are equal pixel for pixel.
  int DifferingPixels(const Canvas& other) const {
    int count = 0;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) count += GetPixel(dc, x, y) != GetPixel(other.dc, x, y);
    return count;
  }
  bool AllWhite() const {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        if (GetPixel(dc, x, y) != White) return false;
    return true;
  }

  // Public because the tests hand it to CutFrame as the picture to mark.
  HDC dc;

 private:
  HBITMAP bitmap_;
  HGDIOBJ oldBitmap_, oldPen_, oldBrush_;
  HPEN pen_;
};

class FramesTest : public ::testing::Test {
 protected:
  // Settings is global and keeps what the test before left in it. With both marks off here, tests
  // that don't look at the picture can pass 0 as the DC.
  void SetUp() override {
    Settings.bEraseFrame = 0;
    Settings.bWriteCelName = 0;
    Settings.bAddExtn = 1;
    Settings.bOffsetUse = 0;
  }
  void TearDown() override {
    // Opening a list makes its folder current for the whole process, so the list is closed and the
    // program's folder is set back before another test starts.
    CloseCelNameList();
    ResetCurrentDirectory(std::filesystem::current_path().string());
  }
  // The list lies in the test's own folder, which becomes current on opening; that is why CelFile
  // finds the cels there. A failed ASSERT leaves only this helper, and the calling test runs on.
  void OpenNames(const std::string& list) {
    fixtures::WriteFile(dir.file("NAMES.CPN"), list);
    lstrcpy(Settings.CelNameFile, celtest::ProgramPath(dir.file("NAMES.CPN")).c_str());
    ASSERT_EQ(OpenCelNameList(), 1);
  }
  // A frame with the offset mark: with bOffsetUse off its cel is the fixed
  // area, (right - left - 3) x (bottom - top - 3), which shows the measure.
  void MarkedFrame(int left, int top, int right, int bottom) {
    grid.Frame(left, top, right, bottom, FrameColor);
    grid.at(left + 2, top + 1) = 1;
  }
  Cel CelFile(const std::string& name) { return ReadCel(dir.file(name)); }

  fixtures::TempDir dir;
  celtest::BoxLog log;
  TestGrid grid{Width, Height};
};

// A span is one less than the number of cells: 5 means six cells, as from column 3 to column 8,
// and 0 is a single cell.
struct SizeCase {
  const char* what;
  int spanX, spanY;  // right - left, bottom - top
  bool taken;
};

TEST_F(FramesTest, SizeTestTakesSixBySixAndRefusesSmaller) {
  const SizeCase cases[] = {
      {"6 x 6", 5, 5, true},    {"5 x 6", 4, 5, false},      {"6 x 5", 5, 4, false},
      {"40 x 3", 39, 2, false}, {"stray cell", 0, 0, false},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // CutFrame is handed no grid. The checks expect it to work on this one, built last, although
    // the fixture's own grid still exists.
    TestGrid own(Width, Height);
    const int l = 3, t = 20, r = l + c.spanX, b = t + c.spanY;
    own.Frame(l, t, r, b, FrameColor);
    // One row below the place of the offset mark, so it counts as picture and not as a mark.
    own.at(l + 2, t + 2) = 7;
    own.at(r + 2, t) = FrameColor;  // beyond a gap: not part of the frame
    OpenNames("ARM\n");
    // The log lives through all the cases, and log.boxes[0] below has to be this case's box.
    log.boxes.clear();

    EXPECT_EQ(CutFrame(0, l, t), c.taken ? 1 : 0);
    // A refused frame has to be cleared as well, or a scan going on over the grid would meet its
    // remaining cells and report them again.
    EXPECT_TRUE(own.AllZero(l, t, r, b));
    EXPECT_EQ(own.at(r + 2, t), FrameColor);
    if (c.taken) {
      EXPECT_TRUE(log.boxes.empty());
      EXPECT_TRUE(CelFile("ARM.Cel").valid);
    } else {
      ASSERT_EQ(log.Texts(), std::vector<std::string>{Cp932("セルが小さ過ぎます")});
      celtest::ExpectPlainBox(log.boxes[0]);
      EXPECT_FALSE(fixtures::Exists(dir.file("ARM.Cel")));
      // No name was taken from the list.
      EXPECT_EQ(NextCelName(), 1);
      EXPECT_STREQ(CelName, "ARM.Cel");
    }
    CloseCelNameList();
    // The first case writes ARM.Cel; left in place, it would make the refused cases fail their
    // check that no such file exists.
    std::filesystem::remove(dir.file("ARM.Cel"));
  }
}

struct MeasureCase {
  const char* what;
  std::function<void(TestGrid&)> draw;  // frames from (3, 20) on
  int right, bottom;                    // as measured
  int untouchedX, untouchedY;           // a cell the cut must leave (0: none)
};

// Each case has the offset mark at (5, 21), so the cel's size gives away the measured corner:
// right 12 and bottom 28 make 12 - 3 - 3 = 6 by 28 - 20 - 3 = 5. A run along the top or left line
// ends at the first cell of another value, be it 0 or a second frame colour, while touching frames
// of one colour are measured as one.
TEST_F(FramesTest, MeasuresAlongTopAndLeftLinesOnly) {
  const MeasureCase cases[] = {
      {"top and left lines alone",
       [](TestGrid& g) {
         for (int x = 3; x <= 12; ++x) g.at(x, 20) = FrameColor;
         for (int y = 20; y <= 28; ++y) g.at(3, y) = FrameColor;
         g.at(5, 21) = 1;
       },
       12, 28, 0, 0},
      {"gap in the top line",
       [](TestGrid& g) {
         g.Frame(3, 20, 16, 28, FrameColor);
         g.at(5, 21) = 1;
         g.at(12, 20) = 0;
       },
       11, 28, 16, 24},
      {"same colour end to end",
       [](TestGrid& g) {
         g.Frame(3, 20, 10, 28, FrameColor);
         g.Frame(11, 20, 18, 28, FrameColor);
         g.at(5, 21) = 1;
       },
       18, 28, 0, 0},
      {"same colour stacked",
       [](TestGrid& g) {
         g.Frame(3, 20, 10, 28, FrameColor);
         g.Frame(3, 29, 10, 36, FrameColor);
         g.at(5, 21) = 1;
       },
       10, 36, 0, 0},
      {"two colours touching",
       [](TestGrid& g) {
         g.Frame(3, 20, 10, 28, FrameColor);
         g.Frame(11, 20, 18, 28, FrameColor + 1);
         g.at(5, 21) = 1;
       },
       10, 28, 11, 20},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGrid own(Width, Height);
    c.draw(own);
    OpenNames("ARM\n");
    ASSERT_EQ(CutFrame(0, 3, 20), 1);
    Cel cel = CelFile("ARM.Cel");
    ASSERT_TRUE(cel.valid);
    EXPECT_EQ(cel.width, c.right - 3 - 3);
    EXPECT_EQ(cel.height, c.bottom - 20 - 3);
    EXPECT_TRUE(own.AllZero(3, 20, c.right, c.bottom));
    // The cell lies just outside the measured area, on the drawn right line or on the neighbour,
    // and shows that clearing stops at the measured corner.
    if (c.untouchedX != 0) {
      EXPECT_NE(own.at(c.untouchedX, c.untouchedY), 0);
    }
    CloseCelNameList();
  }
  EXPECT_TRUE(log.boxes.empty());
}

// A twin pair: frames (2..12, 20..30) and (16..26, 20..30), both with their
// offset mark, so that each cel is its 7 x 7 fixed area.
struct TwinPair {
  // Each frame is 11 x 11 cells with columns 13 to 15 empty between them. The fixed area runs from
  // left + 2 to right - 2, here columns 4 to 10 and rows 22 to 28.
  static constexpr int t = 20, b = 30, l = 2, r = 12, tl = 16, tr = 26;
  // The two defaults make a true pair; another twinBottom or twinMarker spoils just the size or
  // just the marker.
  explicit TwinPair(TestGrid& g, int twinBottom = b, BYTE twinMarker = MarkerColor) : grid(g) {
    grid.Frame(l, t, r, b, FrameColor);
    grid.Frame(tl, t, tr, twinBottom, FrameColor);
    grid.at(l + 1, t + 1) = MarkerColor;
    grid.at(tl + 1, t + 1) = twinMarker;
    grid.at(l + 2, t + 1) = 1;
    grid.at(tl + 2, t + 1) = 1;
    // The values run from 1 to 5, so no cell is 0 and a pixel that moved away shows up as a
    // change.
    for (int y = t + 2; y <= b - 2; ++y)
      for (int x = l + 2; x <= r - 2; ++x) grid.at(x, y) = static_cast<BYTE>((x + y) % 5 + 1);
    grid.at(tl + 3, t + 3) = 3;            // the twin's own picture
    grid.at(tl + 4, t + 5) = MarkerColor;  // painted: moves over
    grid.at(tl + 6, t + 8) = MarkerColor;
    grid.at(tl + 1, t + 4) = MarkerColor;  // first inner column and row: no part
    grid.at(tl + 5, t + 1) = MarkerColor;
  }
  // The first frame's fixed area as it was drawn.
  static std::vector<uint8_t> FirstPicture() {
    // Repeats the constructor's formula, so the two must be changed together.
    std::vector<uint8_t> cells;
    for (int y = t + 2; y <= b - 2; ++y)
      for (int x = l + 2; x <= r - 2; ++x) cells.push_back(static_cast<uint8_t>((x + y) % 5 + 1));
    return cells;
  }
  // The index in a fixed area of the cell (left + dx, top + dy).
  static size_t At(int dx, int dy) { return static_cast<size_t>(dy - 2) * 7 + (dx - 2); }
  TestGrid& grid;
};

// The underscore goes in before the extension, after the last dot: A.B.Cel gives A.B_.Cel. With
// addExtn 0 the text in the picture loses the extension, but the file name keeps it.
struct TwinNameCase {
  const char* listName;
  SHORT addExtn;
  const char *first, *twin, *firstText, *twinText;
};

TEST_F(FramesTest, TwinPairIsSplitWrittenAndMarked) {
  const TwinNameCase cases[] = {
      {"ARM", 0, "ARM.Cel", "ARM_.Cel", "ARM", "ARM_"},
      {"ARM", 1, "ARM.Cel", "ARM_.Cel", "ARM.Cel", "ARM_.Cel"},
      {"A.B.Cel", 0, "A.B.Cel", "A.B_.Cel", "A.B", "A.B_"},
  };
  for (const TwinNameCase& c : cases) {
    SCOPED_TRACE(c.listName);
    TestGrid own(Width, Height);
    TwinPair pair(own);
    Settings.bEraseFrame = 1;
    Settings.bWriteCelName = 1;
    Settings.bAddExtn = c.addExtn;
    OpenNames(std::string(c.listName) + "\n");
    Canvas canvas, expected;

    // The result matches the number of cels written: 2 for a pair, 1 for a single frame or a pair
    // that loses its twin, 0 when nothing is written.
    ASSERT_EQ(CutFrame(canvas.dc, TwinPair::l, TwinPair::t), 2);
    Cel first = CelFile(c.first), twin = CelFile(c.twin);
    ASSERT_TRUE(first.valid);
    ASSERT_TRUE(twin.valid);
    std::vector<uint8_t> firstCells = pair.FirstPicture();
    std::vector<uint8_t> twinCells(49, 0);
    twinCells[TwinPair::At(3, 3)] = 3;
    // Where the twin is painted in the marker colour, the first cel's pixel moves to the twin and
    // leaves 0 behind. At (4, 5) the first picture holds (6 + 25) % 5 + 1 = 2, so the twin gets 2,
    // not 9. The value has to be copied before it is zeroed.
    for (size_t moved : {TwinPair::At(4, 5), TwinPair::At(6, 8)}) {
      twinCells[moved] = firstCells[moved];
      firstCells[moved] = 0;
    }
    EXPECT_EQ(first.pixels, firstCells);
    EXPECT_EQ(twin.pixels, twinCells);
    EXPECT_STREQ(CelName, c.twin);
    EXPECT_TRUE(own.AllZero(0, 0, Width - 1, Height - 1));

    // The first text is long enough to reach over the twin's place, so the order of these two
    // calls is part of what is compared.
    expected.Marks(TwinPair::l, TwinPair::t, TwinPair::r, TwinPair::b, c.firstText);
    expected.Marks(TwinPair::tl, TwinPair::t, TwinPair::tr, TwinPair::b, c.twinText);
    // Guards the comparison below, which two blank pictures would also pass.
    EXPECT_FALSE(expected.AllWhite());
    EXPECT_EQ(canvas.DifferingPixels(expected), 0);
    CloseCelNameList();
  }
  EXPECT_TRUE(log.boxes.empty());
}

// markerAfter tells how far the search got. It is 0 where the candidate's marker matched and was
// cleared before the size ruled the frame out; it keeps its colour where the marker differed or
// the frame was not reached.
struct NoTwinCase {
  const char* what;
  std::function<void(TestGrid&)> draw;
  int candidateX;    // the twin frame's left column
  BYTE markerAfter;  // its twin marker after the first cut
};

TEST_F(FramesTest, CandidateThatFailsLeavesTheFirstFrameWhole) {
  const NoTwinCase cases[] = {
      {"one row shorter", [](TestGrid& g) { TwinPair p(g, TwinPair::b - 1); }, TwinPair::tl, 0},
      {"one column narrower",
       [](TestGrid& g) {
         TwinPair p(g);
         for (int y = TwinPair::t; y <= TwinPair::b; ++y) g.at(TwinPair::tr, y) = 0;
         g.Frame(TwinPair::tl, TwinPair::t, TwinPair::tr - 1, TwinPair::b, FrameColor);
       },
       TwinPair::tl, 0},
      {"other marker colour", [](TestGrid& g) { TwinPair p(g, TwinPair::b, MarkerColor + 1); },
       TwinPair::tl, MarkerColor + 1},
      {"behind another frame",
       [](TestGrid& g) {
         TwinPair p(g);
         // Move the twin 16 columns right and put a smaller frame in its place.
         for (int y = TwinPair::t; y <= TwinPair::b; ++y)
           for (int x = TwinPair::tr; x >= TwinPair::tl; --x) {
             // The 11 columns move by 16, so no cell is overwritten before it is read. The smaller
             // frame put in the gap is the next one to the right, and the true twin behind it is
             // not tried.
             g.at(x + 16, y) = g.at(x, y);
             g.at(x, y) = 0;
           }
         g.Frame(TwinPair::tl, TwinPair::t, TwinPair::tl + 8, TwinPair::t + 7, FrameColor);
       },
       TwinPair::tl + 16, MarkerColor},
  };
  for (const NoTwinCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGrid own(Width, Height);
    c.draw(own);
    // Eleven cells across the candidate at the height of a painted cell, taken before the cut, to
    // show that the paint is still there afterwards. The pointer range relies on a grid row lying
    // in one piece.
    const std::vector<BYTE> twinRowBefore(&own.at(c.candidateX, TwinPair::t + 5),
                                          &own.at(c.candidateX, TwinPair::t + 5) + 11);
    OpenNames("ARM\nLEG\n");
    ASSERT_EQ(CutFrame(0, TwinPair::l, TwinPair::t), 1);
    Cel first = CelFile("ARM.Cel");
    ASSERT_TRUE(first.valid);
    EXPECT_EQ(first.pixels, TwinPair::FirstPicture()) << "the whole picture, nothing moved";
    EXPECT_FALSE(fixtures::Exists(dir.file("ARM_.Cel")));
    EXPECT_EQ(own.at(c.candidateX + 1, TwinPair::t + 1), c.markerAfter);
    EXPECT_EQ(std::vector<BYTE>(&own.at(c.candidateX, TwinPair::t + 5),
                                &own.at(c.candidateX, TwinPair::t + 5) + 11),
              twinRowBefore);
    CloseCelNameList();
    std::filesystem::remove(dir.file("ARM.Cel"));
  }
}

// The first cut clears the marker of the shorter candidate, so the second cut takes it as an
// ordinary frame with the next name from the list, and the marker colour in it is plain picture.
TEST_F(FramesTest, CandidateWithClearedMarkerIsLaterCutWithItsPaint) {
  TwinPair pair(grid, TwinPair::b - 1);
  OpenNames("ARM\nLEG\n");
  ASSERT_EQ(CutFrame(0, TwinPair::l, TwinPair::t), 1);
  ASSERT_EQ(CutFrame(0, TwinPair::tl, TwinPair::t), 1);
  Cel leg = CelFile("LEG.Cel");
  ASSERT_TRUE(leg.valid);
  // At() counts in rows of 7, so the width has to be settled before the pixel is looked up. The
  // height is 29 - 20 - 3 = 6.
  ASSERT_EQ(leg.width, 7);
  ASSERT_EQ(leg.height, 6);
  EXPECT_EQ(leg.pixels[TwinPair::At(4, 5)], MarkerColor);
  EXPECT_FALSE(fixtures::Exists(dir.file("LEG_.Cel")));
}

// The twin goes with a first cel that cannot be written: cleared, unmarked,
// with no box of its own and no name taken, so the next frame gets the next.
TEST_F(FramesTest, FirstCelNotWrittenTakesItsTwinWithIt) {
  TwinPair pair(grid);
  Settings.bEraseFrame = 1;
  Settings.bWriteCelName = 1;
  // The folder NOFOLDER does not exist, which is what makes the first write fail.
  OpenNames("NOFOLDER\\ARM\nLEG\n");
  Canvas canvas;

  EXPECT_EQ(CutFrame(canvas.dc, TwinPair::l, TwinPair::t), 0);
  EXPECT_EQ(log.Texts(),
            std::vector<std::string>{Cp932("ファイルの NOFOLDER\\ARM.Cel が書き込めません")});
  EXPECT_TRUE(canvas.AllWhite());
  EXPECT_TRUE(grid.AllZero(TwinPair::l, TwinPair::t, TwinPair::r, TwinPair::b));
  EXPECT_TRUE(grid.AllZero(TwinPair::tl, TwinPair::t, TwinPair::tr, TwinPair::b));
  EXPECT_FALSE(fixtures::Exists(dir.file("ARM_.Cel")));
  ASSERT_EQ(NextCelName(), 1);
  EXPECT_STREQ(CelName, "LEG.Cel");
}

TEST_F(FramesTest, TwinNamePastEightyCharactersIsReported) {
  const std::string base(76, 'T');  // base.Cel is 80 characters, base_.Cel 81
  TwinPair pair(grid);
  OpenNames(base + "\n");
  // Only the twin is lost: the first cel is written and counted, and both frames are cleared. The
  // message gives the first cel's name, not the longer one that failed.
  EXPECT_EQ(CutFrame(0, TwinPair::l, TwinPair::t), 1);
  EXPECT_TRUE(CelFile(base + ".Cel").valid);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{Cp932("名前が長過ぎます: ") + base + ".Cel"});
  EXPECT_TRUE(grid.AllZero(0, 0, Width - 1, Height - 1));
}

// The text starts at row 10 - 14 = -4, above the picture. At 8 columns a character, ARM.Cel fills
// columns 4 to 59, exactly up to the right edge.
TEST_F(FramesTest, NameAboveRowTenIsClipped) {
  MarkedFrame(4, 10, 20, 20);
  Settings.bWriteCelName = 1;
  OpenNames("ARM\n");
  Canvas canvas, expected;
  ASSERT_EQ(CutFrame(canvas.dc, 4, 10), 1);
  expected.Marks(4, 10, 20, 20, "ARM.Cel");
  EXPECT_EQ(canvas.DifferingPixels(expected), 0);
  // Rows 0 to 11 show the lower part of the text; nothing is drawn further down.
  bool black = false;
  for (int y = 0; y < 12; ++y)
    for (int x = 4; x < 4 + 7 * 8; ++x) black = black || GetPixel(canvas.dc, x, y) == 0;
  // Without this, the comparison above would also pass if neither picture showed any text.
  EXPECT_TRUE(black);
  for (int x = 0; x < Width; ++x) EXPECT_EQ(GetPixel(canvas.dc, x, 12), White) << x;
}

TEST_F(FramesTest, NoMarksWhenBothAreOff) {
  MarkedFrame(4, 20, 20, 30);
  OpenNames("ARM\n");
  // A real picture and not 0, so that a stray mark would be seen.
  Canvas canvas;
  ASSERT_EQ(CutFrame(canvas.dc, 4, 20), 1);
  EXPECT_TRUE(canvas.AllWhite());
}

}  // namespace
