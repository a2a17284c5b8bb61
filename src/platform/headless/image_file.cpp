// SPDX-License-Identifier: MIT
// Pictures of what the headless backend shows, as 24-bit BMP files: a
// 14-byte file header, a 40-byte information header, rows bottom first,
// each padded to four bytes.
//
// Implemented: one surface, written whole or not at all (the file that was
// there stays). Not modelled: the frame, the menu bar and anything else
// outside the client area.
#include <vector>

#include "platform/core/files/files_internal.h"
#include "platform/headless/headless_state.h"
#include "platform/kernel.h"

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

// Through a "w+b" stream: the old file stays unless the new one was written
// whole, and a row at a time, so no picture-sized buffer is needed.
bool WriteSurfaceBmp(const Surface& surface, const std::string& nativePath) {
  if (surface.pixels == nullptr) return false;
  return WriteRowsBmp(
      surface.width, surface.height,
      [&](int y) { return surface.pixels + static_cast<size_t>(y) * surface.stride; }, nativePath);
}

bool WriteRowsBmp(int width, int height, const std::function<const uint32_t*(int y)>& rowAt,
                  const std::string& nativePath) {
  if (width <= 0 || height <= 0) return false;
  const Surface surface{nullptr, width, height, width};
  const uint32_t rowBytes = (static_cast<uint32_t>(surface.width) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(surface.height);
  std::vector<char> out;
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
  HSTREAM stream = files::OpenNativeOutput(nativePath);
  if (stream == 0) return false;
  bool written = StreamWrite(out.data(), out.size(), 1, stream) == 1;
  for (int y = surface.height - 1; y >= 0 && written; y--) {
    const uint32_t* row = rowAt(y);
    if (row == nullptr) {
      written = false;
      break;
    }
    out.assign(rowBytes, 0);
    for (int x = 0; x < surface.width; x++) {
      out[3 * x] = static_cast<char>(row[x] & 0xFF);              // blue
      out[3 * x + 1] = static_cast<char>((row[x] >> 8) & 0xFF);   // green
      out[3 * x + 2] = static_cast<char>((row[x] >> 16) & 0xFF);  // red
    }
    written = StreamWrite(out.data(), out.size(), 1, stream) == 1;
  }
  return StreamClose(stream) == 0 && written;
}

}  // namespace headless
