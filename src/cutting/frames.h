// SPDX-License-Identifier: MIT
// The frame finder: measures, splits and cuts one frame of the grid.
#pragma once

#include "cutting/grid.h"
#include "cutting/run_setup.h"
#include "platform/types.h"

// The number of cel files written: 0, 1 or 2. The run's setup says whether
// the frames are marked in `dc` and who is told of each file and spot.
WORD CutFrame(HDC dc, SHORT column, SHORT row, const RunSetup& setup = {});
