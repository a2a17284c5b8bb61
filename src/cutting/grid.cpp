// SPDX-License-Identifier: MIT
// The index grid's storage: its size, its row table and the block the rows
// lie in.
#include "cutting/grid.h"

#include "platform/kernel.h"

SHORT GridWidth;
SHORT GridHeight;
BYTE* GridRows[MaxGridTableRows];
WORD BackgroundIndex;

int AllocateGrid(HGLOBAL* block) {
  DWORD bytes = static_cast<DWORD>(GridWidth) * static_cast<DWORD>(GridHeight);
  *block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (*block == 0) return 0;
  BYTE* start = static_cast<BYTE*>(GlobalLock(*block));
  if (start == nullptr) {
    GlobalFree(*block);
    *block = 0;
    return 0;
  }
  PointGridRows(start, GridWidth);
  return 1;
}

void PointGridRows(BYTE* top, ptrdiff_t step) {
  for (int y = 0; y < GridHeight; ++y) GridRows[y] = top + y * step;
}

void FreeGrid(HGLOBAL* block) {
  if (*block != 0) {
    GlobalUnlock(*block);
    GlobalFree(*block);
    *block = 0;
  }
  ClearGridRows();
}

void ClearGridRows() {
  for (int y = 0; y < GridHeight; ++y) GridRows[y] = nullptr;
}
