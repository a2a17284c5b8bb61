// SPDX-License-Identifier: MIT
// The picture's logical palette, made from the colour table that follows
// the 40-byte header in the picture block.
//
// The table is always read from block offset 40; entries that the header
// declares but the block does not hold become black, so a lying header
// never makes this read past the block.
#include <algorithm>

#include "picture/display.h"
#include "platform/gdi.h"
#include "platform/kernel.h"

namespace {

constexpr DWORD TableOffset = 40;
constexpr WORD PaletteVersion = 0x300;

// The colour entry i of the table, or black when the block ends before it.
PALETTEENTRY TableEntry(const BYTE* bytes, DWORD blockSize, DWORD i) {
  DWORD at = TableOffset + 4 * i;
  if (at + 3 > blockSize) return PALETTEENTRY{0, 0, 0, 0};
  return PALETTEENTRY{bytes[at + 2], bytes[at + 1], bytes[at], 0};
}

}  // namespace

SHORT BuildPicturePalette(HPALETTE* palette, HGLOBAL block) {
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(block));
  DWORD blockSize = GlobalSize(block);
  WORD n = (bytes && blockSize >= TableOffset) ? ColorCount(bytes) : 0;
  // The record: version, count, then n entries (room for one at least).
  HGLOBAL recordBlock = GlobalAlloc(GMEM_MOVEABLE, 4 + 4 * std::max<DWORD>(n, 1));
  if (recordBlock == 0) {
    GlobalUnlock(block);
    GlobalFree(block);
    return 6;
  }
  LOGPALETTE* record = static_cast<LOGPALETTE*>(GlobalLock(recordBlock));
  record->palVersion = PaletteVersion;
  record->palNumEntries = n;
  for (DWORD i = 0; i < n; ++i) record->palPalEntry[i] = TableEntry(bytes, blockSize, i);
  *palette = CreatePalette(record);
  GlobalUnlock(recordBlock);
  GlobalFree(recordBlock);
  GlobalUnlock(block);
  return 0;
}
