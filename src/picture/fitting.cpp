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
//
// The window stays inside the screen's work area: it is moved left and up
// just so far that it does not pass the area's right or bottom edge (never
// past its left or top edge), and it never grows larger than the area. A
// larger picture is then shown from its top-left corner, as in a window the
// user made smaller, and the probing ends once the window is as tall as the
// area allows.
#include <algorithm>

#include "base/program.h"
#include "picture/display.h"
#include "platform/user.h"

namespace {

constexpr int GiveUpGrowth = 2048;

RECT WorkArea() {
  RECT area{0, 0, 32767, 32767};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// Sizes the window as `rect` asks, within `area`; false when the area kept
// it lower than asked.
bool SizeWindow(HWND window, const RECT& rect, const RECT& area) {
  const int width = std::min(rect.right - rect.left, area.right - area.left);
  const int height = std::min(rect.bottom - rect.top, area.bottom - area.top);
  RECT now{};
  GetWindowRect(window, &now);
  int x = now.left;
  int y = now.top;
  if (x + width > area.right) x = std::max(area.left, area.right - width);
  if (y + height > area.bottom) y = std::max(area.top, area.bottom - height);
  const UINT keep = x == now.left && y == now.top ? SWP_NOMOVE : 0;
  SetWindowPos(window, HWND_TOP, x, y, width, height, keep);
  return height == rect.bottom - rect.top;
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
  const RECT area = WorkArea();
  RECT rect{0, 0, w, h};
  AdjustWindowRect(&rect, style, FALSE);
  bool whole = SizeWindow(window, rect, area);
  if (h <= 0) return;
  int growth = 0;
  while (whole) {  // a probing pass
    HDC dc = GetDC(window);
    int y = LowestVisibleRow(dc, h);
    rect.bottom += h - 1 - y;
    growth += h - 1 - y;
    whole = SizeWindow(window, rect, area);
    ReleaseDC(window, dc);
    if (y != -1 || growth > GiveUpGrowth) return;
  }
}

void ResizeCommand(HWND window) {
  FitWindowToPicture(window, PictureHeader, MainWindowStyle);
}
