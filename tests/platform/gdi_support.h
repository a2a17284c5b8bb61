// SPDX-License-Identifier: MIT
// Helpers for the drawing tests: a memory device context with a bitmap to
// draw into, and a packed DIB held in a locked movable block, as the program
// hands it to StretchDIBits.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/gdi/surface.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "support/live_counts.h"

namespace gdi_test {

constexpr uint32_t Word(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}
constexpr uint32_t Untouched = Word(0x12, 0x34, 0x56);

// A memory device context holding a width x height bitmap whose every pixel
// starts as Untouched.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
    Fill(Untouched);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  void Fill(uint32_t word) {
    Surface s;
    if (!GetBitmapSurface(bitmap_, &s)) return;
    for (int i = 0; i < s.width * s.height; ++i) s.pixels[i] = word;
  }
  // Rows top first.
  std::vector<uint32_t> Pixels() const {
    Surface s;
    if (!GetBitmapSurface(bitmap_, &s)) return {};
    return std::vector<uint32_t>(s.pixels, s.pixels + s.width * s.height);
  }
  uint32_t At(int x, int y) const { return Pixels()[static_cast<size_t>(y) * width_ + x]; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// Bytes in a movable block, locked for as long as the object lives.
class LockedBlock {
 public:
  explicit LockedBlock(const std::string& bytes) {
    block_ = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    bytes_ = static_cast<BYTE*>(GlobalLock(block_));
    if (bytes_) std::memcpy(bytes_, bytes.data(), bytes.size());
  }
  ~LockedBlock() {
    GlobalUnlock(block_);
    GlobalFree(block_);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  BYTE* bytes() const { return bytes_; }

 private:
  HGLOBAL block_;
  BYTE* bytes_;
};

// Draws a packed DIB 1:1 at (x, y); the pixel rows start `bitsOffset`
// bytes into it.
inline int DrawDib(Canvas& canvas, const std::string& dib, size_t bitsOffset, int width, int height,
                   int x = 0, int y = 0) {
  LockedBlock block(dib);
  if (!block.bytes()) return -1;
  return StretchDIBits(canvas.dc(), x, y, width, height, 0, 0, width, height,
                       block.bytes() + bitsOffset, block.bytes(), DIB_RGB_COLORS, SRCCOPY);
}

// A palette made from (r, g, b) triples; deleted with the object.
class Palette {
 public:
  explicit Palette(const std::vector<PALETTEENTRY>& entries) {
    std::vector<BYTE> bytes(4 + 4 * std::max<size_t>(entries.size(), 1));
    LOGPALETTE* record = reinterpret_cast<LOGPALETTE*>(bytes.data());
    record->palVersion = 0x300;
    record->palNumEntries = static_cast<WORD>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) record->palPalEntry[i] = entries[i];
    handle_ = CreatePalette(record);
  }
  ~Palette() { DeleteObject(handle_); }
  Palette(const Palette&) = delete;
  Palette& operator=(const Palette&) = delete;
  HPALETTE handle() const { return handle_; }

 private:
  HPALETTE handle_;
};

// Checks at the end of a test that everything the test made is gone.
using fixtures::LiveCountsGuard;

}  // namespace gdi_test
