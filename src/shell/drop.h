// SPDX-License-Identifier: MIT
// The dropped-files batch: each dropped file is a cel name list, or a picture
// (named .DIB, .BMP or .PNG) to show.
#pragma once

#include "platform/types.h"

void HandleDroppedFiles(HDROP drop, HWND window);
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

// Finds the picture of the list in Settings.CelNameFile, as the batch does
// before it opens one: refuses a list that holds a NUL byte with
// "セルの名前が書かれたファイルが無効です", reads the list for its picture line,
// tests it, falls back to each candidate in turn. 1 with PictureFileName
// set, 0 after the messages when no picture was found. Boxes are owned by
// `window`.
int FindListPicture(HWND window);
