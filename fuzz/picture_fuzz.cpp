// SPDX-License-Identifier: MIT
// Fuzz target for the picture loader and the DIB drawing: the input is a
// BMP file, loaded through a file with LoadPictureFile, its palette built
// and the picture drawn into an off-screen picture, then everything
// released; the layer must hold nothing more afterwards.
//
// Replaying BMP Suite as well: fuzz_picture ../shared/bmpsuite
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/testing.h"

namespace {

// A temporary file, made once and removed at exit (kept on the heap so that
// it outlives the static objects that exit destroys first).
const std::string& InputPath() {
  static const std::string* path = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pictrim-picture-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    std::atexit([] { std::remove(InputPath().c_str()); });
    return new std::string(pattern);
  }();
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = [] {
    SetAllocationLimit(16u << 20);  // keeps each input quick
    return true;
  }();
  (void)prepared;
  {
    std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  LiveCounts before = GetLiveCounts();
  fuzz_support::ShowPicture(InputPath().c_str());
  if (!(GetLiveCounts() == before)) std::abort();
  return 0;
}
