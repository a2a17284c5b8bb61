// SPDX-License-Identifier: MIT
// pictrim-cut's task: what main() hands to the platform layer once the
// command line is parsed into CutterOptions.
#pragma once

#include "platform/types.h"

// Cuts every list of CutterOptions, then saves the preview. 0 when every
// list was cut and the preview saved, 1 otherwise.
int CutterEntry(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showState);
