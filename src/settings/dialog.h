// SPDX-License-Identifier: MIT
// The settings dialog SETTING_DIALOG and the main window's Settings command.
#pragma once

#include "platform/types.h"

BOOL SETTINGDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
void ReadDialogControls(HWND dialog);
// Menu command 4.
void SettingsCommand(HWND window);
