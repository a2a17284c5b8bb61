// SPDX-License-Identifier: MIT
// Small PNG files for tests, written with libpng from palette indices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace fixtures {

enum class PngKind {
  Palette,    // PLTE of `colors`, indices as given
  Grey,       // the indices are the grey levels
  Grey16,     // 16-bit greys: index * 257
  GreyAlpha,  // greys with an opaque alpha channel
  Rgb,        // truecolour: each index's colour
};

struct PngSpec {
  PngKind kind = PngKind::Palette;
  int bitDepth = 8;  // 1, 2, 4 or 8 for Palette and Grey
  bool interlaced = false;
};

// The colours a greyscale PNG of `bits` bits stands for: 2, 4, 16 or 256
// levels from black to white.
std::vector<Rgb> GreyLevels(int bits);

// A PNG of width x height pixels from a flat index array, rows top first.
std::string MakePng(int width, int height, const std::vector<uint8_t>& indices,
                    const std::vector<Rgb>& colors, const PngSpec& spec);

}  // namespace fixtures
