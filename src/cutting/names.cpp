// SPDX-License-Identifier: MIT
// The cel name list: reads a CPN file line by line, taking the palette and
// picture names in passing and yielding cel names in order; numbered names
// follow when the list runs out. Opening the list makes its folder current,
// so that every relative name it yields refers to a file beside it.
#include "cutting/names.h"

#include <cstring>

#include "base/message_box.h"
#include "picture/display.h"
#include "platform/case_fold.h"
#include "platform/kernel.h"
#include "settings/store.h"

HSTREAM CelNameListStream = 0;
char CelName[81];
char PaletteFileName[81];
SHORT CelCounter = 0;
int CelNameListQuiet = 0;
int ListLineOpen = 0;
int ListLineTold = 0;

namespace {

constexpr int NameSize = 81;   // at most 80 characters and the NUL
constexpr int PieceSize = 80;  // a piece of the list is at most 79 bytes

// True when the name's last part (after its last "\") holds a ".".
bool HasExtension(const char* name) {
  const char* lastSlash = FindLastChar(name, '\\');
  const char* lastPart = lastSlash != nullptr ? lastSlash + 1 : name;
  return FindLastChar(lastPart, '.') != nullptr;
}

// The name with its default extension, or, when the extension would take it
// past 80 characters, 0: such a name is left out, with a message once per
// list line (a long line's pieces share it) and none while the list is read
// for its picture.
int TakeName(char* name, const char* extension) {
  if (HasExtension(name)) return 1;
  if (lstrlen(name) + lstrlen(extension) <= NameSize - 1) {
    lstrcat(name, extension);
    return 1;
  }
  if (!CelNameListQuiet && !ListLineTold) ShowNameTooLong(0, name);
  ListLineTold = 1;
  return 0;
}

// A palette or picture line: its text after the mark replaces `target` when
// the name fits.
void TakeLineName(char* target, const char* text, const char* extension) {
  char name[NameSize];
  lstrcpyn(name, text, NameSize);
  if (TakeName(name, extension)) lstrcpy(target, name);
}

// The line ends at its line feed, if the piece holds one (a piece ends
// after it); without one the line goes on in the next piece.
void CutAtLineFeed(char* line) {
  if (!ListLineOpen) ListLineTold = 0;
  ListLineOpen = 1;
  for (char* p = line; *p != '\0'; ++p)
    if (*p == '\n') {
      *p = '\0';
      ListLineOpen = 0;
      return;
    }
}

// The list's folder becomes current: its drive (upper-cased) and the path up
// to the last "\". A list in a root folder makes that root current.
void MakeListFolderCurrent(char* path) {
  if (path[0] != '\0' && path[1] == ':') {
    path[0] = AsciiUpper(path[0]);
    ChangeDrive(path[0] - 'A');
  }
  char* lastSlash = FindLastChar(path, '\\');
  if (lastSlash == nullptr) return;
  bool root = lastSlash == path || (lastSlash == path + 2 && path[1] == ':');
  lastSlash[root ? 1 : 0] = '\0';
  ChangeDirectory(path);
}

}  // namespace

const char* SkipBlanks(const char* text) {
  if (text == nullptr) return nullptr;
  while (IsBlankChar(*text)) ++text;
  return text;
}

char* SkipBlanks(char* text) {
  return const_cast<char*>(SkipBlanks(static_cast<const char*>(text)));
}

void AddDefaultExtension(char* name, const char* extension) {
  if (HasExtension(name)) return;
  // A name that the extension would take past its buffer stays as it is.
  if (lstrlen(name) + lstrlen(extension) > NameSize - 1) return;
  lstrcat(name, extension);
}

int CelNameListHoldsNul() {
  // Read as the bytes are on disk, a part at a time.
  HSTREAM stream = StreamOpen(SkipBlanks(Settings.CelNameFile), "rb");
  if (stream == 0) return 0;
  char part[4096];
  int found = 0;
  size_t count;
  while (!found && (count = StreamRead(part, 1, sizeof part, stream)) > 0)
    found = std::memchr(part, '\0', count) != nullptr;
  StreamClose(stream);
  return found;
}

int UsableName(const char* name) {
  for (const char* p = name; *p != '\0'; ++p) {
    const BYTE b = static_cast<BYTE>(*p);
    if ((b < 0x20 && (b < 0x09 || b > 0x0D)) || b == 0x7F) {
      ShowNameMessage(0, TEXT_NAME_INVALID, name);
      return 0;
    }
  }
  return 1;
}

int OpenCelNameList(int* heldNul) {
  char path[FullPathSize];
  lstrcpyn(path, SkipBlanks(Settings.CelNameFile), sizeof path);
  if (heldNul != nullptr) *heldNul = 0;
  CelNameListStream = StreamOpen(path, "rt");
  if (CelNameListStream == 0) return 0;
  // Looked for in the file the stream reads, before any name is taken.
  if (StreamFileHoldsNul(CelNameListStream)) {
    CloseCelNameList();
    if (heldNul != nullptr) *heldNul = 1;
    return 0;
  }
  MakeListFolderCurrent(path);
  ListLineOpen = 0;
  ListLineTold = 0;
  CelCounter = 0;
  lstrcpy(PaletteFileName, "Kiss.Kcf");
  return 1;
}

int NextCelName() {
  while (CelNameListStream != 0 && StreamGets(CelName, PieceSize, CelNameListStream) != nullptr) {
    CutAtLineFeed(CelName);
    const char* first = SkipBlanks(CelName);
    if (*first == '#' || *first == '\0') continue;
    if (*first == '%') {
      TakeLineName(PaletteFileName, first + 1, ".Kcf");
      continue;
    }
    if (*first == '<') {
      TakeLineName(PictureFileName, first + 1, ".DIB");
      continue;
    }
    // Read for its picture, the list yields its names as they are: nobody
    // takes them, and only the run tells of a name too long.
    if (CelNameListQuiet || TakeName(CelName, ".Cel")) return 1;
  }
  wsprintf(CelName, sizeof CelName, "Kiss%04d.Cel", CelCounter);
  CelCounter = static_cast<SHORT>(CelCounter + 1);
  return 0;
}

void CloseCelNameList() {
  if (CelNameListStream == 0) return;
  StreamClose(CelNameListStream);
  CelNameListStream = 0;
}
