// SPDX-License-Identifier: MIT
// Internal to the drawing model: decoding a device-independent bitmap
// straight into a surface. No handles here: the caller has found the bytes
// that may be read and the pixels that may be written.
#pragma once

#include <cstddef>

#include "platform/core/surface.h"
#include "platform/types.h"

namespace dib {

struct Source {
  const BYTE* info;  // the bitmap information header, then masks or colours
  size_t infoBytes;  // how many bytes from `info` may be read
  const BYTE* bits;  // the pixel rows
  size_t bitsBytes;  // how many bytes from `bits` may be read
};

// A 1:1 copy of the source rectangle (xSrc, ySrc, width, height) to
// (xDest, yDest). As in Windows, ySrc counts from the bottom row of a
// bottom-up picture and from the top row of a top-down one.
struct Placement {
  int xDest, yDest;
  int xSrc, ySrc;
  int width, height;
};

// Draws what the source holds, clipped to the target. Colour indices past
// the colour table (or past the bytes that hold it) draw black; rows and
// pixels the bytes lack, and pixels an RLE picture skips, are not drawn.
// Returns the number of destination rows inside the clip, or 0 when the
// layout is not one that can be drawn (nothing is drawn then).
int Draw(const Source& source, const Placement& place, const Surface& target);

}  // namespace dib
