// SPDX-License-Identifier: MIT
// The program's message boxes: the caption "Pictrim", and an OK button
// unless the caller asks for other buttons.
#pragma once

#include <string>

#include "platform/types.h"
#include "platform/user.h"
#include "resources/texts.h"

int ShowMessage(HWND owner, const char* text, UINT type = MB_OK);
int ShowTextMessage(HWND owner, TextId id, UINT type = MB_OK);
// A box of two lines: the text, kept as it is, then what, where or why
// (CP932), as the failed save's box has done; one line when `second` is
// empty.
int ShowMessageLines(HWND owner, const char* text, const std::string& second, UINT type = MB_OK);
int ShowTextMessage(HWND owner, TextId id, const Worded& second, UINT type = MB_OK);
// The text's "%s" filled in with `name`, shown whole; `second` as above.
void ShowNameMessage(HWND owner, TextId id, const char* name, const std::string& second = "");
// TEXT_NAME_TOO_LONG: a name that does not fit where it must go.
void ShowNameTooLong(HWND owner, const char* name);
// After GetOpenFileName gave 0: a chosen name that the program cannot hold
// is told in a box owned by `owner`, the Open dialog's owner, with the name
// whole: TEXT_NAME_TOO_LONG, or TEXT_NAME_INVALID for a character CP932
// lacks (shown as "?"). 1 when a box was shown, 0 when the user cancelled.
int ShowOpenRefusal(HWND owner);
