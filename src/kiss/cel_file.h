// SPDX-License-Identifier: MIT
// KiSS cel files (CEL): the KiSS/GS form (a 32-byte header: "KiSS", the
// cel mark, bits per pixel, size and offsets, then the pixels) at 4 or 8
// bits of palette indices or 32 bits of colour (CKiSS: blue, green, red,
// alpha), and the old form (a width and a height, then 4-bit pixels); read
// into a record and written again from it, byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kiss/reasons.h"

constexpr int KissCelHeaderSize = 32;

enum KissCelForm {
  KISS_CEL_OLD,  // no header: width, height, 4-bit pixels
  KISS_CEL_GS,   // the KiSS/GS header
};

struct KissCel {
  KissCelForm form = KISS_CEL_GS;
  int bits = 8;  // 4 or 8 (palette indices), 32 (colours with alpha)
  int width = 0, height = 0;
  int xOffset = 0, yOffset = 0;
  uint8_t header[KissCelHeaderSize] = {};  // as stored (the KiSS/GS form), every byte kept
  size_t pixelsAt = 0;                     // where the pixels begin in the file
  size_t rowBytes = 0;                     // one row as stored
};

// Reads a cel's header from the file's bytes and checks that its pixels
// are all there: KISS_READ, KISS_CEL_KIND for a KiSS/GS cel of bits not
// read (`cel->bits` says which), else KISS_CEL_DAMAGED.
KissReason ReadCelHeader(const std::string& bytes, KissCel* cel);

// The pixels as stored: rows of `rowBytes`, `height` of them.
std::string CelPixelBytes(const std::string& bytes, const KissCel& cel);

// A 4- or 8-bit cel's pixels as palette indices, one byte each, row by row.
std::vector<uint8_t> CelIndices(const std::string& bytes, const KissCel& cel);
// Row `y` of them into `out` (width bytes).
void CelRowIndices(const std::string& bytes, const KissCel& cel, int y, uint8_t* out);

// What a cel file holds that its header and indices do not say: the unused
// low nibble that ends each row of a 4-bit cel of odd width, and the bytes
// after the pixels. Both empty for most files.
struct KissCelRest {
  std::string rowEnds;  // one byte (0 to 15) a row; empty when every one is 0
  std::string tail;     // after the last row
};
KissCelRest CelRest(const std::string& bytes, const KissCel& cel);

// The header as the record says it: for the KiSS/GS form the stored header
// with bits, size and offsets put in (its mark kept, 0x20 for a record made
// afresh); for the old form the width and the height.
std::string CelHeaderBytes(const KissCel& cel);

// A 4- or 8-bit cel's file from its record and its indices (width x height,
// row by row; a 4-bit cel keeps each index's low nibble, the first of two in
// the high one), then `rest`. CelFileBytes(cel, CelIndices(bytes, cel),
// CelRest(bytes, cel)) is `bytes` again. Empty for other bits, or
// when `indices` are fewer.
std::string CelFileBytes(const KissCel& cel, const std::vector<uint8_t>& indices,
                         const KissCelRest& rest = {});
