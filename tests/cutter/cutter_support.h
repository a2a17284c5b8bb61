// SPDX-License-Identifier: MIT
// What the cutter's tests of --cnf, --dry-run, PNG pictures and UTF-8 lists
// share: a set folder of their own with no settings profile, pictrim-cut run
// in it, a picture painted in the test, and the files of a folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "support/fixtures.h"

namespace cutter_test {

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline int Word(const std::string& bytes, size_t at) {
  return ReadLe16(bytes.data() + at);
}

// A picture of palette indices, painted by the test.
struct Painting {
  int width;
  int height;
  std::vector<fixtures::Rgb> colors;
  std::vector<uint8_t> pixels;

  Painting(int w, int h, uint8_t background, std::vector<fixtures::Rgb> table)
      : width(w),
        height(h),
        colors(std::move(table)),
        pixels(static_cast<size_t>(w) * h, background) {}

  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void Fill(int left, int top, int right, int bottom, uint8_t color) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) At(x, y) = color;
  }
  // A one-pixel border line around the box, both ends included.
  void Frame(int left, int top, int right, int bottom, uint8_t color) {
    for (int x = left; x <= right; ++x) At(x, top) = At(x, bottom) = color;
    for (int y = top; y <= bottom; ++y) At(left, y) = At(right, y) = color;
  }
  std::string Bmp() const { return fixtures::MakeBmp8(width, height, pixels, colors); }
};

// A set folder with no settings profile; pictrim-cut runs in it.
class CutterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* before = std::getenv("XDG_CONFIG_HOME");
    hadConfigHome = before != nullptr;
    if (hadConfigHome) savedConfigHome = before;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  }

  void TearDown() override {
    if (hadConfigHome) {
      setenv("XDG_CONFIG_HOME", savedConfigHome.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

  fixtures::ProgramResult Cut(const std::vector<std::string>& args) {
    return fixtures::RunProgram(PICTRIM_CUT_EXE, args, set.path());
  }

  std::string savedConfigHome;
  bool hadConfigHome = false;
  fixtures::TempDir config;
  fixtures::TempDir set;
};

}  // namespace cutter_test
