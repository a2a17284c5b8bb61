// SPDX-License-Identifier: MIT
// The default font's files: a missing one is a clear start-up error, and
// glyphs come from unifont_jp.hex first, then unifont.hex, found by code point
// in files sorted by it.
#include "platform/core/gdi/font.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace {

// Tests of their own folder; the system's font comes back afterwards.
class FontFolder : public testing::Test {
 protected:
  void TearDown() override { SetDefaultFontFolder(""); }
  fixtures::TempDir dir_;
};

TEST_F(FontFolder, AMissingFileIsNamed) {
  fixtures::WriteFile(dir_.file("unifont_jp.hex"), "0041:00000000000000000000000000000000\n");
  SetDefaultFontFolder(dir_.path());
  std::string error;
  EXPECT_FALSE(CheckDefaultFont(&error));
  EXPECT_NE(error.find(dir_.file("unifont.hex")), std::string::npos) << error;
  SetDefaultFontFolder("");
  EXPECT_TRUE(CheckDefaultFont(&error));
}

TEST_F(FontFolder, GlyphsComeFromTheJapaneseFileFirst) {
  std::string narrow(32, '0'), wide(64, '0');
  fixtures::WriteFile(dir_.file("unifont_jp.hex"), "0020:" + narrow +
                                                       "\n0041:" + std::string(32, 'F') +
                                                       "\n3042:" + wide + "\n10000:" + wide + "\n");
  fixtures::WriteFile(dir_.file("unifont.hex"),
                      "0041:" + narrow + "\n0042:8" + std::string(31, '0') + "\nbroken line\n");
  SetDefaultFontFolder(dir_.path());
  Glyph glyph;
  ASSERT_TRUE(FindGlyph(0x41, &glyph));
  EXPECT_EQ(glyph.width, 8);
  EXPECT_EQ(glyph.rows[15], 0xFF00);  // from the Japanese file
  ASSERT_TRUE(FindGlyph(0x42, &glyph));
  EXPECT_EQ(glyph.rows[0], 0x8000);  // only in the other file
  ASSERT_TRUE(FindGlyph(0x3042, &glyph));
  EXPECT_EQ(glyph.width, 16);
  EXPECT_TRUE(FindGlyph(0x10000, &glyph));
  EXPECT_TRUE(FindGlyph(0x20, &glyph));
  EXPECT_FALSE(FindGlyph(0x43, &glyph));
  EXPECT_FALSE(FindGlyph(0x7FFFFFFF, &glyph));
}

}  // namespace
