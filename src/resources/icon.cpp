// SPDX-License-Identifier: MIT
// Icon ICON_Pictrim: 32 x 32 pixels in 16 colours. A doll in a one-pixel
// frame, and scissors cutting along the frame's bottom line.
//
// The picture is kept as text, one character a pixel: "." is white, a hex
// digit is that entry of the colour table. scripts/icon-png.py reads these
// rows to make data/pictrim.png.
#include "resources/resources.h"

#include "platform/hex.h"

namespace {

// The 16 colours of the standard VGA palette (blue, green, red, 0).
const RGBQUAD IconColors[16] = {
    {0x00, 0x00, 0x00, 0}, {0x00, 0x00, 0x80, 0}, {0x00, 0x80, 0x00, 0}, {0x00, 0x80, 0x80, 0},
    {0x80, 0x00, 0x00, 0}, {0x80, 0x00, 0x80, 0}, {0x80, 0x80, 0x00, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0}, {0x00, 0x00, 0xFF, 0}, {0x00, 0xFF, 0x00, 0}, {0x00, 0xFF, 0xFF, 0},
    {0xFF, 0x00, 0x00, 0}, {0xFF, 0x00, 0xFF, 0}, {0xFF, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0},
};

// 0 black, 1 maroon (hair), 7 silver and 8 grey (blades), 9 red (handles),
// B yellow (skin), C blue (the frame), D magenta (the dress).
constexpr const char* IconArt[32] = {
    "................................",  //
    "..CCCCCCCCCCCCCCCCCCCC..........",  //
    "..C..................C..........",  //
    "..C.......1111.......C..........",  //
    "..C......111111......C..........",  //
    "..C.....11BBBB11.....C..........",  //
    "..C.....1B0BB0B1.....C..........",  //
    "..C.....1BBBBBB1.....C..........",  //
    "..C.....1BB99BB1.....C..........",  //
    "..C......1BBBB1......C..........",  //
    "..C........BB........C..........",  //
    "..C.....DDDDDDDD.....C..........",  //
    "..C....BDDDDDDDDB....C..........",  //
    "..C...B.DDDDDDDD.B...C..........",  //
    "..C..B...DDDDDD...B..C..........",  //
    "..C.....DDDDDDDD.....C..........",  //
    "..C....DDDDDDDDDD....C..........",  //
    "..C...DDDDDDDDDDDD...C..........",  //
    "..C..DDDDDDDDDDDDDD..C..........",  //
    "..C.......B..B.......C..........",  //
    "..C.......B..B.......C..........",  //
    "..C.......B..B.......C...9999...",  //
    "..C......00..00......C..9....9..",  //
    "..C.......7777.......C..9....9..",  //
    "..C.......88887777...C..99999...",  //
    "..C..............888789.........",  //
    "..CCCCCCCCCCCCCCCCCCCC0.........",  //
    "..............7777888889........",  //
    "..........77778888......99999...",  //
    "..........8888..........9....9..",  //
    "........................9....9..",  //
    ".........................9999...",  //
};

constexpr int Nibble(char c) {
  return HexDigitValue(c) < 0 ? 15 : HexDigitValue(c);  // "." and anything else: white
}

constexpr bool RowsAreWhole() {
  for (const char* row : IconArt) {
    int length = 0;
    while (row[length] != '\0') length++;
    if (length != 32) return false;
  }
  return true;
}
static_assert(RowsAreWhole(), "every row of the icon is 32 pixels");

struct PackedPixels {
  BYTE bytes[32 * 16];
};

// Two pixels a byte, the left one in the high nibble.
constexpr PackedPixels Pack() {
  PackedPixels packed{};
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 32; x += 2) {
      packed.bytes[y * 16 + x / 2] =
          static_cast<BYTE>((Nibble(IconArt[y][x]) << 4) | Nibble(IconArt[y][x + 1]));
    }
  }
  return packed;
}

constexpr PackedPixels IconPixels = Pack();

}  // namespace

const IconResource PictrimIcon = {"ICON_Pictrim", IconColors, IconPixels.bytes};
