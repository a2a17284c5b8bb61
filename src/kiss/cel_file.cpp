// SPDX-License-Identifier: MIT
// Reading KiSS cel files: the header, and the pixels checked to be all
// there before anything takes them.
#include "kiss/cel_file.h"

#include <cstring>

#include "platform/bytes.h"

namespace {

constexpr unsigned char CelMark = 0x20;
constexpr unsigned char ColourCelMark = 0x21;  // CKiSS marks some 32-bit cels so

size_t RowBytes(int bits, int width) {
  if (bits == 4) return (static_cast<size_t>(width) + 1) / 2;
  return static_cast<size_t>(width) * (bits / 8);
}

}  // namespace

KissReason ReadCelHeader(const std::string& bytes, KissCel* cel) {
  *cel = KissCel();
  if (bytes.size() >= 4 && bytes.compare(0, 4, "KiSS") == 0) {
    if (bytes.size() < KissCelHeaderSize) return KISS_CEL_DAMAGED;
    const unsigned char mark = static_cast<unsigned char>(bytes[4]);
    if (mark != CelMark && mark != ColourCelMark) return KISS_CEL_DAMAGED;
    cel->form = KISS_CEL_GS;
    std::memcpy(cel->header, bytes.data(), KissCelHeaderSize);
    cel->bits = static_cast<unsigned char>(bytes[5]);
    cel->width = ReadLe16(&bytes[8]);
    cel->height = ReadLe16(&bytes[10]);
    cel->xOffset = ReadLe16(&bytes[12]);
    cel->yOffset = ReadLe16(&bytes[14]);
    cel->pixelsAt = KissCelHeaderSize;
    if (cel->bits != 4 && cel->bits != 8 && cel->bits != 32) {
      // Well formed, but of a kind not read; the bits say which.
      const int bits = cel->bits;
      *cel = KissCel();
      cel->bits = bits;
      return KISS_CEL_KIND;
    }
    if (mark == ColourCelMark && cel->bits != 32) {
      *cel = KissCel();
      return KISS_CEL_DAMAGED;
    }
  } else {
    if (bytes.size() < 4) return KISS_CEL_DAMAGED;
    cel->form = KISS_CEL_OLD;
    cel->bits = 4;
    cel->width = ReadLe16(&bytes[0]);
    cel->height = ReadLe16(&bytes[2]);
    cel->pixelsAt = 4;
  }
  cel->rowBytes = RowBytes(cel->bits, cel->width);
  if (cel->width == 0 || cel->height == 0 ||
      (bytes.size() - cel->pixelsAt) / cel->rowBytes < static_cast<size_t>(cel->height)) {
    *cel = KissCel();
    return KISS_CEL_DAMAGED;
  }
  return KISS_READ;
}

std::string CelPixelBytes(const std::string& bytes, const KissCel& cel) {
  return bytes.substr(cel.pixelsAt, cel.rowBytes * cel.height);
}

std::vector<uint8_t> CelIndices(const std::string& bytes, const KissCel& cel) {
  std::vector<uint8_t> pixels;
  if (cel.bits != 4 && cel.bits != 8) return pixels;
  pixels.resize(static_cast<size_t>(cel.width) * cel.height);
  for (int y = 0; y < cel.height; ++y) {
    const unsigned char* in =
        reinterpret_cast<const unsigned char*>(bytes.data()) + cel.pixelsAt + y * cel.rowBytes;
    uint8_t* out = pixels.data() + static_cast<size_t>(y) * cel.width;
    for (int x = 0; x < cel.width; ++x)
      out[x] = cel.bits == 8 ? in[x] : (x & 1 ? in[x / 2] & 0x0F : in[x / 2] >> 4);
  }
  return pixels;
}
