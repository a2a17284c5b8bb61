// SPDX-License-Identifier: MIT
// Fuzz target for the cel name list: the input is a CPN file. It is opened
// and read to its end; each name that stays inside the work folder is also
// created as a tiny cel, so that names with missing folders take the path of
// a cel that cannot be created. Names outside the folder (absolute, "..\")
// are only read: the fuzzer must not write elsewhere.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cutting/celfile.h"
#include "cutting/grid.h"
#include "cutting/names.h"
#include "fuzz_support.h"
#include "platform/encoding.h"
#include "platform/headless/headless.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "settings/store.h"

namespace {

using fuzz_support::WorkFolder;
using fuzz_support::WriteBytes;

constexpr int MaxNames = 4096;

// A 6 x 6 frame with one content cell, for the cels written.
void MakeGrid() {
  static BYTE cells[8 * 8];
  GridWidth = 8;
  GridHeight = 8;
  for (int y = 0; y < 8; ++y) GridRows[y] = cells + y * 8;
  cells[4 * 8 + 4] = 3;
}

bool InsideWorkFolder(const char* name) {
  std::string native;
  if (!ProgramPathToNative(name, native)) return false;
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(native, error);
  if (error) return false;
  std::string folder = WorkFolder().string() + "/";
  return full.string().compare(0, folder.size(), folder) == 0;
}

void RemoveWrittenFiles() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(WorkFolder(), error))
    std::filesystem::remove_all(entry.path(), error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string startFolder = std::filesystem::current_path().string();
  headless::SetBoxHandler([](HWND, const char*, const char*, UINT) { return IDOK; });
  MakeGrid();
  const std::filesystem::path list = WorkFolder() / "LIST.CPN";
  WriteBytes(list, data, size);
  std::string programPath;
  if (!SystemPathToProgram(list.string(), programPath) ||
      programPath.size() > sizeof Settings.CelNameFile - 1)
    std::abort();
  lstrcpy(Settings.CelNameFile, programPath.c_str());

  if (OpenCelNameList()) {
    for (int i = 0; i < MaxNames && NextCelName(); ++i)
      if (InsideWorkFolder(CelName)) {
        CelLayout layout;
        LayOutCel(1, 1, 6, 6, &layout);
        WriteCel(&layout);
      }
    CloseCelNameList();
  }
  if (GetLiveCounts().streams != 0) std::abort();
  ResetCurrentDirectory(startFolder);
  RemoveWrittenFiles();
  return 0;
}
