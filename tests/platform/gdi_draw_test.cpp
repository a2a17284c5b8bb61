// SPDX-License-Identifier: MIT
// Drawing into a memory device context: Rectangle's exact cells, BitBlt's
// clipping, GetPixel outside the bitmap, and TextOut with the default font.
#include <ostream>
#include <string>
#include <vector>

#include "gdi_support.h"
#include "platform/core/gdi/font.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;
using gdi_test::Canvas;
using gdi_test::LiveCountsGuard;
using gdi_test::Untouched;
using gdi_test::Word;

// The canvas as text: one character per pixel, named by `names`, "?" for
// any other colour.
std::vector<std::string> Picture(const Canvas& canvas,
                                 const std::vector<std::pair<uint32_t, char>>& names) {
  std::vector<std::string> rows(canvas.height(), std::string(canvas.width(), '?'));
  std::vector<uint32_t> pixels = canvas.Pixels();
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      for (auto [word, name] : names)
        if (pixels[y * canvas.width() + x] == word) rows[y][x] = name;
  return rows;
}

TEST(Rectangle, PaintsTheOutlineWithoutTheRightAndBottomEdges) {
  LiveCountsGuard counts;
  Canvas canvas(8, 5);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HGDIOBJ oldPen = SelectObject(canvas.dc(), pen);
  HGDIOBJ oldBrush = SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  const std::vector<std::pair<uint32_t, char>> names = {
      {Untouched, '.'}, {Word(1, 2, 3), 'P'}, {Word(255, 255, 255), 'w'}};

  EXPECT_TRUE(Rectangle(canvas.dc(), 1, 1, 5, 4));
  EXPECT_EQ(Picture(canvas, names),
            (std::vector<std::string>{"........", ".PPPP...", ".P..P...", ".PPPP...", "........"}));

  canvas.Fill(Untouched);
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  Rectangle(canvas.dc(), 4, 0, 8, 4);
  Rectangle(canvas.dc(), -2, -2, 3, 3);  // clipped at the top-left corner
  Rectangle(canvas.dc(), 6, 4, 10, 9);   // and at the bottom-right
  EXPECT_EQ(Picture(canvas, names),
            (std::vector<std::string>{"wwP.PPPP", "wwP.PwwP", "PPP.PwwP", "....PPPP", "......PP"}));

  SelectObject(canvas.dc(), oldBrush);
  SelectObject(canvas.dc(), oldPen);
  DeleteObject(pen);
}

TEST(BitBlt, CopiesTheRectangleClippedToBothBitmaps) {
  LiveCountsGuard counts;
  Canvas source(3, 3), target(4, 3);
  std::vector<uint32_t> words;
  for (int i = 0; i < 9; ++i) words.push_back(Word(i, i, i));
  Surface s;
  ASSERT_TRUE(GetBitmapSurface(GetSelectedBitmap(source.dc()), &s));
  std::copy(words.begin(), words.end(), s.pixels);

  EXPECT_TRUE(BitBlt(target.dc(), 2, -1, 3, 3, source.dc(), 0, 0, SRCCOPY));
  const uint32_t U = Untouched;
  EXPECT_EQ(target.Pixels(), (std::vector<uint32_t>{U, U, words[3], words[4],  //
                                                    U, U, words[6], words[7],  //
                                                    U, U, U, U}));
  target.Fill(U);
  EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 4, 3, source.dc(), -1, 1, SRCCOPY));
  EXPECT_EQ(target.Pixels(), (std::vector<uint32_t>{U, words[3], words[4], words[5],  //
                                                    U, words[6], words[7], words[8],  //
                                                    U, U, U, U}));
  // Within one bitmap, overlapping rectangles copy as if through a buffer.
  EXPECT_TRUE(BitBlt(source.dc(), 0, 1, 3, 2, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(source.Pixels(),
            (std::vector<uint32_t>{words[0], words[1], words[2], words[0], words[1], words[2],
                                   words[3], words[4], words[5]}));
}

TEST(GetPixel, IsInvalidOutsideTheBitmap) {
  LiveCountsGuard counts;
  Canvas canvas(2, 2);
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(0x12, 0x34, 0x56));
  for (POINT p : {POINT{-1, 0}, POINT{0, -1}, POINT{2, 0}, POINT{0, 2}})
    EXPECT_EQ(GetPixel(canvas.dc(), p.x, p.y), CLR_INVALID);
}

