// SPDX-License-Identifier: MIT
// A bitmap read back at 8 bits: each pixel the nearest palette entry of the
// colour it shows, whether the bitmap answers from the indices of an indexed
// picture drawn over it whole or from its words; and what it shows after
// being drawn on, read, or drawn over again.
#include <functional>
#include <string>
#include <vector>

#include "gdi_support.h"
#include "support/fixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::DibSpec;
using fixtures::MakeDib;
using gdi_test::Canvas;
using gdi_test::DrawDib;
using gdi_test::LiveCountsGuard;
using gdi_test::Palette;

// A colour table of (r, g, b) entries, and the palette the program makes of it.
std::string Table(const std::vector<PALETTEENTRY>& entries) {
  std::string table;
  // A DIB's colour table holds four bytes an entry in the order blue, green, red, reserved, the
  // reverse of the palette entry's red, green, blue.
  for (const PALETTEENTRY& e : entries) table += Bytes({e.peBlue, e.peGreen, e.peRed, 0});
  return table;
}

COLORREF ColorOf(uint32_t word) {
  // A canvas word has red in bits 16 to 23 and blue in the lowest byte, while a COLORREF has red
  // lowest: the word 0x00C80000 becomes RGB(200, 0, 0).
  return RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}

// BITMAPINFO itself declares a single colour, but an 8-bit read writes the whole table behind the
// header, so there must be room for 256.
struct Info8 {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// The canvas read back at 8 bits in one call, rows top first; the rows'
// padding must stay as it was.
std::vector<BYTE> ReadBack(const Canvas& canvas) {
  HDC dc = canvas.dc();
  // Rows of a DIB are padded to four bytes: widths 3 and 4 both give a stride of 4, and width 5
  // gives 8.
  const int w = canvas.width(), h = canvas.height(), stride = (w + 3) & ~3;
  Info8 info{};
  // The negative height asks for the top row first, the order in which Canvas::Pixels is compared
  // with the result.
  info.header = {40, w, -h, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  // 0xEE marks each byte beforehand, so that a write into the padding shows in the loop below.
  std::vector<BYTE> bits(static_cast<size_t>(stride) * h, 0xEE);
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, h, bits.data(), reinterpret_cast<BITMAPINFO*>(&info),
                      DIB_RGB_COLORS),
            h);
  std::vector<BYTE> cells;
  for (int y = 0; y < h; ++y) {
    cells.insert(cells.end(), bits.begin() + y * stride, bits.begin() + y * stride + w);
    for (int x = w; x < stride; ++x) EXPECT_EQ(bits[y * stride + x], 0xEE) << "padding written";
  }
  return cells;
}

// The expected indices come from the same nearest-colour call the program can make. When two
// entries share a colour, that call settles which index is right, and the read-back has to agree
// with it.
std::vector<BYTE> NearestOfWords(const std::vector<uint32_t>& words, HPALETTE palette) {
  std::vector<BYTE> cells;
  for (uint32_t word : words)
    cells.push_back(static_cast<BYTE>(GetNearestPaletteIndex(palette, ColorOf(word))));
  return cells;
}

