// SPDX-License-Identifier: MIT
// One list's cut: its path taken as a drop takes it, its picture found and
// opened, MakeCels run on it, and the files the run told of kept in order.
#pragma once

#include <string>
#include <vector>

#include "cutter/cut_file.h"
#include "platform/types.h"

// 1 when the list's run gave 1 and wrote every file it told of. `files`
// gets every file the run told of, in the order told (a twin after its
// first cel, the palette file last); the written ones are printed. `list`
// is native, as given.
int CutList(HWND window, const std::string& list, std::vector<CutFile>* files);
