// SPDX-License-Identifier: MIT
// What the example painters share: an 8-bit bitmap file of a painted grid,
// and reading a file whole, so that the example set and the README's sheet
// are written alike.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bytes.h"

namespace painting {

struct Rgb {
  int r, g, b;
};

// An 8-bit BI_RGB bitmap file, rows bottom first, with its colour table:
// `indices` holds `width` x `height` cells, row 0 at the top; `width` a
// multiple of 4, so that no row needs padding.
inline std::string BitmapFile(int width, int height, const std::vector<Rgb>& colours,
                              const std::vector<int>& indices) {
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(colours.size()) * 4;
  const uint32_t pixels = static_cast<uint32_t>(width * height);
  std::string s = "BM";
  AppendLe32(s, offset + pixels);
  AppendLe32(s, 0);
  AppendLe32(s, offset);
  AppendLe32(s, 40);
  AppendLe32(s, width);
  AppendLe32(s, height);
  AppendLe16(s, 1);
  AppendLe16(s, 8);
  AppendLe32(s, 0);
  AppendLe32(s, pixels);
  AppendLe32(s, 2835);
  AppendLe32(s, 2835);
  AppendLe32(s, static_cast<uint32_t>(colours.size()));
  AppendLe32(s, 0);
  for (const Rgb& c : colours) {
    s.push_back(static_cast<char>(c.b));
    s.push_back(static_cast<char>(c.g));
    s.push_back(static_cast<char>(c.r));
    s.push_back('\0');
  }
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) s.push_back(static_cast<char>(indices[y * width + x]));
  return s;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace painting
