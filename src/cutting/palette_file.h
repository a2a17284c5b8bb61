// SPDX-License-Identifier: MIT
// The KCF palette file writer.
#pragma once

#include "platform/types.h"

int WritePaletteFile(HPALETTE palette, WORD colors, WORD backgroundIndex);
