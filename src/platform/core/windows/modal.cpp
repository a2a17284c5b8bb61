// SPDX-License-Identifier: MIT
// Modal message boxes, the owner window they disable meanwhile (and the
// folders the layer remembers, which the user may change meanwhile), and the
// procedure instances of 16-bit Windows (nothing to do here).
#include "platform/core/files/files_internal.h"
#include "platform/core/windows/window_core.h"

namespace wincore {

ModalOwner::ModalOwner(HWND owner) : owner_(owner), wasEnabled_(IsWindowEnabled(owner) != FALSE) {
  if (wasEnabled_) EnableWindow(owner_, FALSE);
}

ModalOwner::~ModalOwner() {
  if (wasEnabled_) EnableWindow(owner_, TRUE);
}

}  // namespace wincore

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (owner != 0 && !IsWindow(owner)) owner = 0;
  wincore::ModalOwner disabled(owner);
  // The user may change the folders while the box is open.
  files::ForgetFolders();
  int answer =
      backend::RunMessageBox(owner, text ? text : "", caption ? caption : "Error", type & 0x0F);
  if ((type & 0x0F) == MB_YESNO) {
    return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
  }
  return answer == IDOK ? IDOK : IDCANCEL;
}

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
  return proc;
}

void FreeProcInstance(FARPROC) {}
