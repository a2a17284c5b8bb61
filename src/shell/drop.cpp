// SPDX-License-Identifier: MIT
// The dropped-files batch: every dropped file is taken as a cel name list;
// its picture is found, shown and, by setting, cut, one list after another.
// The batch's boxes are owned by the main window, which they disable.
// FindListPicture is shared with the command-line cutter, which looks for a
// PNG as well.
#include "shell/drop.h"

#include <memory>
#include <new>

#include "base/message_box.h"
#include "cutting/names.h"
#include "cutting/run.h"
#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "settings/store.h"

const char* const DropPictureExtensions[] = {".DIB", ".BMP", nullptr};

namespace {

// Room for the dropped path with ".DIB" (or another extension of four
// characters) added to it.
constexpr int CandidateSize = FullPathSize + 4;

void RepaintWindow(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

// The test open: the picture must exist and be writable, as "r+b" asks.
int CanOpenPicture(const char* path) {
  if (path[0] == '\0') return 0;
  HSTREAM stream = StreamOpen(path, "r+b");
  if (stream == 0) return 0;
  StreamClose(stream);
  return 1;
}

// Reads the whole list so that its last "<" line names the picture. Names
// too long are told by the run that takes them, not here.
void ReadListForPicture() {
  PictureFileName[0] = '\0';
  if (!OpenCelNameList()) return;
  CelNameListQuiet = 1;
  while (NextCelName()) {
  }
  CelNameListQuiet = 0;
  CloseCelNameList();
}

// The dropped path with everything from its last "." (folders included)
// replaced by `extension`, or with it appended when there is none. A
// candidate longer than PictureFileName can hold, or than the system opens,
// counts as not found.
int TryCandidate(char* candidate, const char* extension) {
  lstrcpy(candidate, Settings.CelNameFile);
  char* dot = FindLastChar(candidate, '.');
  if (dot != nullptr) *dot = '\0';
  lstrcat(candidate, extension);
  if (lstrlen(candidate) > FullPathSize - 1 || !FitsFullPath(candidate)) return 0;
  return CanOpenPicture(candidate);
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
  if (!TakeDroppedPath(drop, i, window)) return;
  if (!FindListPicture(window)) return;
  if (!OpenPicture(window)) return;  // not loaded, or no palette: no repaint
  if (!Settings.bCPNDropMake) return;
  if (Settings.bDropMakeDlg) {
    if (ShowTextMessage(window, TEXT_DROP_ASK_MAKE, MB_YESNO) != IDYES) return;
    RepaintWindow(window);
  }
  if (CelsMade == 0) {
    MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette);
    RepaintWindow(window);
    CelsMade = 1;  // whatever the run gave
  }
  if (Settings.bDropMakeDlg) {
    ShowTextMessage(window, TEXT_DROP_PAUSE);
    RepaintWindow(window);
  }
}

}  // namespace

int FindListPicture(HWND window, const char* const* extensions) {
  ReadListForPicture();
  if (CanOpenPicture(PictureFileName)) return 1;
  if (PictureFileName[0] != '\0') ShowTextMessage(window, TEXT_DROP_PICTURE_INVALID);
  char candidate[CandidateSize];
  for (const char* const* extension = extensions; *extension != nullptr; ++extension)
    if (TryCandidate(candidate, *extension)) {
      lstrcpy(PictureFileName, candidate);
      return 1;
    }
  ShowTextMessage(window, TEXT_DROP_NO_PICTURE);
  return 0;
}

void HandleDroppedFiles(HDROP drop, HWND window) {
  UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; i++) HandleDroppedFile(drop, i, window);
  DragFinish(drop);
}
