// SPDX-License-Identifier: MIT
// The picture of a cel name list: the one its "<" line names, or one beside
// the list. The window's dropped-files batch and pictrim-cut find it alike.
#pragma once

#include <string>

#include "platform/types.h"
#include "platform/user.h"
#include "resources/texts.h"

// The extensions a list's picture is looked for with, in order, beside the
// list, when the list names none that opens; a dropped file named with one
// of them is a picture to show.
constexpr int PictureCandidateCount = 3;
extern const char* const PictureExtensions[PictureCandidateCount];
// Room for the list's path with an extension of four characters added.
constexpr int PictureCandidateSize = FullPathSize + 4;

// The list's path (Settings.CelNameFile) with everything from its last "."
// (folders included) replaced by PictureExtensions[i], or with it appended
// when there is none, in `candidate` (PictureCandidateSize bytes). 0 when it
// is longer than PictureFileName holds, or than the system opens: such a
// candidate counts as not found.
int MakePictureCandidate(int i, char* candidate);

// A box about the list in Settings.CelNameFile: the text, then the list on
// its second line (and `after`), so that a batch of many lists says which
// one each box means.
int ShowListMessage(HWND window, TextId id, const std::string& after = "", UINT type = MB_OK);

// Finds the picture of the list in Settings.CelNameFile: refuses a list
// that holds a NUL byte with TEXT_LIST_INVALID, reads the list for its
// picture line, tests it (TEXT_DROP_PICTURE_INVALID, with the line's name,
// when it names one that does not open), falls back to each candidate in
// turn (TEXT_DROP_NO_PICTURE when none opens); each box a ShowListMessage.
// 1 with PictureFileName set, 0 after the messages when no picture was
// found. Boxes are owned by `window`.
int FindListPicture(HWND window);
// After FindListPicture found a candidate: the name the list's "<" line gave
// (CP932, as the list gives it) when that picture did not open, else "".
extern char UnopenedListPicture[FullPathSize];
