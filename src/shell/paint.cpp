// SPDX-License-Identifier: MIT
// Painting the main window (WM_PAINT): BeginPaint erases with the class's
// white brush; then the off-screen picture at (0, 0), or the idle screen's
// three lines.
#include "shell/paint.h"

#include "picture/display.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/texts.h"

void PaintMainWindow(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (OffscreenPicture.memoryDC != 0) {
    BlitOffscreen(dc, 0, 0, &OffscreenPicture);
  } else {
    DrawTextLine(dc, 10, 10, Text(TEXT_IDLE_TITLE));
    DrawTextLine(dc, 10, 30, Text(TEXT_IDLE_MAKER));
    DrawTextLine(dc, 10, 50, Text(TEXT_IDLE_AUTHOR));
  }
  EndPaint(window, &paint);
}

void DrawTextLine(HDC dc, int x, int y, const char* text) {
  TextOut(dc, x, y, text, lstrlen(text));
}
