// SPDX-License-Identifier: MIT
// One list's cut: its path taken as a drop takes it, its picture found and
// opened, MakeCels run on it, and the files the run told of kept in order.
#pragma once

#include <string>
#include <vector>

#include "cutting/observer.h"
#include "platform/types.h"

// A file of the run, as the run's observer told it.
struct CutFile {
  RunFile told;
  std::string native;  // the path on disk, resolved when it was told
  int written;
};

// A twin's first cel, the file told just before it (`files` as CutList keeps
// them, `twin` the twin's place in them); nullptr for any other file.
const CutFile* FirstCelOf(const std::vector<CutFile>& files, size_t twin);

// 1 when the list's run gave 1 and wrote every file it told of. `files`
// gets every file the run told of, in the order told (a twin after its
// first cel, the palette file last); the written ones are printed. `list`
// is native, as given.
int CutList(HWND window, const std::string& list, std::vector<CutFile>* files);
