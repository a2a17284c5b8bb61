// SPDX-License-Identifier: MIT
// Start-up, the main window and its procedure.
#pragma once

#include "base/program.h"
#include "platform/types.h"
#include "platform/user.h"

int RunApplication(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showState);
// Every piece of the program's static state back to its start value, as a
// copy of the program that starts finds it.
void ResetProgramState();
WORD RegisterMainClass(HINSTANCE instance);
int CreateMainWindow(HINSTANCE instance, int showState);
// The main window made and shown, not yet painted; 0 when it cannot be made.
HWND MakeMainWindow(HINSTANCE instance, int showState);
LRESULT MAINWNDPROC(HWND window, WORD message, WPARAM wParam, LPARAM lParam);
