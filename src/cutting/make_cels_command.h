// SPDX-License-Identifier: MIT
// The Make cels command: the shown picture cut, once after each opening.
#pragma once

#include "platform/types.h"

void MakeCelsCommand(HWND window);  // menu command 3
