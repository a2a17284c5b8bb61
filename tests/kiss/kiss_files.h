// SPDX-License-Identifier: MIT
// Small KiSS files for tests, built byte by byte: cel and palette headers.
#pragma once

#include <string>

#include "support/fixtures.h"

namespace kissfiles {

// A KiSS/GS cel header: `mark` (0x20, or 0x21 for CKiSS), `bits`, size and
// offsets.
inline std::string CelHeader(int bits, int w, int h, int x = 0, int y = 0, int mark = 0x20) {
  return "KiSS" + fixtures::Bytes({mark, bits, 0, 0}) + fixtures::Le16(w) + fixtures::Le16(h) +
         fixtures::Le16(x) + fixtures::Le16(y) + std::string(16, '\0');
}

inline std::string PaletteHeader(int bits, int colors, int groups) {
  return "KiSS" + fixtures::Bytes({0x10, bits, 0, 0}) + fixtures::Le16(colors) +
         fixtures::Le16(groups) + std::string(20, '\0');
}

// A 24-bit palette of `colors` colours in one group, colour i = (i, i, i).
inline std::string GreyPalette(int colors) {
  std::string bytes = PaletteHeader(24, colors, 1);
  for (int i = 0; i < colors; ++i) bytes += fixtures::Bytes({i, i, i});
  return bytes;
}

}  // namespace kissfiles
