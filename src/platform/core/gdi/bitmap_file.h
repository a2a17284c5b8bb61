// SPDX-License-Identifier: MIT
// Internal to the layer: the headers of a bitmap file that the layer writes
// (a PNG decoded for the picture loader, a headless surface saved as a
// picture), each field in its place.
#pragma once

#include <cstdint>
#include <string>

namespace dib {

constexpr uint32_t FileHeaderSize = 14;  // BITMAPFILEHEADER
constexpr uint32_t InfoHeaderSize = 40;  // BITMAPINFOHEADER

struct FileLayout {
  int32_t width;
  int32_t height;        // positive: the bottom row first
  uint16_t bitCount;     // 8 or 24
  uint32_t colors;       // colour-table entries after the headers, 4 bytes each
  uint32_t imageBytes;   // the rows, each padded to four bytes
  int32_t pelsPerMeter;  // both ways; 0 for none said
};

// The file header and the information header (uncompressed, every colour of
// the table used), 54 bytes; the colour table and the rows follow them.
std::string FileHeaders(const FileLayout& layout);

}  // namespace dib
