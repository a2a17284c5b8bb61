// SPDX-License-Identifier: MIT
// The index grid of one conversion run: a palette index per pixel, in rows
// that the row table points at: a block of the run's own, or the picture's
// own rows of indices.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int MaxGridRows = 600;         // the window's limit, and the plain cut's
constexpr int MaxGridTableRows = 32767;  // the row table's: a sheet cut by its layout
constexpr int MaxGridColors = 256;       // a cell holds one byte

extern SHORT GridWidth;
extern SHORT GridHeight;
extern BYTE* GridRows[MaxGridTableRows];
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

// right - left and bottom - top of the smallest frame: a spot that spans
// less either way is no frame.
constexpr int SmallestSpan = 5;

// One block of GridWidth x GridHeight cells in `block`, locked, with the
// row table pointing into it. 0 when there is no memory for it.
int AllocateGrid(HGLOBAL* block);
// The row table over rows already in memory: row y at top + y * step (a
// negative step for rows stored bottom first).
void PointGridRows(BYTE* top, ptrdiff_t step);
// The block unlocked and freed, when there is one, and the row table
// cleared: between runs nothing may read a grid that is gone.
void FreeGrid(HGLOBAL* block);
// The rows a grid of GridHeight rows points at set to none; every row below
// them is none already. (The table is large enough for a sheet: clearing all
// of it would write pages that nothing else touches.)
void ClearGridRows();
