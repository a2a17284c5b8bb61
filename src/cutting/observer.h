// SPDX-License-Identifier: MIT
// The run's observer: told of every cel, twin and palette file that a
// conversion run tries to write, as it is written or fails. The window
// program sets none; the command-line cutter lists what was written from it.
#pragma once

#include "cutting/celfile.h"
#include "cutting/grid.h"
#include "platform/types.h"

enum RunFileKind {
  RUN_CEL,      // a frame's cel
  RUN_TWIN,     // the twin frame's cel, told after its first cel
  RUN_PALETTE,  // the palette file, told last
};

// One file of the run. Names are CP932 as the program holds them (relative
// ones refer to the list's folder, which is current) and last only for the
// call. Frame, cel and twin fields are those of a cel or a twin; for the
// palette file they are 0.
struct RunFile {
  RunFileKind kind;
  const char* name;       // a twin whose name would pass 80 characters: that name
  GridBox frame;          // the frame's border lines
  CelLayout cel;          // the cells written and the header's size and offsets
  const char* firstName;  // a twin: its first cel's name
  GridBox firstFrame;     // a twin: its first cel's frame
  SHORT twinDistance;     // a twin: columns from the first frame to the twin
};

// Either function may be null.
struct RunObserver {
  void (*FileWritten)(const RunFile* file);
  // Not written: its creation failed or was refused, a write failed, or its
  // name did not fit. Its message has been shown.
  void (*FileNotWritten)(const RunFile* file);
};

extern const RunObserver* RunFileObserver;  // none by default

// Tells the observer, if any, of the file.
void TellRunFile(const RunFile* file, int written);

// Told of a spot too small to be a frame, after its box: its top-left corner
// and the cells along its top row and down its left column. None by default.
extern void (*SmallSpotObserver)(const GridBox* spot);
void TellSmallSpot(const GridBox* spot);
