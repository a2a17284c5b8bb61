// SPDX-License-Identifier: MIT
// The File command and the opening sequence that the dropped-files batch
// shares: release the old picture, load the file, build its palette, fit
// the window, draw the picture off-screen and repaint. In the window a
// failure is told (ShowPicture); pictrim-cut tells its own.
#include <cstring>

#include "base/message_box.h"
#include "base/program.h"
#include "picture/display.h"
#include "picture/explain.h"
#include "picture/loader.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/texts.h"

namespace {

constexpr DWORD OpenFileNameSize = 72;  // the record's size as the dialog knows it

constexpr FilterPair PictureFilters[] = {
    {TEXT_FILTER_PICTURES, "*.DIB;*.BMP"},
    {TEXT_FILTER_DIB, "*.DIB"},
    {TEXT_FILTER_BMP, "*.BMP"},
    {TEXT_FILTER_PNG, "*.PNG"},
    {TEXT_FILTER_ALL, "*.*"},
};

}  // namespace

namespace {

// The picture drawn into the off-screen picture, or, where the caller takes
// its rows of indices instead, only the palette selected there as the
// drawing selects it: 1 when the block went to `indexPicture`.
int DrawOrKeep(HGLOBAL block, HGLOBAL* indexPicture) {
  IndexRows rows;
  const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
  const int keep = indexPicture != nullptr && PicturePalette != 0 &&
                   FindIndexRows(bytes, GlobalSize(block), &rows);
  GlobalUnlock(block);
  if (!keep) {
    DrawPictureToOffscreen(&OffscreenPicture, 0, 0, PicturePalette, block);
    return 0;
  }
  SelectOffscreenPalette(&OffscreenPicture, PicturePalette);
  RealizePalette(OffscreenPicture.memoryDC);
  PictureRowsDrawn = HeaderRows(PictureHeader);  // every row, as drawn
  *indexPicture = block;
  return 1;
}

}  // namespace

int OpenPicture(HWND window, SHORT* failure, HGLOBAL* indexPicture) {
  if (indexPicture != nullptr) *indexPicture = 0;
  SHORT ignored;
  SHORT& code = failure != nullptr ? *failure : ignored;
  ReleasePicture(&OffscreenPicture, &PicturePalette);
  HGLOBAL block = 0;
  code = LoadPictureFile(&block, PictureFileName);
  if (code != 0) return 0;
  code = BuildPicturePalette(&PicturePalette, block);
  if (code != 0) return 0;
  // The loader makes sure the block holds these 44 bytes.
  const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (bytes) std::memcpy(PictureHeader, bytes, sizeof PictureHeader);
  GlobalUnlock(block);
  FitWindowToPicture(window, PictureHeader, MainWindowStyle);
  HDC dc = GetDC(window);
  int kept = 0;
  if (OpenOffscreen(&OffscreenPicture, dc, HeaderWidth(PictureHeader), HeaderRows(PictureHeader))) {
    SetWindowText(window, PictureFileName);
    kept = DrawOrKeep(block, indexPicture);
    CelsMade = 0;
  }
  if (!kept) GlobalFree(block);
  ReleaseDC(window, dc);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  return 1;
}

int ShowPicture(HWND window) {
  SHORT failure = 0;
  const int went = OpenPicture(window, &failure);
  if (went && OffscreenPicture.memoryDC != 0) return 1;
  // The old picture is gone: the window says so before the box says why
  // (the sequence has repainted the idle screen itself when it went on).
  SetWindowText(window, "Pictrim");
  if (!went) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }
  const Worded why = went ? Worded{TEXT_CUT_NOT_SHOWN, {}} : OpeningFailure(failure, PictureFileName);
  ShowNameMessage(window, TEXT_PICTURE_NOT_OPENED, PictureFileName, Shown(why));
  return went;
}

// A chosen path the program cannot hold is told, and the name the picture
// had stays, as if the dialog had not been opened.
void FileCommand(HWND window) {
  char shownName[sizeof PictureFileName];
  std::memcpy(shownName, PictureFileName, sizeof shownName);
  OPENFILENAME record;
  std::memset(&record, 0, sizeof record);
  std::memset(PictureFileName, 0, sizeof PictureFileName);
  record.lStructSize = OpenFileNameSize;
  record.hwndOwner = window;
  char filter[200];
  MakeFilterList(PictureFilters, sizeof PictureFilters / sizeof PictureFilters[0], filter,
                 sizeof filter);
  record.lpstrFilter = filter;
  record.nFilterIndex = 1;
  record.lpstrFile = PictureFileName;
  record.nMaxFile = sizeof PictureFileName;
  record.lpstrTitle = Text(TEXT_OPEN_PICTURE_TITLE);
  record.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!GetOpenFileName(&record)) {
    if (ShowOpenRefusal(window)) std::memcpy(PictureFileName, shownName, sizeof shownName);
    return;
  }
  ShowPicture(window);
}
