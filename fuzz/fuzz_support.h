// What the fuzz targets share: a work folder of their own for the files an
// input makes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace fuzz_support
