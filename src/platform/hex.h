// SPDX-License-Identifier: MIT
// A hexadecimal digit's value, in either letter case: the one spelling of
// it for the font's glyph rows, the icon's art, the script's numbers and the
// layout's bytes.
#pragma once

// 0..15, or -1 where `c` is no hexadecimal digit.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
