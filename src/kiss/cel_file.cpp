// SPDX-License-Identifier: MIT
// Reading KiSS cel files (the header, and the pixels checked to be all
// there before anything takes them) and writing them from their records.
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

void CelRowIndices(const std::string& bytes, const KissCel& cel, int y, uint8_t* out) {
  const unsigned char* in =
      reinterpret_cast<const unsigned char*>(bytes.data()) + cel.pixelsAt + y * cel.rowBytes;
  if (cel.bits == 8) {
    std::memcpy(out, in, static_cast<size_t>(cel.width));
    return;
  }
  for (int x = 0; x < cel.width; ++x) out[x] = x & 1 ? in[x / 2] & 0x0F : in[x / 2] >> 4;
}

std::vector<uint8_t> CelIndices(const std::string& bytes, const KissCel& cel) {
  std::vector<uint8_t> pixels;
  if (cel.bits != 4 && cel.bits != 8) return pixels;
  pixels.resize(static_cast<size_t>(cel.width) * cel.height);
  for (int y = 0; y < cel.height; ++y)
    CelRowIndices(bytes, cel, y, pixels.data() + static_cast<size_t>(y) * cel.width);
  return pixels;
}

KissCelRest CelRest(const std::string& bytes, const KissCel& cel) {
  KissCelRest rest;
  const size_t end = cel.pixelsAt + cel.rowBytes * cel.height;
  if (end < bytes.size()) rest.tail = bytes.substr(end);
  if (cel.bits != 4 || cel.width % 2 == 0) return rest;
  std::string ends(static_cast<size_t>(cel.height), '\0');
  bool any = false;
  for (int y = 0; y < cel.height; ++y) {
    const char last = bytes[cel.pixelsAt + (y + 1) * cel.rowBytes - 1];
    ends[y] = static_cast<char>(last & 0x0F);
    any = any || ends[y] != 0;
  }
  if (any) rest.rowEnds = ends;
  return rest;
}

std::string CelHeaderBytes(const KissCel& cel) {
  std::string header;
  if (cel.form == KISS_CEL_OLD) {
    AppendLe16(header, cel.width);
    AppendLe16(header, cel.height);
    return header;
  }
  header.assign(reinterpret_cast<const char*>(cel.header), KissCelHeaderSize);
  header.replace(0, 4, "KiSS");
  const unsigned char mark = static_cast<unsigned char>(header[4]);
  if (mark != CelMark && mark != ColourCelMark) header[4] = static_cast<char>(CelMark);
  header[5] = static_cast<char>(cel.bits);
  PutLe16(&header[8], cel.width);
  PutLe16(&header[10], cel.height);
  PutLe16(&header[12], cel.xOffset);
  PutLe16(&header[14], cel.yOffset);
  return header;
}

std::string CelFileBytes(const KissCel& cel, const std::vector<uint8_t>& indices,
                         const KissCelRest& rest) {
  if ((cel.bits != 4 && cel.bits != 8) ||
      indices.size() < static_cast<size_t>(cel.width) * cel.height)
    return "";
  std::string file = CelHeaderBytes(cel);
  const size_t rowBytes = RowBytes(cel.bits, cel.width);
  const size_t start = file.size();
  file.resize(start + rowBytes * cel.height, '\0');
  unsigned char* out = reinterpret_cast<unsigned char*>(&file[start]);
  for (int y = 0; y < cel.height; ++y, out += rowBytes) {
    const uint8_t* in = indices.data() + static_cast<size_t>(y) * cel.width;
    if (cel.bits == 8) {
      std::memcpy(out, in, rowBytes);
      continue;
    }
    for (int x = 0; x < cel.width; ++x)
      out[x / 2] |= static_cast<unsigned char>(x & 1 ? in[x] & 0x0F : (in[x] & 0x0F) << 4);
    if (static_cast<size_t>(y) < rest.rowEnds.size())
      out[rowBytes - 1] |= static_cast<unsigned char>(rest.rowEnds[y] & 0x0F);
  }
  return file + rest.tail;
}
