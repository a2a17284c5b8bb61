// SPDX-License-Identifier: MIT
// Reading the few fields of a bitmap information header that the program
// uses, the ColorCount rule and where the pixel rows start.
#include "picture/display.h"
#include "platform/bytes.h"

namespace {

constexpr DWORD HeaderSizeField = 0;
constexpr DWORD CompressionField = 16;
constexpr DWORD MasksSize = 12;  // three bit-field masks after a 40-byte header

}  // namespace

SHORT HeaderWidth(const BYTE* header) {
  return static_cast<SHORT>(ReadLe16(header + 4));
}

SHORT HeaderHeight(const BYTE* header) {
  return static_cast<SHORT>(ReadLe16(header + 8));
}

int HeaderRows(const BYTE* header) {
  int height = HeaderHeight(header);
  return height < 0 ? -height : height;
}

void SetHeaderSize(BYTE* header, LONG width, LONG height) {
  PutLe32(header + 4, static_cast<DWORD>(width));
  PutLe32(header + 8, static_cast<DWORD>(height));
}

DWORD PixelRowsOffset(const BYTE* header) {
  DWORD headerSize = ReadLe16(header + HeaderSizeField);
  DWORD offset = headerSize + 4 * static_cast<DWORD>(ColorCount(header));
  if (headerSize == 40 && ReadLe32(header + CompressionField) == BI_BITFIELDS) offset += MasksSize;
  return offset;
}

WORD ColorCount(const BYTE* header) {
  WORD used = ReadLe16(header + 32);
  if (used != 0) return used;
  switch (ReadLe16(header + 14)) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}
