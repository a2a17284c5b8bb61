// SPDX-License-Identifier: MIT
// Packing boxes into sheets of a bounded size: the frames of one palette's
// cels, each with its one-pixel gap, as few sheets and as little area as
// the packer finds.
#pragma once

#include <vector>

struct PackBox {
  int width, height;
};

struct PackPlace {
  int sheet;  // from 0
  int x, y;   // the box's top-left corner in its sheet's packing area
};

struct PackResult {
  std::vector<PackPlace> places;  // one a box, in the boxes' order
  // Each sheet's used extent: the right and bottom of its farthest boxes.
  std::vector<PackBox> extents;
};

// Places every box in sheets of at most `width` x `height`; a box larger
// than that gets a sheet of its own, as large as the box. Boxes are placed
// tallest first, each at the lowest, then leftmost, place of the first sheet
// that holds it (a skyline of each sheet's top edge); the sheets' width is
// the one among a few tried that gives the fewest sheets and the least area.
PackResult PackBoxes(const std::vector<PackBox>& boxes, int width, int height);
