// SPDX-License-Identifier: MIT
// Drawing into a device context's pixels: BitBlt, GetPixel, Rectangle and
// TextOut. Everything is clipped to the bitmap or window image; a window's
// pixel that is not visible reads as CLR_INVALID.
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/bytes.h"
#include "platform/core/gdi/font.h"
#include "platform/core/gdi/gdi_internal.h"
#include "platform/kernel.h"

using gdi::DeviceContext;
using gdi::FindDC;
using gdi::FindObject;
using gdi::GdiObject;
using gdi::ObjectKind;

namespace {

// Pixels to draw into: a surface's words, or a bitmap's kept cells.
template <typename Pixel>
struct Plane {
  Pixel* pixels;
  int width;
  int height;
  int stride;
};

Plane<uint32_t> WordsOf(const Surface& s) {
  return {s.pixels, s.width, s.height, s.stride};
}

Plane<uint8_t> CellsOf(const gdi::CellSurface& s) {
  return {s.cells, s.width, s.height, s.width};
}

void FillRow(uint32_t* row, size_t count, uint32_t word) {
  FillWords(row, count, word);
}

void FillRow(uint8_t* row, size_t count, uint8_t cell) {
  std::memset(row, cell, count);
}

// Fills columns [x0, x1) of rows [y0, y1) with one value, clipped.
template <typename Pixel>
void Fill(const Plane<Pixel>& s, int x0, int y0, int x1, int y1, Pixel value) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, s.width), y1 = std::min(y1, s.height);
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y)
    FillRow(s.pixels + static_cast<size_t>(y) * s.stride + x0, x1 - x0, value);
}

bool SurfaceOf(HDC dc, gdi::Access access, DeviceContext** context, Surface* surface) {
  *context = FindDC(dc);
  return *context && gdi::DCSurface(**context, access, surface);
}

// One CP932 character (one or two bytes) as a code point; U+FFFD when it
// does not convert.
uint32_t ConvertCodePoint(const char* bytes, int length) {
  static iconv_t converter = iconv_open("UTF-32LE", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) return 0xFFFD;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char in[2];
  unsigned char out[8];
  size_t inLeft = static_cast<size_t>(length), outLeft = sizeof out;
  std::memcpy(in, bytes, inLeft);
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
      inLeft != 0 || sizeof out - outLeft != 4)
    return 0xFFFD;
  return ReadLe32(out);
}

// The same, with each single byte converted once: names are mostly those.
uint32_t CodePoint(const char* bytes, int length) {
  static uint32_t singles[256];
  static bool known[256];
  if (length != 1) return ConvertCodePoint(bytes, length);
  const BYTE b = static_cast<BYTE>(bytes[0]);
  if (!known[b]) singles[b] = ConvertCodePoint(bytes, 1), known[b] = true;
  return singles[b];
}

// The glyph a character shows: a single-byte "\" as "/", as everywhere the
// user sees a text; one that does not convert or that the font lacks as
// U+FFFD; blank when even that is missing.
Glyph ShownGlyph(const char* bytes, int length) {
  uint32_t codePoint = length == 1 && bytes[0] == '\\' ? '/' : CodePoint(bytes, length);
  Glyph glyph;
  if (FindGlyph(codePoint, &glyph) || FindGlyph(0xFFFD, &glyph)) return glyph;
  return Glyph{8 * length, {}};
}

// Where the glyph puts ink in one row of a cell `cellWidth` wide, as bits
// from 0x8000 (the cell's first column) down: a narrower glyph stands in the
// cell's middle (a narrow ★ in a double-byte cell), a wider one is squeezed,
// two of its columns to one.
uint32_t InkRow(const Glyph& glyph, int cellWidth, int row) {
  const uint32_t bits = glyph.rows[row];
  if (glyph.width <= cellWidth) return bits >> ((cellWidth - glyph.width) / 2);
  uint32_t ink = 0;
  for (int col = 0; col < cellWidth; ++col)
    if (bits & ((0x8000u >> (2 * col)) | (0x8000u >> (2 * col + 1)))) ink |= 0x8000u >> col;
  return ink;
}

// One character cell: a box `cellWidth` x 16 of paper with the glyph in
// ink, each pixel written once, clipped.
template <typename Pixel>
void DrawCell(const Plane<Pixel>& s, int x, int y, int cellWidth, const Glyph& glyph, Pixel ink,
              Pixel paper) {
  const int x0 = std::max(x, 0), x1 = std::min(x + cellWidth, s.width);
  if (x0 >= x1) return;
  for (int row = 0; row < CellHeight; ++row) {
    const int py = y + row;
    if (py < 0 || py >= s.height) continue;
    const uint32_t bits = InkRow(glyph, cellWidth, row);
    Pixel* out = s.pixels + static_cast<size_t>(py) * s.stride;
    uint32_t column = 0x8000u >> (x0 - x);
    for (int px = x0; px < x1; ++px, column >>= 1) out[px] = (bits & column) ? ink : paper;
  }
}

// The rectangle's outline in `ink`, and its inside in `inside` unless hollow.
template <typename Pixel>
void DrawRectangle(const Plane<Pixel>& s, int x1, int y1, int x2, int y2, Pixel ink, bool hollow,
                   Pixel inside) {
  if (!hollow) Fill(s, x1 + 1, y1 + 1, x2 - 1, y2 - 1, inside);
  Fill(s, x1, y1, x2, y1 + 1, ink);  // top row
  Fill(s, x1, y2 - 1, x2, y2, ink);  // bottom row
  Fill(s, x1, y1, x1 + 1, y2, ink);  // left column
  Fill(s, x2 - 1, y1, x2, y2, ink);  // right column
}

