// SPDX-License-Identifier: MIT
// Internal to the drawing model: decoding a device-independent bitmap
// straight into a surface. No handles here: the caller has found the bytes
// that may be read and the pixels that may be written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/gdi/surface.h"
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

// True when Draw would write every pixel of a target `width` x `height`:
// the source covers it and its bytes hold every row (never an RLE picture,
// whose runs may skip pixels).
bool Covers(const Source& source, const Placement& place, int width, int height);

// For an uncompressed DIB of 1, 2, 4 or 8 bits that Covers the target: each
// target pixel's colour-table index into `cells` (rows top first, `width`
// apart) and the table as Draw uses it into `colors` (256 words, black past
// its end). False, with nothing written, for any other source.
bool DrawIndices(const Source& source, const Placement& place, int width, int height,
                 uint8_t* cells, uint32_t* colors);

}  // namespace dib