// Unifont's "A": 8 pixels wide, rows top first.
const BYTE GlyphA[16] = {0,    0,    0,    0,    0x18, 0x24, 0x24, 0x42,
                         0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0,    0};

TEST(TextOut, DrawsBlackGlyphsOnAWhiteBoxSixteenHigh) {
  LiveCountsGuard counts;
  Canvas canvas(30, 18);
  // "A" then the double-byte "あ" (CP932 82 A0), 8 + 16 pixels wide.
  EXPECT_TRUE(TextOut(canvas.dc(), 2, 1, "A\x82\xA0", 3));
  std::vector<uint32_t> pixels = canvas.Pixels();
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 30; ++x) {
      uint32_t word = pixels[y * 30 + x];
      bool inBox = x >= 2 && x < 26 && y >= 1 && y < 17;
      if (!inBox) {
        EXPECT_EQ(word, Untouched) << x << "," << y;
      } else if (x < 10) {
        bool ink = GlyphA[y - 1] & (0x80 >> (x - 2));
        EXPECT_EQ(word, ink ? Word(0, 0, 0) : Word(255, 255, 255)) << x << "," << y;
      } else {
        EXPECT_TRUE(word == Word(0, 0, 0) || word == Word(255, 255, 255)) << x << "," << y;
      }
    }
  }
  int inkOfWideGlyph = 0;
  for (int y = 1; y < 17; ++y)
    for (int x = 10; x < 26; ++x) inkOfWideGlyph += pixels[y * 30 + x] == Word(0, 0, 0);
  EXPECT_GT(inkOfWideGlyph, 20);
}

TEST(TextOut, IsClippedAtTheBitmapsEdges) {
  LiveCountsGuard counts;
  Canvas canvas(6, 8);
  EXPECT_TRUE(TextOut(canvas.dc(), -4, -3, "AA", 2));
  // Row 9 of the first "A" (0x7E) lands on row 6, its columns 1..6 on -3..2.
  EXPECT_EQ(canvas.At(0, 6), Word(0, 0, 0));
  EXPECT_EQ(canvas.At(2, 6), Word(0, 0, 0));
  EXPECT_EQ(canvas.At(3, 6), Word(255, 255, 255));
  EXPECT_TRUE(TextOut(canvas.dc(), 5, 7, "\x82\xA0\x82\xA0", 4));
  EXPECT_TRUE(TextOut(canvas.dc(), 1 << 30, 1 << 30, "A", 1));
  EXPECT_TRUE(TextOut(canvas.dc(), -(1 << 30), 0, "AAAAAAAA", 8));
  EXPECT_TRUE(TextOut(canvas.dc(), 0, 0, "\x82", 1));  // a lead byte alone
}

// A character's cell is 8 pixels wide per byte, whatever its glyph's width:
// a narrow glyph stands in the middle of a double-byte cell, a character
// that cannot be shown takes its bytes' width, and a single-byte "\\" shows
// as "/" while the trail byte of 表 (95 5C) stays part of 表.
struct Cell {
  int width;
  uint32_t codePoint;  // the glyph expected in it; 0: black or white, unchecked
};
struct TextCase {
  const char* name;
  std::string text;
  std::vector<Cell> cells;
};

class TextCells : public testing::TestWithParam<TextCase> {};

