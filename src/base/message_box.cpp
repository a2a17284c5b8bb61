// SPDX-License-Identifier: MIT
// The program's message boxes, each shown through ShowMessage so that every
// box has the same caption.
#include "base/message_box.h"

#include <memory>
#include <new>

#include "platform/kernel.h"

int ShowMessage(HWND owner, const char* text, UINT type) {
  return MessageBox(owner, text, "Pictrim", type);
}

int ShowTextMessage(HWND owner, TextId id, UINT type) {
  return ShowMessage(owner, Text(id), type);
}

int ShowMessageLines(HWND owner, const char* text, const std::string& second, UINT type) {
  if (second.empty()) return ShowMessage(owner, text, type);
  return ShowMessage(owner, (std::string(text) + "\n" + second).c_str(), type);
}

int ShowTextMessage(HWND owner, TextId id, const Worded& second, UINT type) {
  return ShowMessageLines(owner, Text(id), Shown(second), type);
}

// The name is shown whole, however long; only when memory is short for a
// text of its length is it cut, in a fixed buffer.
void ShowNameMessage(HWND owner, TextId id, const char* name, const std::string& second) {
  const size_t size = static_cast<size_t>(lstrlen(Text(id))) + lstrlen(name) + 1;
  std::unique_ptr<char[]> text(new (std::nothrow) char[size]);
  char shown[200];
  if (text != nullptr) {
    wsprintf(text.get(), size, Text(id), name);
  } else {
    wsprintf(shown, sizeof shown, Text(id), name);
  }
  ShowMessageLines(owner, text != nullptr ? text.get() : shown, second);
}

void ShowNameTooLong(HWND owner, const char* name) {
  ShowNameMessage(owner, TEXT_NAME_TOO_LONG, name);
}

int ShowOpenRefusal(HWND owner) {
  const DWORD why = CommDlgExtendedError();
  if (why != FNERR_BUFFERTOOSMALL && why != FNERR_INVALIDFILENAME) return 0;
  const int size = GetRefusedFileName(nullptr, 0) + 1;
  std::unique_ptr<char[]> name(new (std::nothrow) char[size]);
  char shown[FullPathSize];
  if (name != nullptr) {
    GetRefusedFileName(name.get(), size);
  } else {
    GetRefusedFileName(shown, sizeof shown);
  }
  ShowNameMessage(owner, why == FNERR_BUFFERTOOSMALL ? TEXT_NAME_TOO_LONG : TEXT_NAME_INVALID,
                  name != nullptr ? name.get() : shown);
  return 1;
}
