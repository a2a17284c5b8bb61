// SPDX-License-Identifier: MIT
// StretchDIBits: every DIB layout drawn to known pixels, and headers, masks,
// runs and sizes that lie, none of which may draw outside what the block
// holds. GetDIBits: a bitmap's scan lines read back either way up, and what
// it refuses; GetCurrentObject.
#include <climits>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "gdi_support.h"
#include "platform/bytes.h"
#include "platform/testing.h"
#include "support/fixtures.h"
#include "support/text_lines.h"

namespace {

using fixtures::Bytes;
using fixtures::DibSpec;
using fixtures::Le32;
using fixtures::MakeDib;
using fixtures::PrintTo;
using gdi_test::Canvas;
using gdi_test::DrawDib;
using gdi_test::LiveCountsGuard;
using gdi_test::Untouched;
using gdi_test::Word;

// Colour table entries (blue, green, red, reserved) for the words below.
const std::string Table =
    Bytes({0x30, 0x20, 0x10, 0,    0x60, 0x50, 0x40, 0, 0x90, 0x80, 0x70, 0, 0xC0, 0xB0,
           0xA0, 0,    0xF0, 0xE0, 0xD0, 0,    1,    2, 3,    0,    4,    5, 6,    0});
const uint32_t C0 = Word(0x10, 0x20, 0x30), C1 = Word(0x40, 0x50, 0x60),
               C2 = Word(0x70, 0x80, 0x90), C3 = Word(0xA0, 0xB0, 0xC0),
               C4 = Word(0xD0, 0xE0, 0xF0), C5 = Word(3, 2, 1), C6 = Word(6, 5, 4);
const uint32_t Black = Word(0, 0, 0), White = Word(255, 255, 255), Red = Word(255, 0, 0),
               Green = Word(0, 255, 0), Blue = Word(0, 0, 255);

DibSpec Spec(int width, int height, int bits, uint32_t compression, std::string table,
             std::string pixels, uint32_t clrUsed = 0) {
  DibSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bitCount = static_cast<uint16_t>(bits);
  spec.compression = compression;
  spec.clrUsed = clrUsed;
  spec.table = std::move(table);
  spec.pixels = std::move(pixels);
  return spec;
}

// A 108-byte header whose bit-field masks sit in the header itself.
std::string WithHeaderMasks(DibSpec spec, uint32_t r, uint32_t g, uint32_t b) {
  spec.headerSize = 108;
  std::string dib = MakeDib(spec);
  return dib.replace(40, 12, Le32(r) + Le32(g) + Le32(b));
}

struct LayoutCase {
  const char* name;
  std::string dib;
  size_t bitsOffset;
  int width, height;
  std::vector<uint32_t> expected;  // rows top first
};

std::vector<LayoutCase> LayoutCases() {
  const std::string pad2 = Bytes({0, 0});
  return {
      {"1 bit",
       MakeDib(Spec(2, 2, 1, BI_RGB, Table.substr(0, 8), Bytes({0x80, 0, 0, 0, 0x40, 0, 0, 0}))),
       48,
       2,
       2,
       {C0, C1, C1, C0}},
      {"4 bits",
       MakeDib(Spec(3, 2, 4, BI_RGB, Table, Bytes({0x45, 0x60, 0, 0, 0x12, 0x30, 0, 0}), 7)),
       68,
       3,
       2,
       {C1, C2, C3, C4, C5, C6}},
      {"8 bits",
       MakeDib(Spec(2, 2, 8, BI_RGB, Table, Bytes({3, 4, 0, 0, 1, 2, 0, 0}), 7)),
       68,
       2,
       2,
       {C1, C2, C3, C4}},
      {"8 bits top-down",
       MakeDib(Spec(2, -2, 8, BI_RGB, Table, Bytes({1, 2, 0, 0, 3, 4, 0, 0}), 7)),
       68,
       2,
       2,
       {C1, C2, C3, C4}},
      {"16 bits 5-5-5",
       MakeDib(Spec(2, 2, 16, BI_RGB, "", Bytes({0x1F, 0, 0xFF, 0x7F, 0, 0x7C, 0xE0, 3}))),
       40,
       2,
       2,
       {Red, Green, Blue, White}},
      {"16 bits 5-6-5 masks after the header",
       MakeDib(Spec(2, 1, 16, BI_BITFIELDS, Le32(0xF800) + Le32(0x07E0) + Le32(0x001F),
                    Bytes({0x10, 0x84, 0xE0, 0x07}))),
       52,
       2,
       1,
       {Word(132, 130, 132), Green}},
      {"24 bits",
       MakeDib(
           Spec(2, 2, 24, BI_RGB, "", Bytes({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}))),
       40,
       2,
       2,
       {Word(9, 8, 7), Word(12, 11, 10), Word(3, 2, 1), Word(6, 5, 4)}},
      {"32 bits",
       MakeDib(Spec(2, 1, 32, BI_RGB, "", Bytes({1, 2, 3, 99, 4, 5, 6, 99}))),
       40,
       2,
       1,
       {Word(3, 2, 1), Word(6, 5, 4)}},
      {"32 bits masks in a 108-byte header",
       WithHeaderMasks(Spec(2, 1, 32, BI_BITFIELDS, "", Bytes({1, 2, 3, 99, 4, 5, 6, 99})),
                       0x000000FF, 0x0000FF00, 0x00FF0000),
       108,
       2,
       1,
       {Word(1, 2, 3), Word(4, 5, 6)}},
      {"RLE8 runs and literals",
       MakeDib(Spec(4, 2, 8, BI_RLE8, Table, Bytes({4, 1, 0, 0, 0, 3, 2, 3, 2, 0, 1, 4, 0, 1}), 7)),
       68,
       4,
       2,
       {C2, C3, C2, C4, C1, C1, C1, C1}},
      {"RLE4 runs and literals",
       MakeDib(Spec(4, 2, 4, BI_RLE4, Table, Bytes({4, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 1}), 7)),
       68,
       4,
       2,
       {C3, C4, C5, C6, C1, C2, C1, C2}},
      {"RLE8 delta leaves pixels alone",
       MakeDib(Spec(3, 2, 8, BI_RLE8, Table, Bytes({1, 1, 0, 2, 1, 1, 1, 2, 0, 1}), 7)),
       68,
       3,
       2,
       {Untouched, Untouched, C2, C1, Untouched, Untouched}},
  };
}

TEST(StretchDIBits, DrawsEveryLayout) {
  LiveCountsGuard counts;
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    Canvas canvas(c.width, c.height);
    EXPECT_GT(DrawDib(canvas, c.dib, c.bitsOffset, c.width, c.height), 0);
    EXPECT_EQ(canvas.Pixels(), c.expected);
  }
}

