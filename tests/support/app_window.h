// The program's main window made as start-up makes it, shown and painted,
// for tests that drive the window procedure in process. The caller registers
// the class first (RegisterMainClass), so that a failure there shows as such.
#pragma once

#include "platform/user.h"
#include "shell/app.h"

namespace fixtures {

// 0 when the window cannot be made.
inline HWND ShowMainWindow() {
  HWND window = CreateWindow("Pictrim", "Pictrim", MainWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 1, nullptr);
  if (window == 0) return 0;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  return window;
}

}  // namespace fixtures
