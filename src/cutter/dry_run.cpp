// SPDX-License-Identifier: MIT
// A dry run's listing. A cel's line gives its frame's border lines, the
// picture's cells it holds and its header's size and offsets; a twin's adds
// its first cel (FirstCelOf). Paths are printed with their
// control characters escaped, as every path pictrim-cut prints, so that a
// tab in a name cannot make a field of its own.
#include "cutter/dry_run.h"

#include <cstdio>

#include "platform/encoding.h"

namespace {

std::string Box(const GridBox& box) {
  return std::to_string(box.left) + "," + std::to_string(box.top) + "," +
         std::to_string(box.right) + "," + std::to_string(box.bottom);
}

std::string CelOrigin(const CutFile& file, const CutFile* first) {
  const CelLayout& cel = file.told.cel;
  std::string origin = "frame=" + Box(file.told.frame) + "\tcells=" + Box(cel.cells) +
                       "\tsize=" + std::to_string(cel.width) + "x" + std::to_string(cel.height) +
                       "\toffset=" + std::to_string(cel.xOffset) + "," +
                       std::to_string(cel.yOffset);
  if (file.told.kind == RUN_TWIN && first != nullptr)
    origin += "\tfirst=" + EscapeControls(first->native);
  return origin;
}

}  // namespace

void PrintWouldWrite(const std::string& native, const char* kind, const std::string& origin) {
  std::printf("%s\t%s%s%s\n", EscapeControls(native).c_str(), kind, origin.empty() ? "" : "\t",
              origin.c_str());
  std::fflush(stdout);
}

void PrintDryRunFiles(const std::vector<CutFile>& files) {
  for (size_t i = 0; i < files.size(); ++i) {
    const CutFile& file = files[i];
    if (!file.written) continue;
    switch (file.told.kind) {
      case RUN_CEL:
        PrintWouldWrite(file.native, "cel", CelOrigin(file, nullptr));
        break;
      case RUN_TWIN:
        PrintWouldWrite(file.native, "twin", CelOrigin(file, FirstCelOf(files, i)));
        break;
      case RUN_PALETTE:
        PrintWouldWrite(file.native, "palette", "");
        break;
    }
  }
}
