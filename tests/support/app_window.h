// SPDX-License-Identifier: MIT
// The program's main window made as start-up makes it, shown and painted,
// for tests that drive the window procedure in process. The caller registers
// the class first (RegisterMainClass), so that a failure there shows as such.
#pragma once

#include "platform/user.h"
#include "shell/app.h"

namespace fixtures {

// 0 when the window cannot be made.
inline HWND ShowMainWindow() {
  HWND window = MakeMainWindow(1, SW_SHOWNORMAL);
  if (window != 0) UpdateWindow(window);
  return window;
}

}  // namespace fixtures
