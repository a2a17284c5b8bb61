// SPDX-License-Identifier: MIT
// The conversion run: fills the index grid (cutting/capture.h) with the
// background as index 0, cuts every frame into cels, reads the rest of the
// list and writes the palette file, holding the list locked throughout.
#include "cutting/run.h"

#include <cstdint>
#include <cstring>

#include "base/message_box.h"
#include "cutting/capture.h"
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

int RunUnderWay;

namespace {

// What one run holds; ReleaseRun gives back exactly what is set here.
struct RunHold {
  HGLOBAL gridBlock;  // the run's own grid, when it reads the picture back
  int gridPointed;    // the row table points into a grid, the run's or the picture's
  HGLOBAL pictureLocked;
  HFILE listLock;  // 0 when none is held
  int listOpen;
  HPEN pen;
  HGDIOBJ keptPen;
  int penSelected;
  HGDIOBJ keptBrush;
  int brushSelected;
};

// The grid: a block of the run's own, or the picture's rows of indices.
int MakeGrid(const RunSetup& setup, RunHold* hold) {
  if (setup.indexPicture == 0) return hold->gridPointed = AllocateGrid(&hold->gridBlock);
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(setup.indexPicture));
  if (bytes == nullptr) return 0;
  hold->pictureLocked = setup.indexPicture;
  IndexRows rows;
  if (!FindIndexRows(bytes, GlobalSize(setup.indexPicture), &rows) ||
      HeaderWidth(bytes) != GridWidth || HeaderRows(bytes) != GridHeight)
    return 0;
  PointGridRows(bytes + rows.top, rows.step);
  return hold->gridPointed = 1;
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

// The shown picture read back into the grid: the background's index from
// its top-left pixel, the marking tools in its colour, the read-back, the
// swap. 0 when a lookup gives an index no grid cell can hold.
int ReadBackPicture(HWND window, HDC dc, HPALETTE palette, RunHold* hold) {
  const COLORREF background = GetPixel(dc, 0, 0);
  const UINT index = GetNearestPaletteIndex(palette, background);
  BackgroundIndex = static_cast<WORD>(index);
  if (index >= 256) return 0;
  MakeMarkingTools(dc, background, hold);
  if (!ReadBackGrid(window, dc, palette)) return 0;
  SwapBackground();
  return 1;
}

// The first column from x to `last` whose cell is not 0, or last + 1; 32,
// then eight cells at a time where they are all 0, as most are once frames
// are cut.
int NextFilledCell(const BYTE* row, int x, int last) {
  for (; x + 31 <= last; x += 32) {
    uint64_t a, b, c, d;  // apart, not an array: kept in registers
    std::memcpy(&a, row + x, 8);
    std::memcpy(&b, row + x + 8, 8);
    std::memcpy(&c, row + x + 16, 8);
    std::memcpy(&d, row + x + 24, 8);
    if ((a | b | c | d) != 0) break;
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
void ScanGrid(HDC dc, const RunSetup& setup) {
  const int last = GridWidth - 2;
  for (int y = 1; y <= GridHeight - 2; ++y) {
    const BYTE* row = GridRows[y];
    for (int x = NextFilledCell(row, 1, last); x <= last; x = NextFilledCell(row, x + 1, last))
      CutFrame(dc, static_cast<SHORT>(x), static_cast<SHORT>(y), setup);
  }
}

// The rest of the list is read: a palette line after the last cel name
// still counts, and each name left over is told.
void DrainCelNameList(const RunSetup& setup, RunHold* hold) {
  while (NextCelName()) TellNameUnused(setup.observer, CelName);
  CloseCelNameList();
  hold->listOpen = 0;
}

// The run from the grid's allocation to the palette file; whatever it
// acquires is left in `hold` for ReleaseRun.
int RunConversion(HWND window, HDC dc, HPALETTE palette, WORD colors, const RunSetup& setup,
                  RunHold* hold) {
  if (!MakeGrid(setup, hold)) {
    ShowTextMessage(0, TEXT_NO_MEMORY);
    return 0;
  }
  // The list is held from its opening to the palette file and what the
  // observer's `finishing` writes: a second run on it, in this process or another,
  // waits, so no set gets cels of both or one run's cels beside another's
  // configuration.
  HFILE lock = LockFile(SkipBlanks(Settings.CelNameFile));
  if (lock != HFILE_ERROR) hold->listLock = lock;
  if (!OpenCelNameList()) {
    ShowMessageLines(0, Text(TEXT_LIST_INVALID), SkipBlanks(Settings.CelNameFile));  // which list
    return 0;
  }
  hold->listOpen = 1;
  if (setup.indexPicture != 0 && setup.storedIndices) {
    KeepPictureGrid();
  } else if (setup.indexPicture != 0) {
    MapPictureGrid(palette, colors);
  } else if (!ReadBackPicture(window, dc, palette, hold)) {
    ShowTextMessage(0, TEXT_TOO_MANY_COLORS);
    return 0;
  }
  SetWindowText(window, PictureFileName);
  ScanGrid(dc, setup);
  DrainCelNameList(setup, hold);
  std::string bytes;
  const RunWriter* writer = setup.writer;
  int written = writer != nullptr && writer->palette != nullptr &&
                        writer->palette(writer->cut, palette, colors, BackgroundIndex, &bytes)
                    ? WritePaletteBytes(bytes)
                    : WritePaletteFile(palette, colors, BackgroundIndex);
  TellRunFile(setup.observer, {.kind = RUN_PALETTE, .name = PaletteFileName}, written);
  TellRunFinishing(setup.observer, written);
  return written;
}

// The release, on every path: the list, the grid, the pen and the brush,
// then the list's lock (after the observer's `finishing`).
void ReleaseRun(HDC dc, RunHold* hold) {
  if (hold->listOpen) CloseCelNameList();
  if (hold->gridPointed) FreeGrid(&hold->gridBlock);
  if (hold->pictureLocked != 0) GlobalUnlock(hold->pictureLocked);
  if (hold->penSelected) SelectObject(dc, hold->keptPen);
  if (hold->pen != 0) DeleteObject(hold->pen);
  if (hold->brushSelected) SelectObject(dc, hold->keptBrush);
  if (hold->listLock != 0) UnlockFile(hold->listLock);
}

}  // namespace

int MakeCels(HWND window, HDC dc, const BYTE* header, HPALETTE palette, const RunSetup& setup) {
  if (dc == 0 || RunUnderWay) return 0;
  RunUnderWay = 1;
  // A top-down picture stores a negative height: its rows are counted the same.
  GridWidth = HeaderWidth(header);
  const int rows = HeaderRows(header);
  GridHeight = static_cast<SHORT>(rows);
  const WORD colors = ColorCount(header);
  int result = 0;
  const int mostRows = setup.mostRows < MaxGridTableRows ? setup.mostRows : MaxGridTableRows;
  if (rows > mostRows || colors > MaxGridColors) {
    ShowTextMessage(0, TEXT_PICTURE_TOO_LARGE, PictureLimits(header));  // which limit it passed
  } else if (GridWidth <= 0 || rows == 0 || colors == 0) {
    // Nothing to read back, or no colours to map the pixels to.
    ShowTextMessage(0, TEXT_PICTURE_UNUSABLE, UnusablePicture(header));
  } else {
    // The run's cels go one after another into the list's folders.
    BeginFileRun();
    RunHold hold = {};
    result = RunConversion(window, dc, palette, colors, setup, &hold);
    ReleaseRun(dc, &hold);
    EndFileRun();
  }
  RunUnderWay = 0;
  return result;
}
