// SPDX-License-Identifier: MIT
// Which pictures keep their colour-table indices as rows of bytes that a run
// can take as its grid, and where those rows lie in the picture's block.
//
// Only where the drawing and the palette read the same table: a 40-byte
// header (the palette reads its table at offset 40, the drawing right after
// the header), at most 256 colours (the palette counts the low 16 bits of
// the colours used, the drawing at most 256) and the whole table in the
// block. Every row must be whole, as the drawing needs them to keep the
// indices. Any other picture is drawn and read back.
#include "picture/display.h"
#include "platform/bytes.h"

namespace {

constexpr DWORD InfoHeaderSize = 40;
constexpr LONG LargestSide = 32767;  // the program takes sides as 16-bit numbers

}  // namespace

int FindIndexRows(const BYTE* bytes, DWORD blockSize, IndexRows* rows) {
  if (bytes == nullptr || blockSize < InfoHeaderSize) return 0;
  const LONG width = static_cast<LONG>(ReadLe32(bytes + 4));
  const LONG height = static_cast<LONG>(ReadLe32(bytes + 8));
  if (ReadLe32(bytes) != InfoHeaderSize || ReadLe16(bytes + 14) != 8 ||
      ReadLe32(bytes + 16) != BI_RGB || ReadLe32(bytes + 32) > 256)
    return 0;
  if (width <= 0 || width > LargestSide || height == 0 || height > LargestSide ||
      height < -LargestSide)
    return 0;
  const DWORD offset = PixelRowsOffset(bytes);  // after the whole table
  const DWORD stride = (static_cast<DWORD>(width) + 3) & ~DWORD{3};
  const DWORD count = static_cast<DWORD>(height < 0 ? -height : height);
  if (offset > blockSize || (blockSize - offset) / stride < count) return 0;
  if (height < 0) {
    *rows = {offset, static_cast<long>(stride)};
  } else {
    *rows = {offset + (count - 1) * stride, -static_cast<long>(stride)};
  }
  return 1;
}
