// SPDX-License-Identifier: MIT
// The KCF palette file writer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

int WritePaletteFile(HPALETTE palette, WORD colors, WORD backgroundIndex);

// File entry k's colour (k below `count`), three bytes each into `rgb`: the
// palette's entry, the background's and entry 0 exchanged, black past the
// palette's `colors` entries.
void FileColours(HPALETTE palette, WORD colors, WORD backgroundIndex, int count, uint8_t* rgb);
// The same as WritePaletteFile for a whole palette file made elsewhere (a
// layout's cut): written as PaletteFileName, confined and told of alike.
int WritePaletteBytes(const std::string& bytes);
