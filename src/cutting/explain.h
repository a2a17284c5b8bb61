// SPDX-License-Identifier: MIT
// What, where and why of the run's messages, in words both programs use: the
// second line of the window's box, pictrim-cut's line after the same box.
#pragma once

#include "cutting/grid.h"
#include "platform/types.h"
#include "resources/texts.h"

// A spot one pixel thick and at least a frame's span long: most likely a
// frame's border line with a gap (a missing corner), after which the frames
// met later may have taken names meant for others.
bool SpotIsFrameLine(const GridBox* spot);
// Where a spot too small for a frame lies and how large it is, or that it is
// such a line.
Worded SmallSpot(const GridBox* spot);
// A picture past the run's limits: its rows and colours, then the limits.
// Nothing for a picture within them.
Worded PictureLimits(const BYTE* header);
// Why a picture within the limits cannot be cut: no size, or no colour table
// (a BMP of 16, 24 or 32 bits per pixel, the commonest mistake). Nothing for
// one that can.
Worded UnusablePicture(const BYTE* header);
// The system's reason for a file not written (a program path), as its folder
// and what stands at its name show it now; nothing when they show none.
Worded NotWritten(const char* path);
