// SPDX-License-Identifier: MIT
// The picture display: palette, off-screen copy, window fitting, and the File
// and Resize commands and palette messages.
#pragma once

#include "platform/types.h"

struct OffscreenRecord {
  HDC memoryDC;  // none exactly when no picture is shown
  HBITMAP bitmap;
  HBITMAP previousBitmap;
  HPALETTE palette;
  HPALETTE previousPalette;
};

extern char PictureFileName[FullPathSize];
extern BYTE PictureHeader[44];
extern HPALETTE PicturePalette;
extern OffscreenRecord OffscreenPicture;
extern int CelsMade;
// Rows the last drawing into the off-screen picture drew: 0 for a picture
// of a layout that draws nothing (see BEHAVIOUR.md).
extern int PictureRowsDrawn;

// Header fields (little-endian) of a bitmap information header.
SHORT HeaderWidth(const BYTE* header);   // low 16 bits of the width
SHORT HeaderHeight(const BYTE* header);  // low 16 bits of the height, signed
// Rows of the picture: the height's absolute value (a top-down picture has a
// negative height).
int HeaderRows(const BYTE* header);
void SetHeaderSize(BYTE* header, LONG width, LONG height);

WORD ColorCount(const BYTE* header);
// Where a picture's pixel rows start in its block: after the header and the
// colour table, and after the masks that a 40-byte header with bit fields
// keeps before them.
DWORD PixelRowsOffset(const BYTE* header);

// A picture whose rows hold its colour-table indices a byte each: where its
// top row lies in the block, and how far on the next row down lies (less
// than 0 for rows stored bottom first).
struct IndexRows {
  DWORD top;
  long step;
};
// 1 with `rows` for an uncompressed picture of 8 bits a pixel, with a
// 40-byte header, at most 256 colours and a width and height of at most
// 32,767, whose block holds its whole colour table and every row: drawn,
// it would show each pixel in the colour its index gives in the table, as
// the palette (made from that table) holds it. 0 for any other picture.
int FindIndexRows(const BYTE* bytes, DWORD blockSize, IndexRows* rows);
SHORT BuildPicturePalette(HPALETTE* palette, HGLOBAL block);
int OpenOffscreen(OffscreenRecord* record, HDC dc, int width, int height);
int CloseOffscreen(OffscreenRecord* record);
void SelectOffscreenPalette(OffscreenRecord* record, HPALETTE palette);
int DrawPictureToOffscreen(OffscreenRecord* record, int x, int y, HPALETTE palette, HGLOBAL block);
int BlitOffscreen(HDC target, int x, int y, OffscreenRecord* record);
void ReleasePicture(OffscreenRecord* record, HPALETTE* palette);
void FitWindowToPicture(HWND window, const BYTE* header, DWORD style);

// The opening sequence for PictureFileName. 0 when the file was not loaded
// or got no palette; 1 when it went on (shown, or the off-screen picture
// could not be made). `failure`, when given, gets why it stopped: the
// loader's code (1 to 5), the palette building's (6), or 0 when it went on.
// `indexPicture`, when given, gets the picture's block instead of its
// drawing, where the picture's rows are its indices (FindIndexRows) and the
// caller will draw nothing into the off-screen picture: a run takes its grid
// from that block (cutting/run_setup.h), and the caller frees it. The
// off-screen picture is made as ever, with the palette selected, and
// PictureRowsDrawn is what the drawing would have given; else it gets none.
int OpenPicture(HWND window, SHORT* failure = nullptr, HGLOBAL* indexPicture = nullptr);
// The opening sequence as the window's File command and drops run it: where
// it stops, or shows nothing, the window says what it holds (its title
// "Pictrim", the idle screen) and a box owned by it names the file and why.
// OpenPicture's result.
int ShowPicture(HWND window);

void FileCommand(HWND window);    // menu command 1
void ResizeCommand(HWND window);  // menu command 2
void QueryNewPaletteMessage(HWND window);
void PaletteChangedMessage(HWND window, WPARAM changer);
