// SPDX-License-Identifier: MIT
// The dropped-files batch: every dropped file is taken as a cel name list;
// its picture is found, shown and, by setting, cut, one list after another.
// A dropped picture is shown as the File command shows it.
// The batch's boxes are owned by the main window, which they disable.
// FindListPicture and the picture candidates are shared with the
// command-line cutter.
#include "shell/drop.h"

#include <memory>
#include <new>
#include <string>

#include "base/message_box.h"
#include "cutting/names.h"
#include "cutting/run.h"
#include "picture/display.h"
#include "platform/case_fold.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "settings/store.h"

const char* const PictureExtensions[PictureCandidateCount] = {".DIB", ".BMP", ".PNG"};

namespace {

// A box of the batch: the list it is about on its second line, so that a
// batch of many lists says which one each box means.
int ShowListMessage(HWND window, TextId id, const std::string& after = "", UINT type = MB_OK) {
  return ShowMessageLines(window, Text(id), SkipBlanks(Settings.CelNameFile) + after, type);
}

void RepaintWindow(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

// The test open: the picture must exist and may be read; it is only ever
// read, so a read-only picture is found too.
int CanOpenPicture(const char* path) {
  if (path[0] == '\0') return 0;
  HSTREAM stream = StreamOpen(path, "rb");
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

// A candidate beside the list that opens.
int TryCandidate(int i, char* candidate) {
  return MakePictureCandidate(i, candidate) && CanOpenPicture(candidate);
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

int MakePictureCandidate(int i, char* candidate) {
  lstrcpy(candidate, Settings.CelNameFile);
  char* dot = FindLastChar(candidate, '.');
  if (dot != nullptr) *dot = '\0';
  lstrcat(candidate, PictureExtensions[i]);
  return lstrlen(candidate) <= FullPathSize - 1 && FitsFullPath(candidate);
}

int FindListPicture(HWND window) {
  if (CelNameListHoldsNul()) {
    ShowListMessage(window, TEXT_LIST_INVALID);
    return 0;
  }
  ReadListForPicture();
  if (CanOpenPicture(PictureFileName)) return 1;
  // The "<" line's name as the list gives it, beside the list.
  if (PictureFileName[0] != '\0')
    ShowListMessage(window, TEXT_DROP_PICTURE_INVALID,
                    std::string(" (<") + PictureFileName + ")");
  char candidate[PictureCandidateSize];
  for (int i = 0; i < PictureCandidateCount; ++i)
    if (TryCandidate(i, candidate)) {
      lstrcpy(PictureFileName, candidate);
      return 1;
    }
  ShowListMessage(window, TEXT_DROP_NO_PICTURE);
  return 0;
}

void HandleDroppedFiles(HDROP drop, HWND window) {
  UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; i++) HandleDroppedFile(drop, i, window);
  DragFinish(drop);
}
