// SPDX-License-Identifier: MIT
// Painting the main window: the picture when one is shown, else the idle
// screen.
#pragma once

#include "platform/types.h"

void PaintMainWindow(HWND window);
// One line of text with its top-left corner at (x, y).
void DrawTextLine(HDC dc, int x, int y, const char* text);
