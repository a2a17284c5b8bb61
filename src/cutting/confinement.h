// SPDX-License-Identifier: MIT
// Where a run may write: inside the list's folder. A set found on the net
// names its files itself, so every file a set names is created here.
#pragma once

#include "platform/types.h"

// Set by pictrim-cut's --allow-outside: writes may land anywhere.
extern int WriteOutsideAllowed;

// The "w+b" stream of a file the set names (CP932, as the list gave it: a
// cel, a twin, the palette file, pictrim-cut's configuration): it replaces
// only a regular file, and lands, every symbolic link followed, in the
// list's folder (current during a run) or below it unless
// WriteOutsideAllowed is set. 0 when it cannot be created; `told` is 1 when
// it was refused as outside, after the box TEXT_OUTSIDE_FOLDER with the
// name, and 0 when the writer is to say that it cannot be written.
HSTREAM CreateSetFile(const char* name, int* told);
// The rules (kernel.h's OutputRules) CreateSetFile writes by, for a look at
// what stands where it would write.
int SetFileRules();
