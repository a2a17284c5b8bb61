// SPDX-License-Identifier: MIT
// The off-screen picture: a memory device context holding a bitmap in the
// display's format, into which the picture is drawn once and from which
// every painting copies it.
#include "picture/display.h"
#include "platform/gdi.h"
#include "platform/kernel.h"

int OpenOffscreen(OffscreenRecord* record, HDC dc, int width, int height) {
  record->memoryDC = CreateCompatibleDC(dc);
  if (record->memoryDC == 0) return 0;
  record->bitmap = CreateCompatibleBitmap(dc, width, height);
  if (record->bitmap == 0) {
    DeleteDC(record->memoryDC);
    record->memoryDC = 0;
    return 0;
  }
  record->previousBitmap = SelectObject(record->memoryDC, record->bitmap);
  record->palette = 0;
  record->previousPalette = 0;
  return 1;
}

void SelectOffscreenPalette(OffscreenRecord* record, HPALETTE palette) {
  if (palette == 0) return;
  HPALETTE displaced = SelectPalette(record->memoryDC, palette, FALSE);
  if (record->previousPalette == 0) record->previousPalette = displaced;
  record->palette = palette;
}

int PictureRowsDrawn;

int DrawPictureToOffscreen(OffscreenRecord* record, int x, int y, HPALETTE palette, HGLOBAL block) {
  PictureRowsDrawn = 0;
  if (block == 0 || palette == 0) return 0;
  SelectOffscreenPalette(record, palette);
  RealizePalette(record->memoryDC);
  const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
  DWORD blockSize = GlobalSize(block);
  if (bytes && blockSize >= 40) {
    int w = HeaderWidth(bytes);
    int h = HeaderRows(bytes);  // a top-down picture has a negative height
    DWORD rows = PixelRowsOffset(bytes);
    // No rows at all when the header puts them past the block's end.
    if (rows < blockSize)
      PictureRowsDrawn = StretchDIBits(record->memoryDC, x, y, w, h, 0, 0, w, h, bytes + rows,
                                       bytes, DIB_RGB_COLORS, SRCCOPY);
  }
  GlobalUnlock(block);
  return 1;
}

int BlitOffscreen(HDC target, int x, int y, OffscreenRecord* record) {
  if (record->memoryDC == 0) return 0;
  BITMAP size{};
  GetObject(record->bitmap, sizeof size, &size);
  if (record->palette != 0) {
    SelectPalette(target, record->palette, FALSE);
    RealizePalette(target);
  }
  BitBlt(target, x, y, size.bmWidth, size.bmHeight, record->memoryDC, 0, 0, SRCCOPY);
  return 1;
}

int CloseOffscreen(OffscreenRecord* record) {
  if (record->memoryDC == 0) return 0;
  if (record->previousBitmap != 0) {
    SelectObject(record->memoryDC, record->previousBitmap);
    record->previousBitmap = 0;
    DeleteObject(record->bitmap);
    record->bitmap = 0;
  }
  if (record->previousPalette != 0) {
    SelectPalette(record->memoryDC, record->previousPalette, FALSE);
    record->previousPalette = 0;
    record->palette = 0;
  }
  DeleteDC(record->memoryDC);
  record->memoryDC = 0;
  return 1;
}

void ReleasePicture(OffscreenRecord* record, HPALETTE* palette) {
  CloseOffscreen(record);
  if (*palette != 0) {
    DeleteObject(*palette);
    *palette = 0;
  }
}
