// Pictures of what the headless backend shows, as 24-bit BMP files: a
// 14-byte file header, a 40-byte information header, rows bottom first,
// each padded to four bytes.
//
// Implemented: one surface, written whole. Not modelled: the frame, the
// menu bar and anything else outside the client area.
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/headless/headless_state.h"

namespace {

void Put16(std::vector<char>& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::vector<char>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

namespace headless {

bool WriteSurfaceBmp(const Surface& surface, const std::string& nativePath) {
  if (surface.pixels == nullptr || surface.width <= 0 || surface.height <= 0) return false;
  const uint32_t rowBytes = (static_cast<uint32_t>(surface.width) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(surface.height);
  std::vector<char> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + imageBytes);  // file size
  Put32(out, 0);                // reserved
  Put32(out, 54);               // offset of the pixels
  Put32(out, 40);               // information header size
  Put32(out, static_cast<uint32_t>(surface.width));
  Put32(out, static_cast<uint32_t>(surface.height));  // positive: bottom row first
  Put16(out, 1);                                      // planes
  Put16(out, 24);                                     // bits per pixel
  Put32(out, 0);                                      // BI_RGB
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dots per inch, both ways
  Put32(out, 2835);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // colours important
  for (int y = surface.height - 1; y >= 0; y--) {
    const uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.stride;
    for (int x = 0; x < surface.width; x++) {
      out.push_back(static_cast<char>(row[x] & 0xFF));          // blue
      out.push_back(static_cast<char>((row[x] >> 8) & 0xFF));   // green
      out.push_back(static_cast<char>((row[x] >> 16) & 0xFF));  // red
    }
    for (uint32_t pad = static_cast<uint32_t>(surface.width) * 3; pad < rowBytes; pad++) {
      out.push_back(0);
    }
  }
  std::ofstream file(nativePath, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  file.close();
  if (!file) {
    std::remove(nativePath.c_str());
    return false;
  }
  return true;
}

}  // namespace headless
