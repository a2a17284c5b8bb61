// SPDX-License-Identifier: MIT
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

// The default font's cells, as in the system font of a Japanese Windows 3.1
// that the program's metrics assume: 16 pixels high, 8 wide for a
// single-byte character and 16 for a double-byte one, whatever width its
// Unifont glyph has. TextOut draws in these cells and the headless menu bar
// measures with them.
constexpr int CellHeight = 16;
// The bytes of the CP932 character at `text`, of `length` bytes left: 2 for
// a lead byte with a byte after it, else 1.
int CharacterBytes(const char* text, int length);
// The width in pixels of `length` bytes of text.
int TextWidth(const char* text, int length);
