// SPDX-License-Identifier: MIT
// The picture's static state, and the palette messages of the main window.
//
// On a true-colour display realizing a palette maps nothing anew, so
// UpdateColors is rarely reached; the steps are kept as the program has them.
#include "picture/display.h"

#include "platform/gdi.h"
#include "platform/user.h"

char PictureFileName[FullPathSize];
BYTE PictureHeader[44];
HPALETTE PicturePalette;
OffscreenRecord OffscreenPicture;
int CelsMade = 1;  // nothing to cut before a picture is opened

void QueryNewPaletteMessage(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
}

void PaletteChangedMessage(HWND window, WPARAM changer) {
  if (changer == window) return;
  HDC dc = GetDC(window);
  SelectPalette(dc, PicturePalette, FALSE);
  if (RealizePalette(dc) != 0) UpdateColors(dc);
  ReleaseDC(window, dc);
}
