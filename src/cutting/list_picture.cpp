// SPDX-License-Identifier: MIT
// The list's picture: the last "<" line of the list, read to its end, or
// the first candidate beside the list that opens. A picture is only ever
// read, so a read-only one is found too.
#include "cutting/list_picture.h"

#include <string>

#include "base/message_box.h"
#include "cutting/names.h"
#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "settings/store.h"

const char* const PictureExtensions[PictureCandidateCount] = {".DIB", ".BMP", ".PNG"};
char UnopenedListPicture[FullPathSize];

namespace {

// The test open: the picture must exist and may be read.
int CanOpenPicture(const char* path) {
  if (path[0] == '\0') return 0;
  HSTREAM stream = StreamOpen(path, "rb");
  if (stream == 0) return 0;
  StreamClose(stream);
  return 1;
}

// Reads the whole list so that its last "<" line names the picture. Names
// too long are told by the run that takes them, not here. 0 for a list that
// holds a NUL byte, which leaves PictureFileName as it was.
int ReadListForPicture() {
  int heldNul = 0;
  const int opened = OpenCelNameList(&heldNul);
  if (heldNul) return 0;
  PictureFileName[0] = '\0';
  if (!opened) return 1;
  CelNameListQuiet = 1;
  while (NextCelName()) {
  }
  CelNameListQuiet = 0;
  CloseCelNameList();
  return 1;
}

// A candidate beside the list that opens.
int TryCandidate(int i, char* candidate) {
  return MakePictureCandidate(i, candidate) && CanOpenPicture(candidate);
}

}  // namespace

int MakePictureCandidate(int i, char* candidate) {
  lstrcpy(candidate, Settings.CelNameFile);
  char* dot = FindLastChar(candidate, '.');
  if (dot != nullptr) *dot = '\0';
  lstrcat(candidate, PictureExtensions[i]);
  return lstrlen(candidate) <= FullPathSize - 1 && FitsFullPath(candidate);
}

int ShowListMessage(HWND window, TextId id, const std::string& after, UINT type) {
  return ShowMessageLines(window, Text(id), SkipBlanks(Settings.CelNameFile) + after, type);
}

int FindListPicture(HWND window) {
  if (!ReadListForPicture()) {
    ShowListMessage(window, TEXT_LIST_INVALID);
    return 0;
  }
  UnopenedListPicture[0] = '\0';
  if (CanOpenPicture(PictureFileName)) return 1;
  lstrcpy(UnopenedListPicture, PictureFileName);
  // The "<" line's name as the list gives it, beside the list.
  if (PictureFileName[0] != '\0')
    ShowListMessage(window, TEXT_DROP_PICTURE_INVALID, std::string(" (<") + PictureFileName + ")");
  char candidate[PictureCandidateSize];
  for (int i = 0; i < PictureCandidateCount; ++i)
    if (TryCandidate(i, candidate)) {
      lstrcpy(PictureFileName, candidate);
      return 1;
    }
  ShowListMessage(window, TEXT_DROP_NO_PICTURE);
  return 0;
}
