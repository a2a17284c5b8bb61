// SPDX-License-Identifier: MIT
// What the caller of one conversion run hands it (MakeCels): whether the
// run marks the frames it cuts, where its grid comes from, and who follows
// it. The window program hands the defaults: marks, the read-back of the
// shown picture, nobody told.
#pragma once

#include "cutting/observer.h"
#include "platform/types.h"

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
  const RunObserver* observer = nullptr;
};