// The picture a text must make at (2, 1): "w" white, "#" black, "?" either,
// "." untouched.
std::vector<std::string> ExpectedPicture(const std::vector<Cell>& cells, int width, int height) {
  std::vector<std::string> rows(height, std::string(width, '.'));
  int x = 2;
  for (const Cell& cell : cells) {
    Glyph glyph{};
    if (cell.codePoint != 0) {
      EXPECT_TRUE(FindGlyph(cell.codePoint, &glyph)) << cell.codePoint;
    }
    for (int row = 0; row < 16; ++row) {
      for (int col = 0; col < cell.width; ++col) {
        int glyphCol = col - (cell.width - glyph.width) / 2;
        bool ink =
            glyphCol >= 0 && glyphCol < glyph.width && (glyph.rows[row] & (0x8000u >> glyphCol));
        rows[1 + row][x + col] = cell.codePoint == 0 ? '?' : ink ? '#' : 'w';
      }
    }
    x += cell.width;
  }
  return rows;
}

TEST_P(TextCells, EachCharacterTakesTheCellOfItsBytes) {
  const TextCase& c = GetParam();
  LiveCountsGuard counts;
  Canvas canvas(64, 18);
  const int length = static_cast<int>(c.text.size());
  EXPECT_TRUE(TextOut(canvas.dc(), 2, 1, c.text.data(), length));
  std::vector<std::string> expected = ExpectedPicture(c.cells, canvas.width(), canvas.height());
  std::vector<std::string> drawn =
      Picture(canvas, {{Untouched, '.'}, {Word(0, 0, 0), '#'}, {Word(255, 255, 255), 'w'}});
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (expected[y][x] == '?' && (drawn[y][x] == '#' || drawn[y][x] == 'w')) drawn[y][x] = '?';
  EXPECT_EQ(drawn, expected);
  int boxWidth = 0;
  for (const Cell& cell : c.cells) boxWidth += cell.width;
  EXPECT_EQ(TextWidth(c.text.data(), length), boxWidth) << "measured as drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCells,
    testing::Values(
        // ★ (81 9A) has an 8-pixel glyph: its white box is 16 wide, so "★A" is 24.
        TextCase{"NarrowStarThenLetter",
                 "\x81\x9A"
                 "A",
                 {{16, 0x2605}, {8, 'A'}}},
        // ○ and × narrow, あ wide, A single-byte.
        TextCase{"NarrowAndWideMixed",
                 "\x81\x9B\x82\xA0"
                 "A\x81\x7E",
                 {{16, 0x25CB}, {16, 0x3042}, {8, 'A'}, {16, 0x00D7}}},
        TextCase{"BackslashShowsAsSlash", "a\\b", {{8, 'a'}, {8, '/'}, {8, 'b'}}},
        TextCase{"TrailByteOfHyouStays", "\x95\x5C\\", {{16, 0x8868}, {8, '/'}}},
        // Bytes that do not convert: U+FFFD in the width of the bytes.
        TextCase{"UnconvertiblePair",
                 "\x85\x40"
                 "A",
                 {{16, 0xFFFD}, {8, 'A'}}},
        TextCase{"UnconvertibleByte",
                 "\x80"
                 "A",
                 {{8, 0xFFFD}, {8, 'A'}}},
        TextCase{"LeadByteAtTheEnd", "A\x82", {{8, 'A'}, {8, 0xFFFD}}},
        // A tab's Unifont glyph is 16 wide; the tab still takes a single byte's cell.
        TextCase{"WideGlyphOfASingleByte", "\tA", {{8, 0}, {8, 'A'}}}),
    fixtures::CaseName<TextCase>);

// The cases above stand for what they say only while the font is so.
TEST(TextCells, TheFontHasTheGlyphWidthsTheCasesAssume) {
  Glyph glyph;
  for (uint32_t narrow : {0x2605u, 0x25CBu, 0x00D7u, 0xFFFDu}) {
    ASSERT_TRUE(FindGlyph(narrow, &glyph));
    EXPECT_EQ(glyph.width, 8) << std::hex << narrow;
  }
  for (uint32_t wide : {0x3042u, 0x8868u, 0x0009u}) {
    ASSERT_TRUE(FindGlyph(wide, &glyph));
    EXPECT_EQ(glyph.width, 16) << std::hex << wide;
  }
}

}  // namespace
