// SPDX-License-Identifier: MIT
// The dropped-files batch: every dropped file is taken as a cel name list;
// its picture is found, shown and, by setting, cut, one list after another.
// A dropped picture is shown as the File command shows it.
// The batch's boxes are owned by the main window, which they disable. The
// list's picture is found as pictrim-cut finds it (cutting/list_picture.h).
#include "shell/drop.h"

#include <memory>
#include <new>
#include <string>

#include "base/message_box.h"
#include "cutting/list_picture.h"
#include "cutting/run.h"
#include "picture/display.h"
#include "platform/case_fold.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "settings/store.h"

namespace {

void RepaintWindow(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

// True when the path's last part ends with a picture's extension, in any
// letter case.
bool NamesAPicture(const char* path) {
  const char* dot = FindLastChar(path, '.');
  if (dot == nullptr || FindLastChar(dot, '\\') != nullptr) return false;
  for (const char* extension : PictureExtensions)
    if (EqualIgnoringAsciiCase(dot, extension)) return true;
  return false;
}

// The i-th dropped path in a box, whole when there is memory for it.
void ShowDroppedNameTooLong(HDROP drop, UINT i, UINT length, HWND window) {
  std::unique_ptr<char[]> name(new (std::nothrow) char[length + 1]);
  char shown[FullPathSize];
  if (name != nullptr) {
    DragQueryFile(drop, i, name.get(), length + 1);
  } else {
    DragQueryFile(drop, i, shown, sizeof shown);
  }
  ShowNameTooLong(window, name != nullptr ? name.get() : shown);
}

// A dropped picture is what a user means to see: it is opened as the File
// command opens one, and not cut. 0 when the path names no picture. A path
// longer than PictureFileName holds is told, as File tells one.
int OpenDroppedPicture(HDROP drop, UINT i, HWND window) {
  char path[sizeof PictureFileName];
  const UINT length = DragQueryFile(drop, i, path, sizeof path);
  if (!NamesAPicture(path)) return 0;
  if (length > sizeof PictureFileName - 1 || !FitsFullPath(path)) {
    ShowDroppedNameTooLong(drop, i, length, window);
    return 1;
  }
  lstrcpy(PictureFileName, path);
  ShowPicture(window);
  return 1;
}

// Copies the i-th dropped path into CelNameFile. A path longer than the
// system opens would name another file once cut: it is refused with a
// message that shows it whole, and CelNameFile keeps its text.
int TakeDroppedPath(HDROP drop, UINT i, HWND window) {
  const UINT length = DragQueryFile(drop, i, nullptr, 0);
  if (length <= sizeof Settings.CelNameFile - 1) {
    char path[FullPathSize];
    DragQueryFile(drop, i, path, sizeof path);
    if (FitsFullPath(path)) {
      lstrcpy(Settings.CelNameFile, path);
      return 1;
    }
  }
  ShowDroppedNameTooLong(drop, i, length, window);
  return 0;
}

// One dropped file, from its path to the pause; returning goes on with the
// next file.
void HandleDroppedFile(HDROP drop, UINT i, HWND window) {
  if (OpenDroppedPicture(drop, i, window)) return;
  if (!TakeDroppedPath(drop, i, window)) return;
  if (!FindListPicture(window)) return;
  if (!ShowPicture(window)) return;  // not loaded, or no palette: told
  if (!Settings.bCPNDropMake) return;
  if (Settings.bDropMakeDlg) {
    if (ShowListMessage(window, TEXT_DROP_ASK_MAKE, "", MB_YESNO) != IDYES) return;
    RepaintWindow(window);
  }
  if (CelsMade == 0) {
    MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette);
    RepaintWindow(window);
    CelsMade = 1;  // whatever the run gave
  }
  if (Settings.bDropMakeDlg) {
    ShowListMessage(window, TEXT_DROP_PAUSE);
    RepaintWindow(window);
  }
}

}  // namespace

void HandleDroppedFiles(HDROP drop, HWND window) {
  UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; i++) HandleDroppedFile(drop, i, window);
  DragFinish(drop);
}