// The text's cells from `x` on, clipped.
template <typename Pixel>
void DrawText(const Plane<Pixel>& s, int x, int y, const char* text, int length, Pixel ink,
              Pixel paper) {
  int64_t pen = x;
  for (int i = 0; i < length && pen < s.width;) {
    int bytes = CharacterBytes(text + i, length - i);
    int cellWidth = TextWidth(text + i, bytes);
    if (pen + cellWidth > 0)
      DrawCell(s, static_cast<int>(pen), y, cellWidth, ShownGlyph(text + i, bytes), ink, paper);
    pen += cellWidth;
    i += bytes;
  }
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  DeviceContext *to, *from;
  Surface target, source;
  if (rop != SRCCOPY || !SurfaceOf(dest, gdi::Access::Size, &to, &target) ||
      !SurfaceOf(src, gdi::Access::Size, &from, &source))
    return FALSE;
  // Clip the rectangle to both surfaces (64-bit: the caller's numbers are free).
  int64_t x0 = std::max<int64_t>({0, x, int64_t{x} - xSrc});
  int64_t y0 = std::max<int64_t>({0, y, int64_t{y} - ySrc});
  int64_t x1 =
      std::min<int64_t>({target.width, int64_t{x} + width, int64_t{x} - xSrc + source.width});
  int64_t y1 =
      std::min<int64_t>({target.height, int64_t{y} + height, int64_t{y} - ySrc + source.height});
  to->drewPicture = true;
  if (x0 >= x1 || y0 >= y1) return TRUE;  // the words of neither are needed
  SurfaceOf(src, gdi::Access::Read, &from, &source);
  SurfaceOf(dest, gdi::Access::Write, &to, &target);
  size_t count = static_cast<size_t>(x1 - x0);
  std::vector<uint32_t> row(count);  // the two surfaces may be one
  bool upward = target.pixels == source.pixels && y > ySrc;
  for (int64_t i = 0; i < y1 - y0; ++i) {
    int64_t ty = upward ? y1 - 1 - i : y0 + i;
    const uint32_t* in = source.pixels + (ty - y + ySrc) * source.stride + (x0 - x + xSrc);
    std::copy(in, in + count, row.begin());
    std::copy(row.begin(), row.end(), target.pixels + ty * target.stride + x0);
  }
  return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  // A conversion run reads a memory device context pixel by pixel: its
  // bitmap is looked up again only when the tables have changed.
  static HDC cachedDC = 0;
  static uint64_t cachedGeneration = 0;
  static GdiObject* cached = nullptr;
  if (dc == 0 || dc != cachedDC || cachedGeneration != gdi::TableGeneration) {
    DeviceContext* context = FindDC(dc);
    if (!context) return CLR_INVALID;
    if (context->isWindow) {  // a window's image and visibility change with the window
      Surface s;
      if (!SurfaceOf(dc, gdi::Access::Read, &context, &s)) return CLR_INVALID;
      if (!IsClientPixelVisible(context->window, x, y)) return CLR_INVALID;
      // A window that keeps no image (nobody sees it) shows white, as erased.
      if (x >= s.width || y >= s.height) return 0xFFFFFF;
      return gdi::ColorFromWord(s.pixels[y * s.stride + x]);
    }
    GdiObject* bitmap = FindObject(context->bitmap, ObjectKind::Bitmap);
    if (!bitmap) return CLR_INVALID;
    cachedDC = dc, cachedGeneration = gdi::TableGeneration, cached = bitmap;
  }
  if (x < 0 || y < 0 || x >= cached->width || y >= cached->height) return CLR_INVALID;
  return gdi::ColorFromWord(gdi::BitmapWord(*cached, x, y));
}

// Drawn into a bitmap's kept cells where it keeps them and its table holds
// the colours drawn: its words stay unwritten.
BOOL Rectangle(HDC dc, int x1, int y1, int x2, int y2) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  GdiObject* brush = FindObject(context->brush, ObjectKind::Brush);
  GdiObject* pen = FindObject(context->pen, ObjectKind::Pen);
  const bool hollow = !brush || brush->hollow;
  const uint32_t colors[2] = {pen ? pen->color : 0xFF000000u, brush ? brush->color : 0};
  gdi::CellSurface cells;
  uint8_t indices[2];
  if (gdi::KeptCellsFor(*context, colors, hollow ? 1 : 2, &cells, indices)) {
    if (x2 - x1 >= 1 && y2 - y1 >= 1)
      DrawRectangle(CellsOf(cells), x1, y1, x2, y2, indices[0], hollow, indices[1]);
    return TRUE;
  }
  Surface s;
  if (!gdi::DCSurface(*context, gdi::Access::Write, &s)) return FALSE;
  if (x2 - x1 < 1 || y2 - y1 < 1) return TRUE;
  DrawRectangle(WordsOf(s), x1, y1, x2, y2, colors[0], hollow, colors[1]);
  return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
  DeviceContext* context = FindDC(dc);
  if (!context || !text || length < 0) return FALSE;
  const uint32_t colors[2] = {0xFF000000u, 0xFFFFFFFFu};  // black on white
  gdi::CellSurface cells;
  uint8_t indices[2];
  if (gdi::KeptCellsFor(*context, colors, 2, &cells, indices)) {
    if (y < cells.height && y > -CellHeight)
      DrawText(CellsOf(cells), x, y, text, length, indices[0], indices[1]);
    return TRUE;
  }
  Surface s;
  if (!gdi::DCSurface(*context, gdi::Access::Write, &s)) return FALSE;
  if (y >= s.height || y <= -CellHeight) return TRUE;
  DrawText(WordsOf(s), x, y, text, length, colors[0], colors[1]);
  return TRUE;
}
