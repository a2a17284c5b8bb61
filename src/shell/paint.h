// SPDX-License-Identifier: MIT
// Painting the main window: the picture when one is shown, else the idle
// screen.
#pragma once

#include "platform/types.h"

void PaintMainWindow(HWND window);
