// SPDX-License-Identifier: MIT
// The headers of a bitmap file, field by field, little-endian.
#include "platform/core/gdi/bitmap_file.h"

#include "platform/bytes.h"

namespace dib {

std::string FileHeaders(const FileLayout& layout) {
  const uint32_t offset = FileHeaderSize + InfoHeaderSize + 4 * layout.colors;
  std::string out;
  out.reserve(FileHeaderSize + InfoHeaderSize);
  // BITMAPFILEHEADER
  out += "BM";
  AppendLe32(out, offset + layout.imageBytes);  // bfSize
  AppendLe32(out, 0);                           // bfReserved1, bfReserved2
  AppendLe32(out, offset);                      // bfOffBits
  // BITMAPINFOHEADER
  AppendLe32(out, InfoHeaderSize);                              // biSize
  AppendLe32(out, static_cast<uint32_t>(layout.width));         // biWidth
  AppendLe32(out, static_cast<uint32_t>(layout.height));        // biHeight
  AppendLe16(out, 1);                                           // biPlanes
  AppendLe16(out, layout.bitCount);                             // biBitCount
  AppendLe32(out, 0);                                           // biCompression: BI_RGB
  AppendLe32(out, layout.imageBytes);                           // biSizeImage
  AppendLe32(out, static_cast<uint32_t>(layout.pelsPerMeter));  // biXPelsPerMeter
  AppendLe32(out, static_cast<uint32_t>(layout.pelsPerMeter));  // biYPelsPerMeter
  AppendLe32(out, layout.colors);                               // biClrUsed
  AppendLe32(out, 0);                                           // biClrImportant
  return out;
}

}  // namespace dib
