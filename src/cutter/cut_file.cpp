// SPDX-License-Identifier: MIT
// What the record of a cut answers about its files.
#include "cutter/cut_file.h"

const CutFile* FirstCelOf(const std::vector<CutFile>& files, size_t twin) {
  if (twin == 0 || twin >= files.size() || files[twin].told.kind != RUN_TWIN) return nullptr;
  const CutFile& first = files[twin - 1];
  return first.told.kind == RUN_CEL ? &first : nullptr;
}

bool PaletteWritten(const std::vector<CutFile>& files) {
  for (const CutFile& file : files)
    if (file.told.kind == RUN_PALETTE && file.written) return true;
  return false;
}
