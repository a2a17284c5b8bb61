// SPDX-License-Identifier: MIT
// The Make cels command: unless CelsMade is set, the run over the shown
// picture, then the window repainted with its marks.
#include "cutting/make_cels_command.h"

#include "cutting/run.h"
#include "picture/display.h"
#include "platform/user.h"

void MakeCelsCommand(HWND window) {
  if (CelsMade) return;
  if (MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette)) CelsMade = 1;
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}
