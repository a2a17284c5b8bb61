// SPDX-License-Identifier: MIT
// The CEL file writer: one frame's inside as a KiSS cel (8 bits per pixel).
#pragma once

#include <string>

#include "cutting/grid.h"
#include "platform/types.h"

// Where a frame's cel lies and what its header says: the grid cells it
// holds, its size, and its offsets from the frame's top-left border corner
// (0, 0 unless the offset mark and bOffsetUse ask for them).
struct CelLayout {
  GridBox cells;
  WORD width;
  WORD height;
  WORD xOffset;
  WORD yOffset;
};

// The cel of the frame with these border lines, as the offset mark and
// bOffsetUse choose it: the content box (with or without offsets) or the
// frame's fixed area.
void LayOutCel(SHORT left, SHORT top, SHORT right, SHORT bottom, CelLayout* layout);
// 1 when the laid-out cel was written whole as CelName, 0 (after its
// message) when it could not be created or written, or was refused because
// it would land outside the list's folder (cutting/confinement.h).
int WriteCel(const CelLayout* layout);
// The same for a whole cel file made elsewhere (a layout's cut): written
// as CelName, confined and told of as WriteCel's.
int WriteCelBytes(const std::string& bytes);
