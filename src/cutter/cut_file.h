// SPDX-License-Identifier: MIT
// The record of one list's cut that every part of pictrim-cut reads: each
// file the run told of, in the order told.
#pragma once

#include <string>
#include <vector>

#include "cutting/observer.h"

// A file of the run, as the run's observer told it.
struct CutFile {
  RunFile told;
  std::string native;  // the path on disk, resolved when it was told
  int written;
};

// A twin's first cel, the file told just before it (`files` in the order
// told, `twin` the twin's place in them); nullptr for any other file.
const CutFile* FirstCelOf(const std::vector<CutFile>& files, size_t twin);

// True when the run wrote its palette file.
bool PaletteWritten(const std::vector<CutFile>& files);
