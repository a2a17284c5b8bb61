// Internal to the layer: the default font of every device context, GNU
// Unifont (Japanese glyphs first), read from its .hex files on first use.
#pragma once

#include <cstdint>
#include <string>

// True when the font files are there; otherwise a text that says what is
// missing. The window core calls it at start-up.
bool CheckDefaultFont(std::string* error);

// Tests: the folder that holds unifont_jp.hex and unifont.hex (empty: the
// system's).
void SetDefaultFontFolder(const std::string& folder);

// A glyph 8 or 16 pixels wide and 16 high; bit 15 of a row is its left
// pixel (8-pixel glyphs use bits 15..8).
struct Glyph {
  int width;
  uint16_t rows[16];
};

// The glyph for a code point; false when neither file has it.
bool FindGlyph(uint32_t codePoint, Glyph* glyph);
