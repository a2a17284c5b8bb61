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
int OpenPicture(HWND window, SHORT* failure = nullptr);
// The opening sequence as the window's File command and drops run it: where
// it stops, or shows nothing, the window says what it holds (its title
// "Pictrim", the idle screen) and a box owned by it names the file and why.
// OpenPicture's result.
int ShowPicture(HWND window);

void FileCommand(HWND window);    // menu command 1
void ResizeCommand(HWND window);  // menu command 2
void QueryNewPaletteMessage(HWND window);
void PaletteChangedMessage(HWND window, WPARAM changer);
