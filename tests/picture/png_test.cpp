// SPDX-License-Identifier: MIT
// PNG pictures as the loader reads them with pictrim-cut's switch on: the
// block of the bitmap file of the same picture for every kind it takes; a
// reason for every kind it refuses; a PNG cut short at any length fails
// cleanly, as damaged; with the switch off (the window program) a PNG is no
// picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cutting/grid.h"
#include "picture/loader.h"
#include "platform/kernel.h"
#include "platform/png_pictures.h"
#include "support/fixtures.h"
#include "support/live_counts.h"
#include "support/png_file.h"

namespace {

using fixtures::PngKind;
using fixtures::PngSpec;

class PngPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { SetPngPictures(1, MaxGridRows); }
  void TearDown() override { SetPngPictures(1, MaxGridRows); }

  // The loader's code for the file, and the block's bytes when it read it.
  SHORT Load(const std::string& file, std::string* block) {
    fixtures::WriteFile(path, file);
    HGLOBAL handle = 0;
    const SHORT code = LoadPictureFile(&handle, path.c_str());
    if (code == 0) {
      block->assign(static_cast<const char*>(GlobalLock(handle)), GlobalSize(handle));
      GlobalUnlock(handle);
      GlobalFree(handle);
    }
    return code;
  }

  fixtures::TempDir dir;
  const std::string path = dir.file("picture.png");
};

// The last failure, for a test's message.
std::string Shown(const PngFailure& failure) {
  return "reason " + std::to_string(failure.reason) + " (" + failure.detail + ")";
}

// Cut short or corrupted: the file ends early, or libpng says what is wrong.
bool SaysDamaged(const PngFailure& failure) {
  return failure.reason == PNG_REASON_ENDS_EARLY ||
         (failure.reason == PNG_REASON_DAMAGED && !failure.detail.empty());
}

// A picture of 13 x 7 whose pixels take every value `levels` allows.
std::vector<uint8_t> Pixels(int levels) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 13 * 7; ++i)
    pixels.push_back(static_cast<uint8_t>((i * 5 + i / 13) % levels));
  return pixels;
}

struct KindCase {
  const char* name;
  PngSpec spec;
  int colors;  // palette entries (a PNG palette may hold fewer than its depth allows)
};

TEST_F(PngPictureTest, ReadsAsTheBitmapOfTheSamePicture) {
  const KindCase cases[] = {
      {"palette 1 bit", {PngKind::Palette, 1, false}, 2},
      {"palette 2 bits", {PngKind::Palette, 2, false}, 3},
      {"palette 4 bits", {PngKind::Palette, 4, false}, 16},
      {"palette 8 bits", {PngKind::Palette, 8, false}, 200},
      {"palette 8 bits interlaced", {PngKind::Palette, 8, true}, 256},
      {"palette 2 bits interlaced", {PngKind::Palette, 2, true}, 4},
      {"grey 1 bit", {PngKind::Grey, 1, false}, 2},
      {"grey 4 bits interlaced", {PngKind::Grey, 4, true}, 16},
      {"grey 8 bits", {PngKind::Grey, 8, false}, 256},
  };
  fixtures::LiveCountsGuard guard;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> pixels = Pixels(c.colors);
    const std::vector<fixtures::Rgb> colors = c.spec.kind == PngKind::Grey
                                                  ? fixtures::GreyLevels(c.spec.bitDepth)
                                                  : fixtures::DistinctColors(c.colors);
    std::string block;
    ASSERT_EQ(Load(fixtures::MakePng(13, 7, pixels, colors, c.spec), &block), 0)
        << Shown(PngPictureFailure());
    EXPECT_EQ(PngPictureFailure().reason, PNG_REASON_NONE);
    // The same picture as an 8-bit BMP: its size, depth, colour count,
    // colour table and rows (only the resolution fields may differ).
    const std::string bmp = fixtures::MakeBmp8(13, 7, pixels, colors).substr(14);
    ASSERT_EQ(block.size(), bmp.size());
    EXPECT_EQ(block.substr(0, 24), bmp.substr(0, 24));
    EXPECT_EQ(block.substr(32), bmp.substr(32));
  }
}

struct RefusalCase {
  const char* name;
  int width, height;
  PngSpec spec;
  PngFailureReason reason;
};

TEST_F(PngPictureTest, RefusesWhatCannotBeCutAndSaysWhy) {
  const RefusalCase cases[] = {
      {"truecolour", 4, 4, {PngKind::Rgb, 8, false}, PNG_REASON_TRUECOLOUR},
      {"greys with alpha", 4, 4, {PngKind::GreyAlpha, 8, false}, PNG_REASON_GREY_ALPHA},
      {"16-bit greys", 4, 4, {PngKind::Grey16, 16, false}, PNG_REASON_GREY_16},
      {"601 rows", 2, 601, {PngKind::Palette, 8, false}, PNG_REASON_TOO_TALL},
      {"32768 columns", 32768, 1, {PngKind::Palette, 1, false}, PNG_REASON_TOO_WIDE},
  };
  fixtures::LiveCountsGuard guard;
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height, 1);
    std::string block;
    EXPECT_EQ(
        Load(fixtures::MakePng(c.width, c.height, pixels, fixtures::DistinctColors(2), c.spec),
             &block),
        1);
    EXPECT_EQ(PngPictureFailure().reason, c.reason) << Shown(PngPictureFailure());
  }
  // 600 rows are read.
  std::string block;
  EXPECT_EQ(Load(fixtures::MakePng(2, 600, std::vector<uint8_t>(1200, 1),
                                   fixtures::DistinctColors(2), {}),
                 &block),
            0);
}

// Every shorter file fails, none reads past what it holds, and nothing is
// kept: a PNG (from 8 bytes on) says it is damaged, a shorter file is no PNG.
TEST_F(PngPictureTest, CutShortAtAnyLengthFailsCleanly) {
  const std::string whole =
      fixtures::MakePng(6, 5, Pixels(4), fixtures::DistinctColors(4), {PngKind::Palette, 2, true});
  fixtures::LiveCountsGuard guard;
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    std::string block;
    const SHORT code = Load(whole.substr(0, length), &block);
    EXPECT_NE(code, 0);
    if (length >= 8) {
      EXPECT_EQ(code, 1);
      EXPECT_TRUE(SaysDamaged(PngPictureFailure())) << Shown(PngPictureFailure());
    }
  }
  // A flipped bit in the image data is found by its checksum.
  std::string flipped = whole;
  flipped[flipped.find("IDAT") + 6] ^= 0x10;
  std::string block;
  EXPECT_EQ(Load(flipped, &block), 1);
  EXPECT_EQ(PngPictureFailure().reason, PNG_REASON_DAMAGED) << Shown(PngPictureFailure());
  EXPECT_NE(PngPictureFailure().detail, "");
}

// Switched off, the layer reads bitmap files only.
TEST_F(PngPictureTest, SwitchedOffAPngIsNoPicture) {
  SetPngPictures(0, MaxGridRows);
  std::string block;
  EXPECT_NE(Load(fixtures::MakePng(4, 4, Pixels(2), fixtures::DistinctColors(2), {}), &block), 0);
  EXPECT_EQ(PngPictureFailure().reason, PNG_REASON_NONE);
}

}  // namespace
