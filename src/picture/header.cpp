// SPDX-License-Identifier: MIT
// Reading the few fields of a bitmap information header that the program
// uses, and the ColorCount rule.
#include "picture/display.h"

namespace {

WORD Le16(const BYTE* p) {
  return static_cast<WORD>(p[0] | (p[1] << 8));
}

void PutLe32(BYTE* p, LONG value) {
  DWORD v = static_cast<DWORD>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

}  // namespace

SHORT HeaderWidth(const BYTE* header) {
  return static_cast<SHORT>(Le16(header + 4));
}

SHORT HeaderHeight(const BYTE* header) {
  return static_cast<SHORT>(Le16(header + 8));
}

int HeaderRows(const BYTE* header) {
  int height = HeaderHeight(header);
  return height < 0 ? -height : height;
}

void SetHeaderSize(BYTE* header, LONG width, LONG height) {
  PutLe32(header + 4, width);
  PutLe32(header + 8, height);
}

WORD ColorCount(const BYTE* header) {
  WORD used = Le16(header + 32);
  if (used != 0) return used;
  switch (Le16(header + 14)) {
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