// A canvas with the palette selected, as the off-screen picture has it.
struct PaletteCanvas {
  PaletteCanvas(int width, int height, HPALETTE palette) : canvas(width, height) {
    SelectPalette(canvas.dc(), palette, FALSE);
  }
  // The stock palette goes back in first, because a palette still selected should not be deleted.
  // For this to work a PaletteCanvas must be declared after its Palette, so that it is destroyed
  // before it.
  ~PaletteCanvas() {
    SelectPalette(canvas.dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  }
  Canvas canvas;
};

struct PictureCase {
  const char* name;
  std::vector<PALETTEENTRY> entries;  // the palette; the DIB's table unless `table` is set
  DibSpec dib;
  std::string table = {};
};

// The colour table is left empty here. Callers set it before MakeDib, and its size then decides
// where the pixel bytes begin.
DibSpec Spec(int width, int height, int bits, uint32_t compression, std::string pixels,
             uint32_t used) {
  DibSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bitCount = static_cast<uint16_t>(bits);
  spec.compression = compression;
  spec.clrUsed = used;
  spec.pixels = std::move(pixels);
  return spec;
}

// Entries 1 and 3 are the same colour on purpose: a pixel drawn with index 3 cannot simply be
// handed back as 3, but must give the index the nearest-colour search picks for (0, 90, 0).
const std::vector<PALETTEENTRY> Four = {
    {200, 0, 0, 0}, {0, 90, 0, 0}, {0, 0, 60, 0}, {0, 90, 0, 0}};

TEST(ReadBackAt8Bits, GivesTheNearestEntryOfEveryPixelsColour) {
  LiveCountsGuard counts;
  // Rows are stored bottom first unless the height is negative. In the 1-bit case 0xA0 is the
  // bottom row, indices 1 0 1, and 0x60 the top one, 0 1 1. The RLE8 case sets two pixels of index
  // 3, skips one column right and one row up, and sets one pixel of index 2 in the last column;
  // what it skips keeps the canvas's earlier colour.
  std::vector<PictureCase> cases = {
      {"1 bit, a row narrower than its padding",
       {{255, 255, 255, 0}, {0, 0, 0, 0}},
       Spec(3, 2, 1, BI_RGB, Bytes({0xA0, 0, 0, 0, 0x60, 0, 0, 0}), 2)},
      {"4 bits, two entries of one colour", Four,
       Spec(4, 2, 4, BI_RGB, Bytes({0x01, 0x23, 0, 0, 0x33, 0x10, 0, 0}), 4)},
      {"8 bits, indices past the table (black)",
       {Four[0], Four[1], Four[2]},
       Spec(4, 2, 8, BI_RGB, Bytes({0, 1, 2, 3, 200, 2, 255, 1}), 3)},
      {"8 bits, top-down", Four, Spec(4, -2, 8, BI_RGB, Bytes({3, 1, 2, 0, 0, 0, 1, 1}), 4)},
      {"8 bits, rows the bytes lack", Four, Spec(4, 2, 8, BI_RGB, Bytes({3, 1, 2, 0}), 4)},
      {"RLE8 with a skip", Four,
       Spec(4, 2, 8, BI_RLE8, Bytes({2, 3, 0, 2, 1, 1, 1, 2, 0, 0, 4, 1, 0, 1}), 4)},
      {"RLE4, runs and literals", Four,
       Spec(4, 2, 4, BI_RLE4, Bytes({4, 0x13, 0, 0, 0, 4, 0x32, 0x10, 0, 1}), 4)},
  };
  // Not const, since the DIB's table is filled in from the palette entries here.
  for (PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.dib.table = Table(c.entries);
    const std::string dib = MakeDib(c.dib);
    const int w = c.dib.width, h = c.dib.height < 0 ? -c.dib.height : c.dib.height;
    Palette palette(c.entries);
    PaletteCanvas kept(w, h, palette.handle());
    // The pixel bytes follow the 40-byte header and the table, so two entries put them at 48.
    DrawDib(kept.canvas, dib, 40 + c.dib.table.size(), w, h);
    // The same picture into a wider bitmap, which it does not cover: drawn
    // as words.
    Canvas wide(w + 1, h);
    DrawDib(wide, dib, 40 + c.dib.table.size(), w, h);
    std::vector<uint32_t> words;
    const std::vector<uint32_t> wideWords = wide.Pixels();
    // Drops the extra column on the right: with w = 3 the wide rows begin at words 0 and 4, and
    // three words of each are kept.
    for (int y = 0; y < h; ++y)
      words.insert(words.end(), wideWords.begin() + y * (w + 1),
                   wideWords.begin() + y * (w + 1) + w);
    const std::vector<BYTE> expected = NearestOfWords(words, palette.handle());
    // This read has to come before Pixels() below. Once the words are written, the read-back
    // answers from them, and the path through the indices would go untested.
    EXPECT_EQ(ReadBack(kept.canvas), expected);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(GetPixel(kept.canvas.dc(), x, y), ColorOf(words[y * w + x])) << x << "," << y;
    EXPECT_EQ(kept.canvas.Pixels(), words) << "the words written when first needed";
    EXPECT_EQ(ReadBack(kept.canvas), expected) << "from the words";
  }
}

TEST(ReadBackAt8Bits, FollowsWhatIsDrawnAfterThePicture) {
  LiveCountsGuard counts;
  Palette palette(Four);
  DibSpec first = Spec(4, 2, 8, BI_RGB, Bytes({0, 1, 2, 3, 3, 2, 1, 0}), 4);
  first.table = Table(Four);
  DibSpec second = Spec(4, 2, 8, BI_RGB, Bytes({2, 2, 2, 2, 1, 1, 1, 1}), 4);
  // The second table orders its colours differently from the palette: its index 2 is (200, 0, 0),
  // entry 0 of the palette. Handing the index back unchanged would give 2, which is (0, 0, 60).
  // Its index 1, pure blue, is in no entry and needs the nearest one.
  second.table = Table({Four[2], {0, 0, 255, 0}, Four[0], Four[1]});
  const std::string firstDib = MakeDib(first), secondDib = MakeDib(second);
  // The header's 40 bytes and four table entries of four bytes each.
  const size_t offset = 40 + 16;
  using Step = std::function<void(Canvas&)>;
  // Copying out of the canvas makes its words be read, without changing what it shows.
  auto read = [](Canvas& c) {
    Canvas other(4, 2);
    BitBlt(other.dc(), 0, 0, 4, 2, c.dc(), 0, 0, SRCCOPY);
  };
  struct Case {
    const char* name;
    Step step;
  };
  // Each step starts from the first picture on a new canvas. The texts stand at negative positions
  // so that lower rows of their glyphs, and not just the empty top, can fall on the two rows there
  // are.
  const std::vector<Case> cases = {
      {"nothing", [](Canvas&) {}},
      {"a rectangle in a colour of no entry",
       [](Canvas& c) {
         HPEN pen = CreatePen(PS_SOLID, 1, RGB(250, 250, 250));
         HGDIOBJ kept = SelectObject(c.dc(), pen);
         Rectangle(c.dc(), 1, 0, 3, 2);
         SelectObject(c.dc(), kept);
         DeleteObject(pen);
       }},
      {"a text", [](Canvas& c) { TextOut(c.dc(), -3, -8, "A", 1); }},
      {"a bitmap copied in",
       [](Canvas& c) {
         Canvas other(2, 1);
         other.Fill(gdi_test::Word(1, 2, 3));
         BitBlt(c.dc(), 2, 1, 2, 1, other.dc(), 0, 0, SRCCOPY);
       }},
      {"a second picture over the whole", [&](Canvas& c) { DrawDib(c, secondDib, offset, 4, 2); }},
      {"a second picture over part", [&](Canvas& c) { DrawDib(c, secondDib, offset, 4, 2, 1, 1); }},
      {"its words read", read},
      {"its words read, then a text",
       [&](Canvas& c) {
         read(c);
         TextOut(c.dc(), 0, -12, "-", 1);
       }},
      {"its words read, then a second picture over the whole",
       [&](Canvas& c) {
         read(c);
         DrawDib(c, secondDib, offset, 4, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaletteCanvas canvas(4, 2, palette.handle());
    DrawDib(canvas.canvas, firstDib, offset, 4, 2);
    c.step(canvas.canvas);
    // Kept in a variable first, because Pixels() has the words written, and the order in which a
    // macro's two arguments would be evaluated is not fixed.
    const std::vector<BYTE> answers = ReadBack(canvas.canvas);
    EXPECT_EQ(answers, NearestOfWords(canvas.canvas.Pixels(), palette.handle()));
  }
}

// Marks in colours the picture's table holds go into its indices, which
// then show what the same marks drawn into the words show; a colour the
// table lacks has the words written.
TEST(ReadBackAt8Bits, MarksInTheTablesColoursKeepTheIndices) {
  LiveCountsGuard counts;
  const std::vector<PALETTEENTRY> entries = {
      {255, 255, 255, 0}, {0, 0, 0, 0}, {200, 0, 0, 0}, {0, 90, 0, 0}};
  Palette palette(entries);
  const int w = 24, h = 20;
  std::string pixels;
  // Indices 2 and 3 alternate in stripes three pixels wide. As 24 is a multiple of 6, the stripes
  // line up from row to row, and as it is a multiple of 4 the rows need no padding.
  for (int i = 0; i < w * h; ++i) pixels += static_cast<char>(2 + (i / 3) % 2);
  DibSpec spec = Spec(w, -h, 8, BI_RGB, pixels, 4);
  spec.table = Table(entries);
  const std::string dib = MakeDib(spec);
  auto mark = [](HDC dc, COLORREF ink) {
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ keptPen = SelectObject(dc, pen);
    // With no brush the large rectangle is only a frame, and the stripes inside it stay.
    HGDIOBJ keptBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 2, 6, 20, 18);
    SelectObject(dc, keptBrush);
    Rectangle(dc, 4, 8, 8, 12);  // the white brush inside
    // The pen is deselected before it is deleted, as GDI wants of any object in use.
    SelectObject(dc, keptPen);
    DeleteObject(pen);
    TextOut(dc, 3, -7, "Ab", 2);
  };
  auto rows = [](const Canvas& c) {
    std::vector<uint32_t> words(static_cast<size_t>(c.width()) * c.height());
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(c.dc(), OBJ_BITMAP));
    std::vector<uint32_t> scratch(static_cast<size_t>(c.width()));
    for (int y = 0; y < c.height(); ++y) {
      // The scratch row is reused from call to call, so each row is copied out before the next one
      // is asked for.
      const uint32_t* row = ReadBitmapRow(bitmap, y, scratch.data());
      EXPECT_NE(row, nullptr);
      if (row)
        std::copy(row, row + c.width(), words.begin() + static_cast<ptrdiff_t>(y) * c.width());
    }
    return words;
  };
  // The first ink is entry 3 of the table and can be drawn as an index; the second is in no entry.
  for (COLORREF ink : {RGB(0, 90, 0), RGB(1, 2, 3)}) {
    SCOPED_TRACE(ink);
    PaletteCanvas kept(w, h, palette.handle()), words(w, h, palette.handle());
    DrawDib(kept.canvas, dib, 40 + spec.table.size(), w, h);
    DrawDib(words.canvas, dib, 40 + spec.table.size(), w, h);
    Canvas other(w, h);
    BitBlt(other.dc(), 0, 0, w, h, words.canvas.dc(), 0, 0, SRCCOPY);  // its words read
    mark(kept.canvas.dc(), ink);
    mark(words.canvas.dc(), ink);
    const std::vector<uint32_t> want = words.canvas.Pixels();
    // (2, 6) is the corner of the frame and shows the ink; (5, 9) lies inside the small rectangle
    // and shows its white brush.
    EXPECT_EQ(GetPixel(kept.canvas.dc(), 2, 6), ink);
    EXPECT_EQ(GetPixel(kept.canvas.dc(), 5, 9), RGB(255, 255, 255));
    EXPECT_EQ(rows(kept.canvas), want) << "the rows as words";
    EXPECT_EQ(ReadBack(kept.canvas), NearestOfWords(want, palette.handle()));
    EXPECT_EQ(kept.canvas.Pixels(), want) << "the words written when needed";
  }
}

TEST(ReadBackAt8Bits, WritesTheColourTableAndRefusesWhatItCannotAnswer) {
  LiveCountsGuard counts;
  Palette palette(Four);
  PaletteCanvas canvas(4, 2, palette.handle());
  HDC dc = canvas.canvas.dc();
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  BYTE bits[8];
  Info8 info{};
  info.header = {40, 4, 2, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  ASSERT_EQ(GetDIBits(dc, bitmap, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS),
            2);
  EXPECT_EQ(info.header.biClrUsed, 4u);
  EXPECT_EQ(info.colors[0].rgbRed, 200);
  EXPECT_EQ(info.colors[3].rgbGreen, 90);
  // A copy of the header that has just been accepted, so its size is the one thing that can have
  // it refused.
  Info8 longHeader = info;
  longHeader.header.biSize = 44;
  EXPECT_EQ(
      GetDIBits(dc, bitmap, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&longHeader), DIB_RGB_COLORS),
      0)
      << "no room known for the table";
  // Both sides of what a byte can index: no entry to choose from, and one more than 256.
  for (const std::vector<PALETTEENTRY>& entries :
       {std::vector<PALETTEENTRY>{}, std::vector<PALETTEENTRY>(257)}) {
    Palette other(entries);
    SelectPalette(dc, other.handle(), FALSE);
    EXPECT_EQ(
        GetDIBits(dc, bitmap, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 0)
        << entries.size() << " entries";
    // Puts the first palette back before `other` is destroyed at the end of the pass.
    SelectPalette(dc, palette.handle(), FALSE);
  }
}

}  // namespace
