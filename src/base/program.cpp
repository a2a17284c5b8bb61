// SPDX-License-Identifier: MIT
// The program-wide instance and window style, and the modal-dialog helper
// that start-up and the settings command share.
#include "base/program.h"

HINSTANCE AppInstance = 0;
const DWORD MainWindowStyle = 0x20CF0000;  // WS_OVERLAPPEDWINDOW | WS_MINIMIZE

int RunModalDialog(HINSTANCE instance, HWND owner, const char* templateName, DLGPROC proc) {
  FARPROC procInstance = MakeProcInstance(proc, instance);
  int result = DialogBox(instance, templateName, owner, procInstance);
  FreeProcInstance(procInstance);
  return result;
}
