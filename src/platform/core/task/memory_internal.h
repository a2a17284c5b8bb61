// SPDX-License-Identifier: MIT
// Inside the layer: what drawing code needs to know about movable blocks.
#pragma once

#include "platform/types.h"

// Finds the locked block whose bytes contain `p`. On success sets *start and
// *end to the block's [start, end) and returns true; false when `p` lies in no
// locked block (an unlocked block's bytes may not be used).
bool FindLockedBlock(const void* p, const BYTE** start, const BYTE** end);
