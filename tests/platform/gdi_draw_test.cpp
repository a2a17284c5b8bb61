// Drawing into a memory device context: Rectangle's exact cells, BitBlt's
// clipping, GetPixel outside the bitmap, and TextOut with the default font.
#include <string>
#include <vector>

#include "gdi_support.h"

namespace {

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

}  // namespace
