// SPDX-License-Identifier: MIT
// What the benchmarks share: the start of the 8-bit BMP files they cut.
#pragma once

#include <cstdint>
#include <string>

namespace bench_support {

inline void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The file header, the 40-byte header (`clrUsed` as given) and a table of
// 256 distinct colours of a bottom-up 8-bit BMP; its pixel rows follow.
inline std::string Bmp8Head(int width, int height, uint32_t clrUsed) {
  const int stride = (width + 3) & ~3;
  const uint32_t offset = 14 + 40 + 256 * 4;
  std::string s = "BM";
  Put(s, offset + stride * height, 4);
  Put(s, 0, 4);
  Put(s, offset, 4);
  for (uint32_t v : {40u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
    Put(s, v, 4);
  Put(s, 1, 2);
  Put(s, 8, 2);
  for (uint32_t v : {0u, 0u, 2835u, 2835u, clrUsed, 0u}) Put(s, v, 4);
  for (int i = 0; i < 256; ++i) Put(s, (i * 7 % 256) | ((255 - i) << 8) | (i << 16), 4);
  return s;
}

}  // namespace bench_support
