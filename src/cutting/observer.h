// SPDX-License-Identifier: MIT
// The run's observer: told of every cel, twin and palette file that a
// conversion run tries to write, as it is written or fails, of each spot too
// small for a frame, of the names left over and of the run's end. The window
// program hands none; the command-line cutter keeps the run's files from it.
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

// Who follows one run: each routine gets `cut`, the caller's record of the
// cut, back with what it is told; a routine may be none.
struct RunObserver {
  void* cut;
  // Each file with `written` 1 or 0. Not written: its creation failed or
  // was refused, a write failed, or its name did not fit; its message has
  // been shown.
  void (*file)(void* cut, const RunFile& file, int written);
  // A spot too small to be a frame, after its box: its top-left corner and
  // the cells along its top row and down its left column.
  void (*smallSpot)(void* cut, const GridBox& spot);
  // Each name the list holds beyond the picture's frames, as the run reads
  // the rest of the list (CP932, with its default extension), in order.
  void (*nameUnused)(void* cut, const char* name);
  // After the palette file was told (`written`: its result), while the list
  // is still locked and the run's folders are held: what belongs with the
  // run's files (pictrim-cut's configuration) is written here, so that a
  // second run on the list cannot come between.
  void (*finishing)(void* cut, int written);
};

// Each tells the observer, when there is one and it has the routine.
void TellRunFile(const RunObserver* observer, const RunFile& file, int written);
void TellSmallSpot(const RunObserver* observer, const GridBox& spot);
void TellNameUnused(const RunObserver* observer, const char* name);
void TellRunFinishing(const RunObserver* observer, int written);
