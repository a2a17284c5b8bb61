// The dropped-files batch: each dropped file is a cel name list.
#pragma once

#include "platform/types.h"

void HandleDroppedFiles(HDROP drop, HWND window);
// Finds the picture of the list in Settings.CelNameFile, as the batch does
// before it opens one: reads the list for its picture line, tests it, falls
// back to the list's path with ".DIB" then ".BMP". 1 with PictureFileName
// set, 0 after the messages when no picture was found. Boxes are owned by
// `window`.
int FindListPicture(HWND window);
