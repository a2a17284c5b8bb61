// SPDX-License-Identifier: MIT
// The conversion run: reads the shown picture back into the index grid, makes
// the background index 0, cuts every frame into cels and writes the palette
// file. Also the Make cels command, and the grid's storage.
#include "cutting/run.h"

#include <cstdint>
#include <cstring>

#include "base/message_box.h"
#include "cutting/explain.h"
#include "cutting/frames.h"
#include "cutting/grid.h"
#include "cutting/names.h"
#include "cutting/observer.h"
#include "cutting/palette_file.h"
#include "picture/display.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "settings/store.h"

SHORT GridWidth;
SHORT GridHeight;
BYTE* GridRows[MaxGridRows];
WORD BackgroundIndex;
int RunUnderWay;
int RunDrawsMarks = 1;
void (*RunNameUnused)(const char* name);
void (*RunFinishing)(int written);

namespace {

// What one run holds; ReleaseRun gives back exactly what is set here.
struct RunHold {
  HGLOBAL gridBlock;
  HFILE listLock;  // 0 when none is held
  int listOpen;
  HPEN pen;
  HGDIOBJ keptPen;
  int penSelected;
  HGDIOBJ keptBrush;
  int brushSelected;
};

// One block for the whole grid, locked for the run, and the row table
// pointing into it.
int AllocateGrid(RunHold* hold) {
  DWORD bytes = static_cast<DWORD>(GridWidth) * static_cast<DWORD>(GridHeight);
  hold->gridBlock = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (hold->gridBlock == 0) return 0;
  BYTE* start = static_cast<BYTE*>(GlobalLock(hold->gridBlock));
  if (start == nullptr) {
    GlobalFree(hold->gridBlock);
    hold->gridBlock = 0;
    return 0;
  }
  for (int y = 0; y < GridHeight; ++y) GridRows[y] = start + static_cast<DWORD>(y) * GridWidth;
  return 1;
}

void FreeGrid(RunHold* hold) {
  GlobalUnlock(hold->gridBlock);
  GlobalFree(hold->gridBlock);
  hold->gridBlock = 0;
  // Between runs nothing may read the table: no stale pointers are left.
  for (BYTE*& row : GridRows) row = nullptr;
}

// The marking tools: the frames are painted over with a pen of the background's colour
// and a brush that leaves their inside alone.
void MakeMarkingTools(HDC dc, COLORREF background, RunHold* hold) {
  hold->pen = CreatePen(PS_SOLID, 1, background);
  if (hold->pen != 0) {
    hold->keptPen = SelectObject(dc, hold->pen);
    hold->penSelected = 1;
  }
  hold->keptBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  hold->brushSelected = 1;
}

// The ring's top and bottom rows are never read; they count as background.
void FillRing() {
  const BYTE background = static_cast<BYTE>(BackgroundIndex);
  for (int x = 0; x < GridWidth; ++x) {
    GridCell(x, 0) = background;
    GridCell(x, GridHeight - 1) = background;
  }
}

void ShowProgress(HWND window, int row) {
  char text[FullPathSize + 8];  // the name and " %3d/%3d"
  wsprintf(text, sizeof text, "%s %3d/%3d", PictureFileName, row, GridHeight - 1);
  SetWindowText(window, text);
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

// The capture: every inner pixel as the index of its nearest palette colour;
// the pixels of the outer ring are never used. 0 when a lookup gives an
// index no grid cell can hold.
int CaptureGrid(HWND window, HDC dc, HPALETTE palette) {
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

// The swap: index 0 and the background's index change places everywhere.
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

// The first column from x to `last` whose cell is not 0, or last + 1; 32,
// then eight cells at a time where they are all 0, as most are once frames
// are cut.
int NextFilledCell(const BYTE* row, int x, int last) {
  for (uint64_t four[4]; x + 31 <= last; x += 32) {
    std::memcpy(four, row + x, sizeof four);
    if ((four[0] | four[1] | four[2] | four[3]) != 0) break;
  }
  for (uint64_t eight; x + 7 <= last; x += 8) {
    std::memcpy(&eight, row + x, sizeof eight);
    if (eight != 0) break;
  }
  while (x <= last && row[x] == 0) ++x;
  return x;
}

// The scan: the first cell of a frame that the scan meets is its top-left
// corner; cut frames are cleared, so each is met once. Each cell is read
// when the scan reaches it, after the frames before it were cut.
void ScanGrid(HDC dc) {
  const int last = GridWidth - 2;
  for (int y = 1; y <= GridHeight - 2; ++y) {
    const BYTE* row = GridRows[y];
    for (int x = NextFilledCell(row, 1, last); x <= last; x = NextFilledCell(row, x + 1, last))
      CutFrame(dc, static_cast<SHORT>(x), static_cast<SHORT>(y));
  }
}

// The rest of the list is read: a palette line after the last cel name
// still counts, and each name left over is told.
void DrainCelNameList(RunHold* hold) {
  while (NextCelName())
    if (RunNameUnused != nullptr) RunNameUnused(CelName);
  CloseCelNameList();
  hold->listOpen = 0;
}

// The run from the grid's allocation to the palette file; whatever it
// acquires is left in `hold` for ReleaseRun.
int RunConversion(HWND window, HDC dc, HPALETTE palette, WORD colors, RunHold* hold) {
  if (!AllocateGrid(hold)) {
    ShowTextMessage(0, TEXT_NO_MEMORY);
    return 0;
  }
  // The list is held from its opening to the palette file and what
  // RunFinishing writes: a second run on it, in this process or another,
  // waits, so no set gets cels of both or one run's cels beside another's
  // configuration.
  HFILE lock = LockFile(SkipBlanks(Settings.CelNameFile));
  if (lock != HFILE_ERROR) hold->listLock = lock;
  if (!OpenCelNameList()) {
    ShowMessageLines(0, Text(TEXT_LIST_INVALID), SkipBlanks(Settings.CelNameFile));  // which list
    return 0;
  }
  hold->listOpen = 1;
  COLORREF background = GetPixel(dc, 0, 0);
  UINT index = GetNearestPaletteIndex(palette, background);
  BackgroundIndex = static_cast<WORD>(index);
  if (index >= 256) {
    ShowTextMessage(0, TEXT_TOO_MANY_COLORS);
    return 0;
  }
  MakeMarkingTools(dc, background, hold);
  FillRing();
  if (!CaptureGrid(window, dc, palette)) {
    ShowTextMessage(0, TEXT_TOO_MANY_COLORS);
    return 0;
  }
  SwapBackground();
  SetWindowText(window, PictureFileName);
  ScanGrid(dc);
  DrainCelNameList(hold);
  int written = WritePaletteFile(palette, colors, BackgroundIndex);
  TellRunFile({.kind = RUN_PALETTE, .name = PaletteFileName}, written);
  if (RunFinishing != nullptr) RunFinishing(written);
  return written;
}

// The release, on every path: the list, the grid, the pen and the brush,
// then the list's lock (after RunFinishing).
void ReleaseRun(HDC dc, RunHold* hold) {
  if (hold->listOpen) CloseCelNameList();
  if (hold->gridBlock != 0) FreeGrid(hold);
  if (hold->penSelected) SelectObject(dc, hold->keptPen);
  if (hold->pen != 0) DeleteObject(hold->pen);
  if (hold->brushSelected) SelectObject(dc, hold->keptBrush);
  if (hold->listLock != 0) UnlockFile(hold->listLock);
}

}  // namespace

int MakeCels(HWND window, HDC dc, const BYTE* header, HPALETTE palette) {
  if (dc == 0 || RunUnderWay) return 0;
  RunUnderWay = 1;
  // A top-down picture stores a negative height: its rows are counted the same.
  GridWidth = HeaderWidth(header);
  const int rows = HeaderRows(header);
  GridHeight = static_cast<SHORT>(rows);
  const WORD colors = ColorCount(header);
  int result = 0;
  if (rows > MaxGridRows || colors > MaxGridColors) {
    ShowTextMessage(0, TEXT_PICTURE_TOO_LARGE, PictureLimits(header));  // which limit it passed
  } else if (GridWidth <= 0 || rows == 0 || colors == 0) {
    // Nothing to read back, or no colours to map the pixels to.
    ShowTextMessage(0, TEXT_PICTURE_UNUSABLE, UnusablePicture(header));
  } else {
    // The run's cels go one after another into the list's folders.
    BeginFileRun();
    RunHold hold = {};
    result = RunConversion(window, dc, palette, colors, &hold);
    ReleaseRun(dc, &hold);
    EndFileRun();
  }
  RunUnderWay = 0;
  return result;
}

void MakeCelsCommand(HWND window) {
  if (CelsMade) return;
  if (MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette)) CelsMade = 1;
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}
