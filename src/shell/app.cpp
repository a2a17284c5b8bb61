// SPDX-License-Identifier: MIT
// Start-up: the task's entry routine, the main window class, the creation of
// the one main window (with the settings dialog for a new profile) and the
// message loop. The modal-dialog helper the program shares is base/program.h's.
#include "shell/app.h"

#include "platform/gdi.h"
#include "settings/dialog.h"
#include "settings/store.h"

int RunApplication(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showState) {
  ResetProgramState();
  ParseProfileNumber(commandLine);
  AppInstance = instance;
  // A later copy creates its window from the class the first one registered.
  if (previous == 0 && RegisterMainClass(instance) == 0) return 0;
  if (!CreateMainWindow(instance, showState)) return 0;
  MSG message;
  while (GetMessage(&message, 0, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return message.wParam;
}

WORD RegisterMainClass(HINSTANCE instance) {
  WNDCLASS mainClass;
  mainClass.style = CS_HREDRAW | CS_VREDRAW;
  mainClass.lpfnWndProc = MAINWNDPROC;
  mainClass.cbClsExtra = 0;
  mainClass.cbWndExtra = 0;
  mainClass.hInstance = instance;
  mainClass.hIcon = LoadIcon(instance, "ICON_Pictrim");
  mainClass.hCursor = LoadCursor(0, IDC_ARROW);
  mainClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  mainClass.lpszMenuName = "PictrimMENU";
  mainClass.lpszClassName = "Pictrim";
  return RegisterClass(&mainClass);
}

int CreateMainWindow(HINSTANCE instance, int showState) {
  int newProfile = LoadSettings(instance);
  HWND window = MakeMainWindow(instance, showState);
  if (window == 0) return 0;
  UpdateWindow(window);
  // No repaint after it: the dialog's area is painted at the next WM_PAINT.
  if (newProfile == 1) RunModalDialog(AppInstance, window, "SETTING_DIALOG", SETTINGDLGPROC);
  return 1;
}

HWND MakeMainWindow(HINSTANCE instance, int showState) {
  HWND window = CreateWindow("Pictrim", "Pictrim", MainWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, instance, nullptr);
  if (window != 0) ShowWindow(window, showState);
  return window;
}
