// SPDX-License-Identifier: MIT
// Sizing the main window so that its client area shows the whole picture,
// and the Resize command.
//
// The window rectangle is first worked out as if there were no menu bar;
// probing passes then look for the lowest picture row whose left pixel is
// visible and grow the window by the rows below it, until a pass sees one.
// A picture with no rows is not probed, and the passes give up once the
// window has grown by more than any menu bar and frame could hide: such a
// window can never show a row.
#include "base/program.h"
#include "picture/display.h"
#include "platform/user.h"

namespace {

constexpr int GiveUpGrowth = 2048;

void SizeWindow(HWND window, const RECT& rect) {
  SetWindowPos(window, HWND_TOP, 0, 0, rect.right - rect.left, rect.bottom - rect.top, SWP_NOMOVE);
}

// The lowest picture row whose left pixel is visible, or -1.
int LowestVisibleRow(HDC dc, int height) {
  int y = height - 1;
  while (y >= 0 && GetPixel(dc, 0, y) == CLR_INVALID) --y;
  return y;
}

}  // namespace

void FitWindowToPicture(HWND window, const BYTE* header, DWORD style) {
  int w = HeaderWidth(header);
  int h = HeaderRows(header);
  RECT rect{0, 0, w, h};
  AdjustWindowRect(&rect, style, FALSE);
  SizeWindow(window, rect);
  if (h <= 0) return;
  int growth = 0;
  for (;;) {  // a probing pass
    HDC dc = GetDC(window);
    int y = LowestVisibleRow(dc, h);
    rect.bottom += h - 1 - y;
    growth += h - 1 - y;
    SizeWindow(window, rect);
    ReleaseDC(window, dc);
    if (y != -1 || growth > GiveUpGrowth) return;
  }
}

void ResizeCommand(HWND window) {
  FitWindowToPicture(window, PictureHeader, MainWindowStyle);
}
