// SPDX-License-Identifier: MIT
// The drawing model: device contexts, bitmaps, palettes, pens, brushes,
// DIB drawing, pixels and text.
//
// The display is true colour: a compatible bitmap keeps 24-bit colours in
// 32-bit words. Selecting and realizing a palette changes no colour.
#pragma once

#include "platform/types.h"

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// A logical palette record as handed to CreatePalette: version 0x300, the
// entry count, then the entries.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The 40-byte bitmap information header, field by field (little-endian in a
// packed DIB; read it with ReadBitmapInfoHeader, never by casting bytes).
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// A DIB's header and colour table, as GetDIBits takes it.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

struct BITMAP {
  int bmType;
  int bmWidth;
  int bmHeight;
  int bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
};

// Decodes the header fields from the first 40 bytes at `bytes`.
BITMAPINFOHEADER ReadBitmapInfoHeader(const BYTE* bytes);

// ---- Device contexts and objects -----------------------------------------

HDC CreateCompatibleDC(HDC dc);  // 0 when it cannot be made
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);  // 0 when not made
// Selects a bitmap, pen or brush; returns the one it displaced (0 on failure).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);  // WHITE_BRUSH, NULL_BRUSH, BLACK_PEN, DEFAULT_PALETTE
// What a device context has selected: OBJ_PEN, OBJ_BRUSH, OBJ_PAL or
// OBJ_BITMAP (a memory device context's bitmap); 0 for none.
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
int GetObject(HGDIOBJ object, int size, void* out);  // fills a BITMAP for a bitmap
HPEN CreatePen(int style, int width, COLORREF color);

// ---- Palettes -------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* record);  // 0 when refused; 0 entries allowed
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);  // entries mapped anew: always 0 on a true-colour display
int UpdateColors(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* out);
// Smallest squared RGB distance, lowest index on a tie; each colour looked up
// once for a palette.
// A palette of no entries gives 0.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);

// ---- Drawing --------------------------------------------------------------

// Draws a DIB 1:1 (DIB_RGB_COLORS, SRCCOPY). `bits` and `info` must lie in
// one locked movable block; nothing outside that block is read, and what it
// lacks is not drawn. Decodes 1/4/8 bits with a colour table, 16/24/32 bits,
// BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS, bottom-up and top-down rows.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const void* info, UINT usage,
                  DWORD rop);
// Copies `lines` scan lines of a bitmap from scan line `start` into `bits`
// as a DIB that `info` describes; the number of lines copied, 0 on failure.
// Only what reading a picture back needs: a DIB of the bitmap's size, BI_RGB,
// DIB_RGB_COLORS, of 32 bits per pixel (each an RGBQUAD: blue, green, red,
// and a byte that is not used) or of 8 (a 40-byte header, with room after it
// for 256 colours). At 8 bits, as Windows does for a device-dependent bitmap,
// the colour table is the device context's palette (written after the
// header, its count into biClrUsed) and each pixel is the index of the entry
// nearest to its colour, as GetNearestPaletteIndex gives it; rows are 4-byte
// aligned, their padding not written. A palette of no entries or of more
// than 256 gives 0. With a negative height the DIB is top-down and scan line 0 is
// the bitmap's top row; otherwise it is bottom-up and scan line 0 is its bottom row. The bitmap may
// be selected into a memory device context meanwhile.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// CLR_INVALID outside the bitmap, or where a window's pixel is not visible.
COLORREF GetPixel(HDC dc, int x, int y);
// Outline in the selected pen of columns x1..x2-1 and rows y1..y2-1; the
// inside is filled with the selected brush (nothing for the hollow brush).
BOOL Rectangle(HDC dc, int x1, int y1, int x2, int y2);
// Default font (GNU Unifont), black on an opaque white box 16 pixels high,
// top-left corner at (x, y), clipped at the edges. Every character takes 8
// pixels per byte, as in a Japanese Windows 3.1's system font: a narrow
// glyph of a double-byte character stands in the middle of its 16. A
// single-byte "\" shows as "/", as everywhere the user sees a text.
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
