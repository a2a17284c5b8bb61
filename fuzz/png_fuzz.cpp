// SPDX-License-Identifier: MIT
// Fuzz target for PNG pictures: the input is a file that pictrim-cut reads
// with PNG pictures on. It is opened through the picture loader (which
// decodes a PNG with libpng into the bitmap file of the same picture), its
// palette built and the picture drawn into an off-screen picture, then
// everything released; libpng's errors must end the decoding cleanly, and
// the layer must hold nothing more afterwards.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cutting/grid.h"
#include "fuzz_support.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/png_pictures.h"
#include "platform/testing.h"

namespace {

// The input file's name as the program holds it, made once.
const std::string& InputName() {
  static const std::string* name = [] {
    std::string path;
    if (!SystemPathToProgram((fuzz_support::WorkFolder() / "pic.png").string(), path)) std::abort();
    return new std::string(path);
  }();
  return *name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = [] {
    SetAllocationLimit(64u << 20);  // a decoded PNG is at most 32,767 x 600 bytes
    SetPngPictures(1, MaxGridRows);
    return true;
  }();
  (void)prepared;
  fuzz_support::WriteBytes(fuzz_support::WorkFolder() / "pic.png", data, size);
  LiveCounts before = GetLiveCounts();
  fuzz_support::ShowPicture(InputName().c_str());
  if (!(GetLiveCounts() == before)) std::abort();
  return 0;
}
