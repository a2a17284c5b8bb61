// SPDX-License-Identifier: MIT
// What the caller of one conversion run hands it (MakeCels): whether the
// run marks the frames it cuts, where its grid comes from, who follows it,
// and who makes the bytes of its files. The window program hands the
// defaults: marks, the read-back of the shown picture, nobody told, the
// cel and palette writers' own bytes.
#pragma once

#include <string>

#include "cutting/grid.h"
#include "cutting/observer.h"
#include "platform/types.h"

// Who makes the bytes of a run's files instead of the writers (pictrim-cut
// --layout); each routine gets `cut` back and may give 0 for "as always".
struct RunWriter {
  void* cut;
  // The whole file of the cel just named (CelName) for the frame with these
  // border lines, and the cells, size and offsets it holds (for the
  // observer).
  int (*cel)(void* cut, const GridBox& frame, CelLayout* layout, std::string* bytes);
  // The palette file from the picture's palette of `colors` entries, the
  // background's entry exchanged with entry 0 as in the cels.
  int (*palette)(void* cut, HPALETTE palette, WORD colors, WORD backgroundIndex,
                 std::string* bytes);
};

struct RunSetup {
  // Whether each frame cut is marked in the picture: pictrim-cut marks only
  // for a preview it writes. The run has its whole grid before the first
  // mark, so the cels are the same either way.
  int drawsMarks = 1;
  // The picture's block, where its rows are its indices (FindIndexRows) and
  // nothing is drawn (OpenPicture's `indexPicture`): the grid is made of
  // those rows in place, each index as the read-back would give it (the
  // nearest palette entry to its colour: of two entries of one colour, the
  // lower), instead of read back from the shown picture. The caller frees
  // it after the run. None: the read-back.
  HGLOBAL indexPicture = 0;
  // With `indexPicture`: each cell the index as the picture stores it, the
  // top-left pixel's exchanged with 0, no nearest colour looked for (two
  // entries of one colour stay two).
  int storedIndices = 0;
  // The most rows a picture may have: the window's, or more where the
  // caller needs them (at most MaxGridTableRows).
  int mostRows = MaxGridRows;
  const RunObserver* observer = nullptr;
  const RunWriter* writer = nullptr;
};
