// Internal to the layer: how window device contexts reach the window image.
//
// Every window keeps an image of its client area (32-bit words 0xFFRRGGBB,
// rows top first). Device contexts of a window draw into that image; the
// backend shows it (Qt) or records it (headless).
#pragma once

#include <cstdint>

#include "platform/types.h"

struct Surface {
  uint32_t* pixels;  // nullptr when the window has no client area
  int width;
  int height;
  int stride;  // in 32-bit words
};

// Implemented by the window core.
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
// The bitmap selected into a memory device context, or 0.
HBITMAP GetSelectedBitmap(HDC dc);
