// SPDX-License-Identifier: MIT
// Reading KiSS palette files into 8-bit colours, every group, and writing
// them from their records.
#include "kiss/palette_file.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"

namespace {

constexpr unsigned char PaletteMark = 0x10;
constexpr size_t OldGroupBytes = 32;  // 16 colours of 12 bits

}  // namespace

KissReason ReadPaletteFile(const std::string& bytes, KissPalette* palette) {
  *palette = KissPalette();
  size_t data = 0;
  if (bytes.size() >= 4 && bytes.compare(0, 4, "KiSS") == 0) {
    if (bytes.size() < KissPaletteHeaderSize ||
        static_cast<unsigned char>(bytes[4]) != PaletteMark || (bytes[5] != 12 && bytes[5] != 24))
      return KISS_PALETTE_DAMAGED;
    palette->form = KISS_PALETTE_GS;
    std::memcpy(palette->header, bytes.data(), KissPaletteHeaderSize);
    palette->bits = bytes[5];
    palette->colors = ReadLe16(&bytes[8]);
    palette->groups = ReadLe16(&bytes[10]);
    data = KissPaletteHeaderSize;
    if (palette->colors < 1 || palette->colors > 256 || palette->groups < 1 ||
        palette->groups > KissMostGroups) {
      *palette = KissPalette();
      return KISS_PALETTE_DAMAGED;
    }
  } else {
    if (bytes.size() < OldGroupBytes) return KISS_PALETTE_DAMAGED;
    palette->form = KISS_PALETTE_OLD;
    palette->bits = 12;
    palette->colors = 16;
    palette->groups =
        static_cast<int>(std::min<size_t>(bytes.size() / OldGroupBytes, KissOldGroups));
  }
  const size_t each = palette->bits == 24 ? 3 : 2;
  const size_t count = static_cast<size_t>(palette->colors) * palette->groups;
  if (bytes.size() - data < count * each) {
    *palette = KissPalette();
    return KISS_PALETTE_DAMAGED;
  }
  palette->rgb.resize(count * 3);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* in =
        reinterpret_cast<const unsigned char*>(bytes.data()) + data + i * each;
    uint8_t* out = &palette->rgb[i * 3];
    if (each == 3) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    } else {
      // Red in the first byte's high nibble, blue in its low one, green in
      // the second's low nibble; 15 is full.
      out[0] = static_cast<uint8_t>((in[0] >> 4) * 17);
      out[1] = static_cast<uint8_t>((in[1] & 0x0F) * 17);
      out[2] = static_cast<uint8_t>((in[0] & 0x0F) * 17);
    }
  }
  return KISS_READ;
}

namespace {

size_t DataStart(const KissPalette& palette) {
  return palette.form == KISS_PALETTE_GS ? KissPaletteHeaderSize : 0;
}

size_t ColourBytes(const KissPalette& palette) {
  return palette.bits == 24 ? 3 : 2;
}

}  // namespace

uint8_t FourBitsOf(uint8_t value) {
  return static_cast<uint8_t>((value + 8) / 17);
}

KissPaletteRest PaletteRest(const std::string& bytes, const KissPalette& palette) {
  KissPaletteRest rest;
  const size_t count = static_cast<size_t>(palette.colors) * palette.groups;
  const size_t start = DataStart(palette), each = ColourBytes(palette);
  const size_t end = start + count * each;
  if (end < bytes.size()) rest.tail = bytes.substr(end);
  if (each == 3) return rest;
  std::string spare(count, '\0');
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    spare[i] = static_cast<char>(static_cast<unsigned char>(bytes[start + i * 2 + 1]) >> 4);
    any = any || spare[i] != 0;
  }
  if (any) rest.spare = spare;
  return rest;
}

std::string PaletteFileBytes(const KissPalette& palette, const KissPaletteRest& rest) {
  std::string file;
  if (palette.form == KISS_PALETTE_GS) {
    file.assign(reinterpret_cast<const char*>(palette.header), KissPaletteHeaderSize);
    file.replace(0, 4, "KiSS");
    file[4] = static_cast<char>(PaletteMark);
    file[5] = static_cast<char>(palette.bits);
    PutLe16(&file[8], palette.colors);
    PutLe16(&file[10], palette.groups);
  }
  const size_t count = static_cast<size_t>(palette.colors) * palette.groups;
  for (size_t i = 0; i < count && i * 3 + 2 < palette.rgb.size(); ++i) {
    const uint8_t* rgb = &palette.rgb[i * 3];
    if (palette.bits == 24) {
      file.append(reinterpret_cast<const char*>(rgb), 3);
      continue;
    }
    const int spare = i < rest.spare.size() ? rest.spare[i] & 0x0F : 0;
    file += static_cast<char>(FourBitsOf(rgb[0]) << 4 | FourBitsOf(rgb[2]));
    file += static_cast<char>(spare << 4 | FourBitsOf(rgb[1]));
  }
  return file + rest.tail;
}
