// The CEL file writer: one frame's inside as a KiSS cel (8 bits per pixel).
#pragma once

#include "platform/types.h"

// 1 when the cel named CelName was written whole, 0 (after its message) when
// it could not be created or written.
int WriteCelFile(SHORT left, SHORT top, SHORT right, SHORT bottom);
