// SPDX-License-Identifier: MIT
// The run's observer: told of every cel, twin and palette file that a
// conversion run tries to write, as it is written or fails. The window
// program sets none; the command-line cutter lists what was written from it.
#pragma once

#include <string>

#include "cutting/celfile.h"
#include "cutting/grid.h"
#include "platform/types.h"

enum RunFileKind {
  RUN_CEL,      // a frame's cel
  RUN_TWIN,     // the twin frame's cel, told right after its first cel
  RUN_PALETTE,  // the palette file, told last
};

// One file of the run. The name is CP932 as the program holds it (a relative
// one refers to the list's folder, which is current while the run tells
// it). Frame, cel and distance are those of a cel or a twin; for the
// palette file they are 0.
struct RunFile {
  RunFileKind kind;
  std::string name;    // a twin whose name would pass 80 characters: that name
  GridBox frame;       // the frame's border lines
  CelLayout cel;       // the cells written and the header's size and offsets
  SHORT twinDistance;  // a twin: columns from its first cel's frame to its own
};

// A twin's first cel's frame: the twin's moved back by their distance.
GridBox FirstFrame(const RunFile& twin);

// Told of each file with `written` 1 or 0. Not written: its creation failed
// or was refused, a write failed, or its name did not fit; its message has
// been shown.
using RunObserver = void (*)(const RunFile& file, int written);

extern RunObserver RunFileObserver;  // none by default

// Tells the observer, if any, of the file.
void TellRunFile(const RunFile& file, int written);

// Told of a spot too small to be a frame, after its box: its top-left corner
// and the cells along its top row and down its left column. None by default.
extern void (*SmallSpotObserver)(const GridBox* spot);
void TellSmallSpot(const GridBox* spot);
