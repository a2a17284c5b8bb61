// SPDX-License-Identifier: MIT
// The program's resources: menu PictrimMENU, dialog SETTING_DIALOG and icon
// ICON_Pictrim, gathered in one table that start-up registers.
#pragma once

#include "platform/user.h"

const ResourceTable* GetPictrimResources();

// Ids of the settings dialog's controls.
constexpr int IDC_CEL_NAME_FILE = 101;
constexpr int IDC_FILE_SEARCH = 102;
constexpr int IDC_FIRST_FLAG = 103;  // 103 to 108, one per flag in order
constexpr int IDC_SET_CLOSE = 109;
constexpr int IDC_CANCEL = 110;
constexpr int IDC_SAVE_CLOSE = 111;

// Built from the texts of the interface's language on first use (the texts
// are converted to CP932 then).
const MenuResource* PictrimMenu();
const DialogResource* SettingDialog();
extern const IconResource PictrimIcon;