TEST(StretchDIBits, ClipsToTheBitmapAndPlacesTheSourceRectangle) {
  LiveCountsGuard counts;
  std::string dib = MakeDib(Spec(2, 2, 8, BI_RGB, Table, Bytes({3, 4, 0, 0, 1, 2, 0, 0}), 7));
  Canvas canvas(2, 2);
  DrawDib(canvas, dib, 68, 2, 2, 1, -1);  // only the bottom-left pixel lands
  EXPECT_EQ(canvas.Pixels(), (std::vector<uint32_t>{Untouched, C3, Untouched, Untouched}));

  // The source rectangle of a bottom-up picture counts its rows from the bottom.
  gdi_test::LockedBlock block(dib);
  canvas.Fill(Untouched);
  StretchDIBits(canvas.dc(), 0, 0, 2, 1, 0, 1, 2, 1, block.bytes() + 68, block.bytes(),
                DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(canvas.Pixels(), (std::vector<uint32_t>{C1, C2, Untouched, Untouched}));
}

// Headers and data that lie: the canvas shows what was drawn, Untouched
// where nothing was.
struct FaultCase {
  const char* name;
  std::string dib;
  size_t bitsOffset;
  std::vector<uint32_t> expected;  // a 2 x 2 canvas
};

std::vector<FaultCase> FaultCases() {
  const std::vector<uint32_t> none(4, Untouched);
  const std::string px16 = Bytes({0x1F, 0, 0xFF, 0x7F, 0, 0x7C, 0xE0, 3});
  auto masks = [&](uint32_t r, uint32_t g, uint32_t b) {
    return MakeDib(Spec(2, 2, 16, BI_BITFIELDS, Le32(r) + Le32(g) + Le32(b), px16));
  };
  return {
      {"bits per pixel 0", MakeDib(Spec(2, 2, 0, BI_RGB, Table, Bytes({1, 1, 1, 1}))), 68, none},
      {"odd bits per pixel", MakeDib(Spec(2, 2, 7, BI_RGB, Table, Bytes({1, 1, 1, 1}))), 68, none},
      {"height INT32_MIN", MakeDib(Spec(2, INT_MIN, 8, BI_RGB, Table, Bytes({1, 1, 0, 0}))), 68,
       none},
      {"height 0", MakeDib(Spec(2, 0, 8, BI_RGB, Table, Bytes({1, 1, 0, 0}))), 68, none},
      {"negative width", MakeDib(Spec(-2, 2, 8, BI_RGB, Table, Bytes({1, 1, 0, 0}))), 68, none},
      {"width x height past 32 bits in a small block",
       MakeDib(Spec(0x10000, 0x10000, 8, BI_RGB, Table, Bytes({1, 1, 1, 1}))),
       68,
       {Untouched, Untouched, C1, C1}},
      {"rows the block lacks",
       MakeDib(Spec(2, 2, 8, BI_RGB, Table, Bytes({3, 4, 0, 0, 1}), 7)),
       68,
       {C1, Untouched, C3, C4}},
      {"indices past the table",
       MakeDib(Spec(2, 2, 8, BI_RGB, Table.substr(0, 8), Bytes({1, 9, 0, 0, 9, 1, 0, 0}), 2)),
       48,
       {Black, C1, C1, Black}},
      // The table of 200 entries would overlap the pixel bytes and end past the block.
      {"a table past the block",
       MakeDib(Spec(2, 2, 8, BI_RGB, "", Bytes({5, 0, 0, 0, 0, 5, 0, 0}), 200)),
       40,
       {Word(0, 0, 5), Black, Black, Word(0, 0, 5)}},
      {"zero mask gives a dark channel",
       masks(0, 0x03E0, 0x001F),
       52,
       {Black, Green, Blue, Word(0, 255, 255)}},
      {"overlapping masks", masks(0x7C00, 0x07E0, 0x001F), 52, none},
      {"masks with holes", masks(0x7C01, 0x03E0, 0x001C), 52, none},
      {"bit fields with 24 bits",
       MakeDib(Spec(2, 2, 24, BI_BITFIELDS, Le32(0xFF) + Le32(0xFF00) + Le32(0xFF0000), px16)), 52,
       none},
      {"RLE8 run past the row end",
       MakeDib(Spec(2, 2, 8, BI_RLE8, Table, Bytes({5, 1, 0, 0, 1, 2, 0, 1}), 7)),
       68,
       {C2, Untouched, C1, C1}},
      {"RLE8 literal past the data",
       MakeDib(Spec(2, 2, 8, BI_RLE8, Table, Bytes({0, 200, 3}), 7)),
       68,
       {Untouched, Untouched, C3, Untouched}},
      {"RLE8 delta past the picture",
       MakeDib(Spec(2, 2, 8, BI_RLE8, Table, Bytes({0, 2, 0, 255, 1, 1}), 7)), 68, none},
      {"RLE4 top-down", MakeDib(Spec(2, -2, 4, BI_RLE4, Table, Bytes({2, 0x11, 0, 1}), 7)), 68,
       none},
      {"RLE8 with 4 bits", MakeDib(Spec(2, 2, 4, BI_RLE8, Table, Bytes({2, 1, 0, 1}), 7)), 68,
       none},
      {"header shorter than 40 bytes", MakeDib(Spec(2, 2, 8, BI_RGB, "", "")).substr(0, 30), 0,
       none},
  };
}

TEST(StretchDIBits, LyingInputsDrawOnlyWhatIsThere) {
  LiveCountsGuard counts;
  for (const FaultCase& c : FaultCases()) {
    SCOPED_TRACE(c.name);
    Canvas canvas(2, 2);
    DrawDib(canvas, c.dib, std::min(c.bitsOffset, c.dib.size()), 2, 2);
    EXPECT_EQ(canvas.Pixels(), c.expected);
  }
}

TEST(StretchDIBits, RefusesMemoryOutsideALockedBlockAndStretching) {
  LiveCountsGuard counts;
  std::string dib = MakeDib(Spec(2, 2, 8, BI_RGB, Table, Bytes({3, 4, 0, 0, 1, 2, 0, 0}), 7));
  Canvas canvas(2, 2);
  const BYTE* loose = reinterpret_cast<const BYTE*>(dib.data());
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, loose + 68, loose, DIB_RGB_COLORS,
                          SRCCOPY),
            0);
  gdi_test::LockedBlock block(dib);
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 4, 4, 0, 0, 2, 2, block.bytes() + 68, block.bytes(),
                          DIB_RGB_COLORS, SRCCOPY),
            0);
  EXPECT_EQ(canvas.Pixels(), std::vector<uint32_t>(4, Untouched));
}

}  // namespace

