// SPDX-License-Identifier: MIT
// KiSS palette files (KCF): the KiSS/GS form (a 32-byte header: "KiSS",
// the palette mark, 12 or 24 bits a colour, colours per group, groups,
// then the colours) and the old form (no header: 12-bit groups of 16
// colours, 32 bytes each); read into a record and written again from it,
// byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kiss/reasons.h"

constexpr int KissPaletteHeaderSize = 32;
constexpr int KissMostGroups = 256;  // groups a KiSS/GS palette file may hold
constexpr int KissOldGroups = 10;    // the old form: one group a set, at most

enum KissPaletteForm {
  KISS_PALETTE_OLD,  // no header
  KISS_PALETTE_GS,   // the KiSS/GS header
};

struct KissPalette {
  KissPaletteForm form = KISS_PALETTE_GS;
  int bits = 24;  // 12 or 24 bits a colour as stored
  int colors = 0;
  int groups = 0;
  uint8_t header[KissPaletteHeaderSize] = {};  // as stored (the KiSS/GS form)
  std::vector<uint8_t> rgb;                    // groups * colors * 3, 8 bits each
};

// Reads a palette file's colours: KISS_READ, else KISS_PALETTE_DAMAGED
// with `palette` empty. 12-bit colours are scaled by 17 (15 is full).
KissReason ReadPaletteFile(const std::string& bytes, KissPalette* palette);

// What a palette file holds that its record does not say: the unused high
// nibble of each 12-bit colour's second byte, and the bytes after the
// colours. Both empty for most files.
struct KissPaletteRest {
  std::string spare;  // one byte (0 to 15) a colour; empty when every one is 0
  std::string tail;   // after the last group
};
KissPaletteRest PaletteRest(const std::string& bytes, const KissPalette& palette);

// A palette file from its record: for the KiSS/GS form the stored header
// with bits, colours and groups put in, then every group's colours at the
// record's bits (an 8-bit value v as 12 bits: the nearest of 0, 17, ...,
// 255), then `rest`. PaletteFileBytes(palette, PaletteRest(bytes, palette))
// is `bytes` again.
std::string PaletteFileBytes(const KissPalette& palette, const KissPaletteRest& rest = {});

// An 8-bit colour value as the 4 bits a 12-bit palette stores.
uint8_t FourBitsOf(uint8_t value);
