// SPDX-License-Identifier: MIT
// The headers of a bitmap file, field by field, little-endian.
#include "platform/core/gdi/bitmap_file.h"

namespace dib {

namespace {

void Put16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::string FileHeaders(const FileLayout& layout) {
  const uint32_t offset = FileHeaderSize + InfoHeaderSize + 4 * layout.colors;
  std::string out;
  out.reserve(FileHeaderSize + InfoHeaderSize);
  // BITMAPFILEHEADER
  out += "BM";
  Put32(out, offset + layout.imageBytes);  // bfSize
  Put32(out, 0);                           // bfReserved1, bfReserved2
  Put32(out, offset);                      // bfOffBits
  // BITMAPINFOHEADER
  Put32(out, InfoHeaderSize);                              // biSize
  Put32(out, static_cast<uint32_t>(layout.width));         // biWidth
  Put32(out, static_cast<uint32_t>(layout.height));        // biHeight
  Put16(out, 1);                                           // biPlanes
  Put16(out, layout.bitCount);                             // biBitCount
  Put32(out, 0);                                           // biCompression: BI_RGB
  Put32(out, layout.imageBytes);                           // biSizeImage
  Put32(out, static_cast<uint32_t>(layout.pelsPerMeter));  // biXPelsPerMeter
  Put32(out, static_cast<uint32_t>(layout.pelsPerMeter));  // biYPelsPerMeter
  Put32(out, layout.colors);                               // biClrUsed
  Put32(out, 0);                                           // biClrImportant
  return out;
}

}  // namespace dib
