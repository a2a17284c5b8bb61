// SPDX-License-Identifier: MIT
// The picture file loader: a BMP or DIB file into one movable block.
#pragma once

#include "platform/types.h"

// 0 read; 1 cannot open; 2 short file header; 3 declared size below 58;
// 4 no memory; 5 short read.
SHORT LoadPictureFile(HGLOBAL* block, const char* fileName);
