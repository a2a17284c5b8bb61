// SPDX-License-Identifier: MIT
// pictrim-cut --layout: the layout beside a list (its name with .json),
// read and matched with the list's picture, and the run's writer that makes
// each cel the layout names and the palette file from it. A cel it does not
// name is cut as always.
#pragma once

#include <string>

#include "cutting/run_setup.h"
#include "sheet/layout.h"

struct LayoutCut {
  SheetLayout layout;
};

// The layout of the list `list` (native, absolute) read and checked against
// its picture (`picture`, native; `colors`, its colour table's entries).
// 1 with `cut` filled, else 0 after a complaint.
int ReadListLayout(const std::string& list, const std::string& picture, int colors,
                   LayoutCut* cut);

// The run's writer over `cut`, which must outlive the run.
RunWriter LayoutWriter(LayoutCut* cut);

// The cel of a layout frame as a frame drawn with these border lines gives
// it, with the same offsets: each side drawn at its laid-out length keeps
// the cel's own; a side drawn longer or shorter is the fixed area's. `indices` come from the
// fixed area's top-left cell on (`width` x `height` of the result).
// `widened` is set when a 4-bit cel's indices pass 15 and it becomes 8-bit
// (the old form, the KiSS/GS form).
std::string LayoutCelBytes(const LayoutFrame& frame, int fixedWidth, int fixedHeight,
                           const std::vector<uint8_t>& indices, bool* widened);
// The size LayoutCelBytes gives a frame so drawn.
void LayoutCelSize(const LayoutFrame& frame, int fixedWidth, int fixedHeight, int* width,
                   int* height);
