// SPDX-License-Identifier: MIT
// Reading the few fields of a bitmap information header that the program
// uses, and the ColorCount rule.
#include "picture/display.h"
#include "platform/bytes.h"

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
