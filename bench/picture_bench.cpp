// SPDX-License-Identifier: MIT
// Opening a picture, from its file to the window showing it (the opening
// sequence with the main window's own painting), and the nearest palette
// index for colours that are in the palette.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "picture/display.h"
#include "platform/gdi.h"
#include "platform/headless/headless.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/resources.h"
#include "shell/app.h"

namespace {

// An 8-bit BMP file with 256 colours and a pattern of every index.
std::string Picture(int width, int height) {
  const int stride = (width + 3) & ~3;
  std::string s = bench_support::Bmp8Head(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < stride; ++x) s.push_back(static_cast<char>((x * 3 + y) & 0xFF));
  return s;
}

void BM_OpenPicture(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::string pattern = (std::filesystem::temp_directory_path() / "pictrim-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  std::filesystem::path folder = pattern;
  std::ofstream(folder / "picture.bmp", std::ios::binary) << Picture(width, height);

  headless::Reset();
  RegisterResources(GetPictrimResources());
  RegisterMainClass(1);
  HWND window = CreateWindow("Pictrim", "Pictrim", MainWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 1, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  lstrcpy(PictureFileName, (folder / "picture.bmp").c_str());
  for (auto _ : state) {
    if (OpenPicture(window) != 1 || OffscreenPicture.memoryDC == 0)
      state.SkipWithError("not shown");
  }
  state.SetItemsProcessed(state.iterations() * width * height);
  SendMessage(window, WM_CLOSE, 0, 0);
  headless::Reset();
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_OpenPicture)->Args({1000, 600})->Unit(benchmark::kMillisecond);

void BM_GetNearestPaletteIndex(benchmark::State& state) {
  const bool exact = state.range(0) != 0;
  std::vector<BYTE> bytes(4 + 4 * 256);
  LOGPALETTE* record = reinterpret_cast<LOGPALETTE*>(bytes.data());
  record->palVersion = 0x300;
  record->palNumEntries = 256;
  std::vector<COLORREF> colors;
  for (int i = 0; i < 256; ++i) {
    BYTE r = static_cast<BYTE>(i * 7), g = static_cast<BYTE>(255 - i), b = static_cast<BYTE>(i);
    record->palPalEntry[i] = PALETTEENTRY{r, g, b, 0};
    colors.push_back(RGB(r, static_cast<BYTE>(exact ? g : g ^ 1), b));
  }
  HPALETTE palette = CreatePalette(record);
  for (auto _ : state) {
    for (COLORREF c : colors) benchmark::DoNotOptimize(GetNearestPaletteIndex(palette, c));
  }
  state.SetItemsProcessed(state.iterations() * 256);
  DeleteObject(palette);
}
// 1: colours in the palette (a lookup); 0: colours next to them (a scan of 256).
BENCHMARK(BM_GetNearestPaletteIndex)->Arg(1)->Arg(0);

}  // namespace
