// SPDX-License-Identifier: MIT
// The dropped-files batch: each dropped file is a cel name list, or a picture
// (named .DIB, .BMP or .PNG) to show.
#pragma once

#include "platform/types.h"

void HandleDroppedFiles(HDROP drop, HWND window);
// The extensions a dropped list's picture is looked for with, in order, when
// the list names none that opens: ".DIB", ".BMP", ".PNG", then nullptr.
extern const char* const DropPictureExtensions[];

// Finds the picture of the list in Settings.CelNameFile, as the batch does
// before it opens one: refuses a list that holds a NUL byte with
// "セルの名前が書かれたファイルが無効です", reads the list for its picture line, tests it, falls
// back to the list's path with each of `extensions` in turn (extensions of
// at most four characters, nullptr after the last). 1 with PictureFileName
// set, 0 after the messages when no picture was found. Boxes are owned by
// `window`.
int FindListPicture(HWND window, const char* const* extensions = DropPictureExtensions);
