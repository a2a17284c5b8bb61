// SPDX-License-Identifier: MIT
// The dropped-files batch: each dropped file is a cel name list, or a picture
// (named with one of PictureExtensions, cutting/list_picture.h) to show.
#pragma once

#include "platform/types.h"

void HandleDroppedFiles(HDROP drop, HWND window);
