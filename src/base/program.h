// SPDX-License-Identifier: MIT
// What every subsystem of the program shares with start-up: the module
// instance, the main window's constant style, and the modal-dialog helper.
#pragma once

#include "platform/types.h"
#include "platform/user.h"

extern HINSTANCE AppInstance;
extern const DWORD MainWindowStyle;  // 0x20CF0000

int RunModalDialog(HINSTANCE instance, HWND owner, const char* templateName, DLGPROC proc);
