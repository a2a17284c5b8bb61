// SPDX-License-Identifier: MIT
// Why a picture cannot be opened, in words both programs use: the window's
// box after a failed opening, pictrim-cut's line after its own.
#pragma once

#include "platform/types.h"
#include "resources/texts.h"

// The file's kind by its first bytes, whatever its name: "JPEG", "GIF",
// "TIFF" or "WebP", or nullptr for any other (a BMP, a PNG, anything else).
const char* OtherPictureKind(const char* path);

// Why the opening sequence stopped on `path` (`failure`: the loader's code 1
// to 5, the palette building's 6): the file's own kind first, then a PNG's
// reason, then the code's.
Worded OpeningFailure(SHORT failure, const char* path);
