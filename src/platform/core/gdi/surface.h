// SPDX-License-Identifier: MIT
// Internal to the layer: how window device contexts reach the window image.
//
// Every window keeps an image of its client area (32-bit words 0xFFRRGGBB,
// rows top first). Device contexts of a window draw into that image; the
// backend shows it (Qt) or records it (headless). When nobody sees the
// windows, they keep none: what is drawn into them is clipped away.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

struct Surface {
  uint32_t* pixels;  // nullptr when the window has no client area
  int width;
  int height;
  int stride;  // in 32-bit words
};

// Sets `count` words to `word`, eight at a time: the compiler makes vector
// stores of the eight, where a plain loop stays a word at a time.
inline void FillWords(uint32_t* words, size_t count, uint32_t word) {
  size_t i = 0;
  for (; i + 8 <= count; i += 8)
    for (size_t k = 0; k < 8; ++k) words[i + k] = word;
  for (; i < count; ++i) words[i] = word;
}

// Implemented by the window core. False for no window, a dialog, or a
// window whose client image could not be had; a window of a backend that
// keeps no client images (nobody sees them) has a surface of 0 x 0, so that
// everything drawn into it is clipped away.
bool GetWindowSurface(HWND window, Surface* surface);
// False outside the client area, when the window is iconic or hidden, or
// where the point lies off the screen.
bool IsClientPixelVisible(HWND window, int x, int y);

// Implemented by the drawing model; the window core calls these from GetDC,
// BeginPaint, ReleaseDC and EndPaint.
HDC CreateWindowDC(HWND window);
void DeleteWindowDC(HDC dc);
// True when a BitBlt or StretchDIBits has drawn into this device context
// since it was made (the event log tells a picture paint from an idle one).
bool WindowDCDrewPicture(HDC dc);

// Implemented by the drawing model: the pixels of a bitmap (for the cutter's
// preview and for tests). False for a handle that is not a bitmap.
bool GetBitmapSurface(HBITMAP bitmap, Surface* surface);
// One row of a bitmap as words (0xFFRRGGBB), read without writing the
// words of a bitmap that keeps indices (for the cutter's preview, written a
// row at a time): its own row, or `scratch` (a row's words) filled. Nullptr
// for a handle that is not a bitmap or a row outside it.
const uint32_t* ReadBitmapRow(HBITMAP bitmap, int y, uint32_t* scratch);
// The bitmap selected into a memory device context, or 0.
HBITMAP GetSelectedBitmap(HDC dc);
