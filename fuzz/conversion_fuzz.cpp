// SPDX-License-Identifier: MIT
// Fuzz target for the whole conversion: the input is a picture file, opened
// with the opening sequence and cut by MakeCels with a fixed small list in a
// work folder, once as the window cuts it (drawn, marked, read back) and
// once as pictrim-cut cuts it without marks (the grid from the picture's own
// indices, where it keeps them): both must show the same boxes and write the
// same files, byte for byte. Every box is answered OK; after each input the
// layer must hold nothing more than before it. Every file the run's
// observer is told of must lie where its frame says.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cutting/grid.h"
#include "cutting/observer.h"
#include "cutting/run.h"
#include "fuzz_support.h"
#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/headless/headless.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "platform/user.h"
#include "settings/store.h"

namespace {

using fuzz_support::WorkFolder;
using fuzz_support::WriteBytes;

// A cel's cells lie inside its frame's border lines and in the grid, its
// size is theirs, and a twin is told right after its first cel, whose frame
// lies in the grid to its left.
void CheckRunFile(void*, const RunFile& file, int) {
  static RunFileKind last = RUN_PALETTE;
  const bool followsItsCel = file.kind != RUN_TWIN || last == RUN_CEL;
  last = file.kind;
  if (!followsItsCel) std::abort();
  if (file.kind == RUN_PALETTE) return;
  const GridBox& frame = file.frame;
  const CelLayout& cel = file.cel;
  const bool inside = cel.cells.left > frame.left && cel.cells.right < frame.right &&
                      cel.cells.top > frame.top && cel.cells.bottom < frame.bottom &&
                      frame.left >= 0 && frame.top >= 0 && frame.right < GridWidth &&
                      frame.bottom < GridHeight;
  const bool sized = cel.width == cel.cells.right - cel.cells.left + 1 &&
                     cel.height == cel.cells.bottom - cel.cells.top + 1;
  const bool twin = file.kind != RUN_TWIN || (file.twinDistance > 0 && FirstFrame(file).left >= 0);
  if (!inside || !sized || !twin) std::abort();
}

std::vector<std::string> Boxes;  // the texts of the boxes of one cut

// The window, the list and the settings, once.
HWND Prepare() {
  headless::SetBoxHandler([](HWND, const char* text, const char*, UINT) {
    Boxes.push_back(text);
    return IDOK;
  });
  // Pictures of more than two million pixels are not made: each input stays quick.
  SetAllocationLimit(8u << 20);
  static const WNDCLASS windowClass = {0, DefWindowProc, 0, 0, 0, 0, 0, 0, nullptr, "Fuzz"};
  RegisterClass(&windowClass);
  HWND window = CreateWindow("Fuzz", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0, nullptr);
  if (window == 0) std::abort();
  const char list[] = "# fixed list\nbody\narm\n%set.kcf\n";
  WriteBytes(WorkFolder() / "set.cpn", list, sizeof list - 1);
  std::string path;
  if (!SystemPathToProgram((WorkFolder() / "set.cpn").string(), path) ||
      path.size() > sizeof Settings.CelNameFile - 1)
    std::abort();
  lstrcpy(Settings.CelNameFile, path.c_str());
  Settings.bEraseFrame = Settings.bWriteCelName = Settings.bOffsetUse = 1;
  return window;
}

// What one cut left: the boxes, the rows drawn, the result and every file
// written but the list and the picture, which are taken away.
struct CutOutcome {
  std::vector<std::string> boxes;
  int rowsDrawn = 0;
  int result = -1;
  std::map<std::string, std::string> files;
  bool operator==(const CutOutcome&) const = default;
};

CutOutcome Cut(HWND window, bool fromIndices) {
  static const RunObserver observer = {nullptr, CheckRunFile, nullptr, nullptr, nullptr};
  CutOutcome outcome;
  Boxes.clear();
  ResetCurrentDirectory(WorkFolder().string());
  lstrcpy(PictureFileName, "pic.bmp");
  HGLOBAL indexPicture = 0;
  if (OpenPicture(window, nullptr, fromIndices ? &indexPicture : nullptr) &&
      OffscreenPicture.memoryDC != 0) {
    outcome.rowsDrawn = PictureRowsDrawn;
    const RunSetup setup = {
        .drawsMarks = !fromIndices, .indexPicture = indexPicture, .observer = &observer};
    outcome.result =
        MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette, setup);
  }
  if (indexPicture != 0) GlobalFree(indexPicture);
  ReleasePicture(&OffscreenPicture, &PicturePalette);
  outcome.boxes = Boxes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(WorkFolder(), error)) {
    const std::string name = entry.path().filename().string();
    if (name == "set.cpn" || name == "pic.bmp") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    outcome.files[name].assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(entry.path(), error);
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const HWND window = Prepare();
  static const LiveCounts idle = GetLiveCounts();
  WriteBytes(WorkFolder() / "pic.bmp", data, size);
  const CutOutcome windowWay = Cut(window, false);
  if (!(GetLiveCounts() == idle) || RunUnderWay != 0) std::abort();
  const CutOutcome cutterWay = Cut(window, true);
  if (!(GetLiveCounts() == idle) || RunUnderWay != 0) std::abort();
  if (!(windowWay == cutterWay)) std::abort();
  return 0;
}
