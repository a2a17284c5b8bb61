// SPDX-License-Identifier: MIT
// The index grid of one conversion run: a palette index per pixel.
#pragma once

#include "platform/types.h"

constexpr int MaxGridRows = 600;
constexpr int MaxGridColors = 256;  // a cell holds one byte

extern SHORT GridWidth;
extern SHORT GridHeight;
extern BYTE* GridRows[MaxGridRows];
extern WORD BackgroundIndex;

inline BYTE& GridCell(int x, int y) {
  return GridRows[y][x];
}

// A rectangle of grid cells, both ends included: a frame's border lines
// (columns left and right, rows top and bottom), or the cells a cel holds.
struct GridBox {
  SHORT left;
  SHORT top;
  SHORT right;
  SHORT bottom;
};
