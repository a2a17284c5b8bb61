// SPDX-License-Identifier: MIT
// Helpers shared by the cel tests: collected message boxes, a test-owned
// index grid, program paths of temporary files and a reader of CEL files.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cutting/celfile.h"
#include "cutting/grid.h"
#include "platform/bytes.h"
#include "platform/encoding.h"
#include "platform/headless/headless.h"
#include "platform/testing.h"
#include "resources/texts.h"
#include "support/fixtures.h"
#include "support/program_path.h"

namespace celtest {

struct Box {
  HWND owner;
  std::string text;  // CP932
  std::string caption;
  UINT type;
};

// Every message box is answered OK and kept, in order.
class BoxLog {
 public:
  BoxLog() {
    headless::Reset();
    headless::SetBoxHandler([this](HWND owner, const char* text, const char* caption, UINT type) {
      boxes.push_back({owner, text, caption, type});
      return IDOK;
    });
  }
  ~BoxLog() { headless::Reset(); }
  // The texts' first lines only: the program's own texts, kept as they are
  // (a second line says where or why; the tables of mistakes test those).
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes) texts.push_back(box.text.substr(0, box.text.find('\n')));
    return texts;
  }
  // The second lines, "" for a box of one line.
  std::vector<std::string> SecondLines() const {
    std::vector<std::string> lines;
    for (const Box& box : boxes) {
      const size_t end = box.text.find('\n');
      lines.push_back(end == std::string::npos ? "" : box.text.substr(end + 1));
    }
    return lines;
  }
  std::vector<Box> boxes;
};

// A box of the cutting code: no owner, caption "Pictrim", OK only.
inline void ExpectPlainBox(const Box& box) {
  EXPECT_EQ(box.owner, 0);
  EXPECT_EQ(box.caption, "Pictrim");
  EXPECT_EQ(box.type, MB_OK);
}

// A program text (CP932) made from UTF-8, for comparisons.
inline std::string Cp932(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp932(utf8, out)) << utf8;
  return out;
}

using fixtures::ProgramPath;

// The grid of one test: GridWidth x GridHeight cells, all 0, owned here.
class TestGrid {
 public:
  TestGrid(int width, int height) : cells_(static_cast<size_t>(width) * height, 0) {
    GridWidth = static_cast<SHORT>(width);
    GridHeight = static_cast<SHORT>(height);
    for (int y = 0; y < height; ++y) GridRows[y] = &cells_[static_cast<size_t>(y) * width];
  }
  ~TestGrid() {
    for (int y = 0; y < MaxGridRows; ++y) GridRows[y] = nullptr;
  }
  BYTE& at(int x, int y) { return GridCell(x, y); }
  // A one-pixel border line around (left, top)..(right, bottom).
  void Frame(int left, int top, int right, int bottom, BYTE color) {
    for (int x = left; x <= right; ++x) at(x, top) = at(x, bottom) = color;
    for (int y = top; y <= bottom; ++y) at(left, y) = at(right, y) = color;
  }
  bool AllZero(int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (at(x, y) != 0) return false;
    return true;
  }

 private:
  std::vector<BYTE> cells_;
};

// A CEL file as read back.
struct Cel {
  bool valid = false;  // the file exists and is 32 + width x height bytes
  std::string header;  // the 32 header bytes
  int width = 0, height = 0, xOffset = 0, yOffset = 0;
  std::vector<uint8_t> pixels;
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The cel of the frame with these border lines, laid out and written as
// the frame finder writes it: WriteCel's result.
inline int WriteFrameCel(SHORT left, SHORT top, SHORT right, SHORT bottom) {
  CelLayout layout;
  LayOutCel(left, top, right, bottom, &layout);
  return WriteCel(&layout);
}

inline int Word(const std::string& bytes, int at) {
  return ReadLe16(bytes.data() + at);
}

inline Cel ReadCel(const std::string& nativePath) {
  Cel cel;
  if (!fixtures::Exists(nativePath)) return cel;
  std::string bytes = fixtures::ReadFile(nativePath);
  if (bytes.size() < 32) return cel;
  cel.header = bytes.substr(0, 32);
  cel.width = Word(bytes, 8);
  cel.height = Word(bytes, 10);
  cel.xOffset = static_cast<int16_t>(Word(bytes, 12));
  cel.yOffset = static_cast<int16_t>(Word(bytes, 14));
  cel.pixels.assign(bytes.begin() + 32, bytes.end());
  cel.valid = bytes.size() == 32 + static_cast<size_t>(cel.width) * cel.height;
  return cel;
}

// The fixed header bytes of every cel written here: magic, mark 0x20, 8
// bits per pixel, reserved bytes 0.
inline void ExpectCelHeader(const Cel& cel) {
  ASSERT_EQ(cel.header.size(), 32u);
  EXPECT_EQ(cel.header.substr(0, 6), std::string("KiSS\x20\x08", 6));
  EXPECT_EQ(cel.header.substr(6, 2), std::string(2, '\0'));
  EXPECT_EQ(cel.header.substr(16), std::string(16, '\0'));
}

// Runs `write` while no file may grow past `bytes`, so that a write fails
// part-way as on a full disk.
inline int WithFileSizeLimit(rlim_t bytes, const std::function<int()>& write) {
  struct rlimit saved;
  if (getrlimit(RLIMIT_FSIZE, &saved) != 0) return -1;
  struct rlimit small = saved;
  small.rlim_cur = bytes;
  sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  if (setrlimit(RLIMIT_FSIZE, &small) != 0) return -1;
  int result = write();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  return result;
}

}  // namespace celtest
