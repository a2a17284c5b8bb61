// SPDX-License-Identifier: MIT
// The run's grid filled: read back from the shown picture, row by row, or
// mapped in place from the picture's own indices. Both give each pixel the
// palette entry nearest to the colour it shows, as GetNearestPaletteIndex
// finds it (of two entries of one colour, the lower).
#include "cutting/capture.h"

#include <algorithm>

#include "cutting/grid.h"
#include "picture/display.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace {

void ShowProgress(HWND window, int row) {
  char text[FullPathSize + 8];  // the name and " %3d/%3d"
  wsprintf(text, sizeof text, "%s %3d/%3d", PictureFileName, row, GridHeight - 1);
  SetWindowText(window, text);
}

// The ring's top and bottom rows are never read; they count as background.
void FillRing() {
  const BYTE background = static_cast<BYTE>(BackgroundIndex);
  for (int x = 0; x < GridWidth; ++x) {
    GridCell(x, 0) = background;
    GridCell(x, GridHeight - 1) = background;
  }
}

// The DIB header and colour table of an 8-bit read-back.
struct IndexRowInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// One inner row of the picture as the nearest palette indices of the colours
// shown: from the bitmap of a memory device context that has the palette
// selected, each pixel the nearest entry of that palette (GetDIBits at 8
// bits), written straight into the grid row; else (a window's, or another
// palette's) pixel by pixel, as GetPixel gives them. 0 when a lookup gives
// an index no grid cell can hold.
int ReadRow(HDC dc, HBITMAP bitmap, HPALETTE palette, IndexRowInfo* info, int y, BYTE* row) {
  if (bitmap != 0 && GetCurrentObject(dc, OBJ_PAL) == palette &&
      GetDIBits(dc, bitmap, y, 1, row, reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS) == 1)
    return 1;
  for (int x = 1; x <= GridWidth - 2; ++x) {
    const UINT index = GetNearestPaletteIndex(palette, GetPixel(dc, x, y));
    if (index >= 256) return 0;
    row[x] = static_cast<BYTE>(index);
  }
  return 1;
}

// The nearest entry to the colour the drawing gives each picture index:
// its table's entry, black past the table's end.
void NearestOfIndices(HPALETTE palette, WORD colors, BYTE nearest[256]) {
  PALETTEENTRY entries[256] = {};  // the palette's, read at once; black past them
  GetPaletteEntries(palette, 0, colors, entries);
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& entry = entries[i];
    nearest[i] = static_cast<BYTE>(
        GetNearestPaletteIndex(palette, RGB(entry.peRed, entry.peGreen, entry.peBlue)));
  }
}

// Every cell made what `map` says of its index, with the background's
// (the top-left pixel's, mapped) exchanged with 0 and the ring 0.
void MapIndices(BYTE map[256]) {
  BackgroundIndex = map[GridCell(0, 0)];
  const BYTE background = static_cast<BYTE>(BackgroundIndex);
  bool same = true;  // distinct colours, the background's at 0: each cell stays
  for (int i = 0; i < 256; ++i) {
    if (map[i] == 0) {
      map[i] = background;
    } else if (map[i] == background) {
      map[i] = 0;
    }
    same = same && map[i] == i;
  }
  const int right = GridWidth - 1;
  for (int y = 0; y < GridHeight; ++y) {
    BYTE* row = GridRows[y];
    if (y == 0 || y == GridHeight - 1) {
      std::fill(row, row + GridWidth, 0);  // the ring: background, swapped to 0
      continue;
    }
    if (!same)
      for (int x = 1; x < right; ++x) row[x] = map[row[x]];
    row[0] = 0;
    row[right] = 0;
  }
}

}  // namespace

int ReadBackGrid(HWND window, HDC dc, HPALETTE palette) {
  FillRing();
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  IndexRowInfo info = {};
  info.header = {40, GridWidth, -GridHeight, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  const BYTE background = static_cast<BYTE>(BackgroundIndex);
  const int right = GridWidth - 1;  // held here: a cell's store could change GridWidth
  for (int y = 1; y <= GridHeight - 2; ++y) {
    BYTE* row = GridRows[y];
    if (!ReadRow(dc, bitmap, palette, &info, y, row)) return 0;
    row[0] = background;
    row[right] = background;
    if (y % 10 == 0) ShowProgress(window, y);
  }
  return 1;
}

void SwapBackground() {
  const BYTE background = static_cast<BYTE>(BackgroundIndex);
  if (background == 0) return;
  for (int y = 0; y < GridHeight; ++y) {
    BYTE* row = GridRows[y];
    for (int x = 0; x < GridWidth; ++x) {
      if (row[x] == 0) {
        row[x] = background;
      } else if (row[x] == background) {
        row[x] = 0;
      }
    }
  }
}

void KeepPictureGrid() {
  BYTE map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<BYTE>(i);
  MapIndices(map);
}

void MapPictureGrid(HPALETTE palette, WORD colors) {
  BYTE map[256];
  NearestOfIndices(palette, colors, map);
  MapIndices(map);
}
