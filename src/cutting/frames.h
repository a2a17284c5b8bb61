// SPDX-License-Identifier: MIT
// The frame finder: measures, splits and cuts one frame of the grid.
#pragma once

#include "platform/types.h"

// right - left and bottom - top of the smallest frame.
constexpr int SmallestSpan = 5;

// The number of cel files written: 0, 1 or 2.
WORD CutFrame(HDC dc, SHORT column, SHORT row);
