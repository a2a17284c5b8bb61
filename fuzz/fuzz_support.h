// SPDX-License-Identifier: MIT
// What the fuzz targets share: a work folder of their own for the files an
// input makes, and showing a picture file as the opening sequence does.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "picture/display.h"
#include "picture/loader.h"
#include "platform/kernel.h"

namespace fuzz_support {

// Made once and removed at exit (kept on the heap, so that it outlives the
// static objects that exit destroys first).
inline const std::filesystem::path& WorkFolder() {
  static const std::filesystem::path* folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pictrim-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(WorkFolder(), error);
    });
    return new std::filesystem::path(pattern);
  }();
  return *folder;
}

inline void WriteBytes(const std::filesystem::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Loads the picture file, builds its palette, draws it into an off-screen
// picture and releases everything again.
inline void ShowPicture(const char* path) {
  HGLOBAL block = 0;
  if (LoadPictureFile(&block, path) != 0) return;
  HPALETTE palette = 0;
  if (BuildPicturePalette(&palette, block) != 0) return;
  BYTE header[44];
  std::memcpy(header, GlobalLock(block), sizeof header);
  GlobalUnlock(block);
  OffscreenRecord record{};
  if (OpenOffscreen(&record, 0, HeaderWidth(header), HeaderRows(header)))
    DrawPictureToOffscreen(&record, 0, 0, palette, block);
  GlobalFree(block);
  ReleasePicture(&record, &palette);
}

}  // namespace fuzz_support
