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
#include "platform/core/gdi/bitmap_file.h"
#include "platform/headless/headless_state.h"
#include "platform/kernel.h"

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
  const std::string headers = dib::FileHeaders({.width = surface.width,
                                                .height = surface.height,
                                                .bitCount = 24,
                                                .colors = 0,
                                                .imageBytes = imageBytes,
                                                .pelsPerMeter = 2835});  // 72 dots per inch
  HSTREAM stream = files::OpenNativeOutput(nativePath);
  if (stream == 0) return false;
  bool written = StreamWrite(headers.data(), headers.size(), 1, stream) == 1;
  std::vector<char> out;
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
