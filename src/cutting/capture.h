// SPDX-License-Identifier: MIT
// How a run fills its grid: read back from the shown picture (the window
// program's Make cels and drops, and pictrim-cut where it marks), or made of
// the picture's own rows of indices (pictrim-cut where nothing is drawn).
// Either way every inner cell ends as the nearest palette index of its
// pixel's colour, with 0 and the background's index exchanged, and the
// outer ring is 0.
#pragma once

#include "platform/types.h"

// The read-back, after BackgroundIndex is set: the ring filled with the
// background and every inner pixel's nearest palette index read from `dc`,
// with a progress title every tenth row. 0 when a lookup gives an index no
// grid cell can hold.
int ReadBackGrid(HWND window, HDC dc, HPALETTE palette);
// Then the swap: index 0 and the background's index change places
// everywhere.
void SwapBackground();

// The grid's rows being the picture's rows of indices (RunSetup's
// `indexPicture`, `colors` entries in its table, the palette made from it):
// BackgroundIndex from the top-left pixel, then every cell made what the
// read-back and the swap would make it, in one pass. No progress is shown:
// only pictrim-cut takes this way, and nobody sees its window.
void MapPictureGrid(HPALETTE palette, WORD colors);
// The same with each index kept as the picture stores it (RunSetup's
// `storedIndices`): BackgroundIndex is the top-left pixel's index, which
// changes places with 0.
void KeepPictureGrid();