namespace {

// A 3 x 2 canvas, each pixel its own colour: a at the top left.
struct RowsCanvas {
  Canvas canvas{3, 2};
  RowsCanvas() {
    Surface s;
    GetBitmapSurface(static_cast<HBITMAP>(GetCurrentObject(canvas.dc(), OBJ_BITMAP)), &s);
    for (int i = 0; i < 6; ++i) s.pixels[i] = Word(i, 2 * i, 3 * i);
  }
};

BITMAPINFO Rows32(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader = {40, width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  return info;
}

// An RGBQUAD's colour as a word; its unused byte is left out.
uint32_t Colour(uint32_t rgbquad) {
  return rgbquad & 0x00FFFFFFu;
}

struct RowsCase {
  const char* name;
  int height;  // of the DIB asked for: negative is top-down
  UINT start, lines;
  int copied;
  std::vector<int> pixels;  // the pixels copied, by their index in the canvas
};

class GetDIBitsRows : public testing::TestWithParam<RowsCase> {};

TEST_P(GetDIBitsRows, CopiesTheScanLinesAskedFor) {
  LiveCountsGuard counts;
  RowsCanvas rows;
  const RowsCase& c = GetParam();
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(rows.canvas.dc(), OBJ_BITMAP));
  BITMAPINFO info = Rows32(3, c.height);
  std::vector<uint32_t> bits(6, 0xDEADBEEFu);
  EXPECT_EQ(
      GetDIBits(rows.canvas.dc(), bitmap, c.start, c.lines, bits.data(), &info, DIB_RGB_COLORS),
      c.copied);
  for (size_t i = 0; i < c.pixels.size(); ++i)
    EXPECT_EQ(Colour(bits[i]), Colour(Word(c.pixels[i], 2 * c.pixels[i], 3 * c.pixels[i])))
        << "pixel " << i;
  for (size_t i = c.pixels.size(); i < bits.size(); ++i)
    EXPECT_EQ(bits[i], 0xDEADBEEFu) << "written past the lines copied: " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetDIBitsRows,
    testing::Values(RowsCase{"TopDownWhole", -2, 0, 2, 2, {0, 1, 2, 3, 4, 5}},
                    RowsCase{"TopDownSecondRow", -2, 1, 1, 1, {3, 4, 5}},
                    RowsCase{"BottomUpWhole", 2, 0, 2, 2, {3, 4, 5, 0, 1, 2}},
                    RowsCase{"BottomUpFirstScanIsTheBottomRow", 2, 0, 1, 1, {3, 4, 5}},
                    RowsCase{"LinesPastTheEndAreNotCopied", -2, 1, 5, 1, {3, 4, 5}},
                    RowsCase{"StartPastTheEnd", -2, 2, 1, 0, {}}),
    fixtures::CaseName<RowsCase>);

TEST(GetDIBits, RefusesWhatItDoesNotRead) {
  LiveCountsGuard counts;
  RowsCanvas rows;
  HDC dc = rows.canvas.dc();
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  uint32_t bits[6];
  BITMAPINFO good = Rows32(3, -2);
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, bits, &good, DIB_RGB_COLORS), 2);
  struct {
    const char* what;
    BITMAPINFO info;
  } refused[] = {{"another width", Rows32(4, -2)},
                 {"another height", Rows32(3, -3)},
                 {"24 bits", Rows32(3, -2)},
                 {"compressed", Rows32(3, -2)},
                 {"a short header", Rows32(3, -2)}};
  refused[2].info.bmiHeader.biBitCount = 24;
  refused[3].info.bmiHeader.biCompression = BI_RLE8;
  refused[4].info.bmiHeader.biSize = 12;
  for (auto& r : refused)
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, bits, &r.info, DIB_RGB_COLORS), 0) << r.what;
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, bits, &good, 1), 0) << "DIB_PAL_COLORS";
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, nullptr, &good, DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetDIBits(dc, 0, 0, 2, bits, &good, DIB_RGB_COLORS), 0) << "no bitmap";
  EXPECT_EQ(GetDIBits(0, bitmap, 0, 2, bits, &good, DIB_RGB_COLORS), 0) << "no device context";
}

TEST(GetCurrentObject, GivesWhatIsSelected) {
  LiveCountsGuard counts;
  Canvas canvas(2, 2);
  HDC dc = canvas.dc();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
  EXPECT_NE(GetCurrentObject(dc, OBJ_BITMAP), 0);
  EXPECT_EQ(GetCurrentObject(dc, 99), 0);
  EXPECT_EQ(GetCurrentObject(0, OBJ_PEN), 0);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace
