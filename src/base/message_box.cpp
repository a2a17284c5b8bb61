// SPDX-License-Identifier: MIT
// The program's message boxes, each shown through ShowMessage so that every
// box has the same caption.
#include "base/message_box.h"

#include "platform/kernel.h"

int ShowMessage(HWND owner, const char* text, UINT type) {
  return MessageBox(owner, text, "Pictrim", type);
}

int ShowTextMessage(HWND owner, TextId id, UINT type) {
  return ShowMessage(owner, Text(id), type);
}

void ShowNameMessage(HWND owner, TextId id, const char* name) {
  char text[200];  // a text of the table and a name of at most 80 characters
  wsprintf(text, sizeof text, Text(id), name);
  ShowMessage(owner, text);
}

void ShowNameTooLong(HWND owner, const char* name) {
  ShowNameMessage(owner, TEXT_NAME_TOO_LONG, name);
}

int ShowOpenRefusal(HWND owner) {
  const DWORD why = CommDlgExtendedError();
  if (why != FNERR_BUFFERTOOSMALL && why != FNERR_INVALIDFILENAME) return 0;
  char name[81];
  GetRefusedFileName(name, sizeof name);
  ShowNameMessage(owner, why == FNERR_BUFFERTOOSMALL ? TEXT_NAME_TOO_LONG : TEXT_NAME_INVALID,
                  name);
  return 1;
}
