// SPDX-License-Identifier: MIT
// Fuzz target for the configuration's marker and its reader: the input's
// first byte is the length of a list's name (any bytes, line breaks too),
// which follows; the rest is a file found where the configuration goes. The
// marker made from the name is always one line and is recognised at the top
// of its own file, however that file goes on; the reader takes no more than
// the marker line's bytes of the file, through the layer's look at an
// output's place, and matches only a file that begins with the marker.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cutter/cnf.h"
#include "fuzz_support.h"
#include "platform/encoding.h"
#include "platform/kernel.h"

namespace {

const std::string& FileName() {
  static const std::string* name = [] {
    std::string path;
    if (!SystemPathToProgram((fuzz_support::WorkFolder() / "set.cnf").string(), path)) std::abort();
    return new std::string(path);
  }();
  return *name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t length = data[0] < size - 1 ? data[0] : size - 1;
  const std::string name(reinterpret_cast<const char*>(data + 1), length);
  const std::string file(reinterpret_cast<const char*>(data + 1 + length), size - 1 - length);

  const std::string marker = ConfigurationMarker(name);
  for (const char c : marker)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();  // more than one line
  if (!BeginsWithMarker(marker, marker) || !BeginsWithMarker(marker + "\r\n" + file, marker))
    std::abort();

  fuzz_support::WriteBytes(fuzz_support::WorkFolder() / "set.cnf", file.data(), file.size());
  std::string head(MarkerLineBytes(marker), '\0');
  int count = -1;
  if (PeekOutput(FileName().c_str(), OUTPUT_REGULAR_ONLY, head.data(),
                 static_cast<int>(head.size()), &count) != OUTPUT_STANDS_FILE)
    std::abort();
  if (count < 0 || static_cast<size_t>(count) != std::min(file.size(), head.size())) std::abort();
  head.resize(static_cast<size_t>(count));
  if (head != file.substr(0, head.size())) std::abort();
  if (BeginsWithMarker(head, marker) && file.compare(0, marker.size(), marker) != 0) std::abort();
  return 0;
}
