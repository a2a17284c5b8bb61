// SPDX-License-Identifier: MIT
// The conversion run on made pictures: 640 x 480 with 50 frames, 1000 x 600
// with 400 frames of which every fifth pairs with the next as twins, and the
// same 1000 x 600 without frames; plus the two platform calls of the
// read-back on their own, to show where the time goes. Each run starts from
// the unmarked picture; its cels and palette file go to a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "cutting/run.h"
#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/gdi.h"
#include "platform/headless/headless.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "platform/user.h"
#include "settings/store.h"

namespace {

struct Layout {
  int width, height;
  int columns, rows;  // frames in a grid of equal cells; 0 for none
  bool twins;         // every fifth frame and the next are a twin pair
};

const Layout Small = {640, 480, 10, 5, false};
const Layout Large = {1000, 600, 20, 20, true};
const Layout Blank = {1000, 600, 0, 0, false};

// An 8-bit BMP file of palette indices, rows top first in `cells`.
std::string Bitmap(int width, int height, const std::vector<uint8_t>& cells) {
  const int stride = (width + 3) & ~3;
  std::string s = bench_support::Bmp8Head(width, height, 256);
  for (int y = height - 1; y >= 0; --y) {
    s.append(reinterpret_cast<const char*>(&cells[static_cast<size_t>(y) * width]), width);
    s.append(stride - width, '\0');
  }
  return s;
}

std::vector<uint8_t> Paint(const Layout& layout) {
  const int w = layout.width;
  std::vector<uint8_t> cells(static_cast<size_t>(w) * layout.height, 0);
  auto dot = [&](int x, int y, uint8_t c) { cells[static_cast<size_t>(y) * w + x] = c; };
  if (layout.columns == 0) return cells;
  const int cellWidth = w / layout.columns, cellHeight = layout.height / layout.rows;
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      const int left = column * cellWidth + 4, top = row * cellHeight + 4;
      const int right = left + cellWidth - 9, bottom = top + cellHeight - 9;
      const bool first = layout.twins && column % 5 == 0;
      const bool twin = layout.twins && column % 5 == 1;
      const uint8_t frame =
          static_cast<uint8_t>(first || twin ? 200 : 10 + (row * 7 + column) % 100);
      for (int x = left; x <= right; ++x) dot(x, top, frame), dot(x, bottom, frame);
      for (int y = top; y <= bottom; ++y) dot(left, y, frame), dot(right, y, frame);
      for (int y = top + 3; y < bottom - 2; ++y)
        for (int x = left + 3; x < right - 2; ++x)
          dot(x, y, static_cast<uint8_t>(twin ? 0 : 120 + (x + y) % 60));
      if (first || twin) dot(left + 1, top + 1, 250);
      if (twin)  // the pixels that move from the first frame into the twin
        for (int y = top + 4; y < top + 9; ++y)
          for (int x = left + 4; x < left + 12; ++x) dot(x, y, 250);
    }
  }
  return cells;
}

// One window, one picture shown, and a copy of it unmarked.
struct Bench {
  HWND window = 0;
  HDC pristine = 0;
  HBITMAP pristineBitmap = 0;
  std::filesystem::path folder;

  explicit Bench(const Layout& layout) {
    headless::SetBoxHandler([](HWND, const char*, const char*, UINT) { return IDOK; });
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pictrim-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    std::ofstream(folder / "pic.bmp", std::ios::binary)
        << Bitmap(layout.width, layout.height, Paint(layout));
    std::ofstream(folder / "set.cpn") << "# numbered names only\n%set.kcf\n";
    ResetCurrentDirectory(folder.string());
    std::string list;
    SystemPathToProgram((folder / "set.cpn").string(), list);
    lstrcpy(Settings.CelNameFile, list.c_str());
    Settings.bEraseFrame = Settings.bWriteCelName = Settings.bOffsetUse = 1;
    static const WNDCLASS windowClass = {0, DefWindowProc, 0, 0, 0, 0, 0, 0, nullptr, "Bench"};
    RegisterClass(&windowClass);
    window = CreateWindow("Bench", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0, nullptr);
    lstrcpy(PictureFileName, "pic.bmp");
    if (!OpenPicture(window) || OffscreenPicture.memoryDC == 0) std::abort();
    pristine = CreateCompatibleDC(OffscreenPicture.memoryDC);
    pristineBitmap = CreateCompatibleBitmap(OffscreenPicture.memoryDC, layout.width, layout.height);
    SelectObject(pristine, pristineBitmap);
    BitBlt(pristine, 0, 0, layout.width, layout.height, OffscreenPicture.memoryDC, 0, 0, SRCCOPY);
  }
  ~Bench() {
    DeleteDC(pristine);
    DeleteObject(pristineBitmap);
    ReleasePicture(&OffscreenPicture, &PicturePalette);
    DestroyWindow(window);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  void Restore(const Layout& layout) {
    BitBlt(OffscreenPicture.memoryDC, 0, 0, layout.width, layout.height, pristine, 0, 0, SRCCOPY);
  }
};

void BM_MakeCels(benchmark::State& state, const Layout& layout) {
  Bench bench(layout);
  for (auto _ : state) {
    state.PauseTiming();
    bench.Restore(layout);
    state.ResumeTiming();
    int result = MakeCels(bench.window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette);
    if (result != 1) state.SkipWithError("the run gave 0");
  }
  state.counters["pixels"] = layout.width * layout.height;
}

// The two platform calls of the read-back, each on its own, once per inner
// pixel of the picture: what the capture costs before the run's own work.
void BM_GetPixel(benchmark::State& state, const Layout& layout) {
  Bench bench(layout);
  const HDC dc = OffscreenPicture.memoryDC;
  for (auto _ : state) {
    COLORREF sum = 0;
    for (int y = 1; y < layout.height - 1; ++y)
      for (int x = 1; x < layout.width - 1; ++x) sum += GetPixel(dc, x, y);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_GetNearestPaletteIndex(benchmark::State& state, const Layout& layout) {
  Bench bench(layout);
  std::vector<COLORREF> shown;
  for (int y = 1; y < layout.height - 1; ++y)
    for (int x = 1; x < layout.width - 1; ++x)
      shown.push_back(GetPixel(OffscreenPicture.memoryDC, x, y));
  for (auto _ : state) {
    UINT sum = 0;
    for (COLORREF color : shown) sum += GetNearestPaletteIndex(PicturePalette, color);
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK_CAPTURE(BM_MakeCels, 640x480_50_frames, Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeCels, 1000x600_400_frames_80_twins, Large)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeCels, 1000x600_no_frames, Blank)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GetPixel, 1000x600, Large)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GetNearestPaletteIndex, 1000x600, Large)->Unit(benchmark::kMillisecond);

}  // namespace
