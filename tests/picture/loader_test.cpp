// SPDX-License-Identifier: MIT
// The picture file loader's result codes, what each leaves behind, and the
// bytes it reads: exactly the declared size after the file header.
#include "picture/loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kernel.h"
#include "platform/testing.h"
#include "support/fixtures.h"

namespace {

constexpr HGLOBAL kUntouchedHandle = 0x7777;

std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

// A file header declaring `declared` bytes, then `body`.
std::string FileWith(uint32_t declared, const std::string& body, const std::string& mark = "BM") {
  return mark + Le32(declared) + Le32(0) + Le32(54) + body;
}

std::string Body(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

struct LoaderCase {
  const char* name;
  std::string file;  // "" with `missing`: no file at all
  bool missing;
  SHORT code;
  std::string block;  // the block's bytes after code 0
};

std::vector<LoaderCase> Cases() {
  return {
      {"missing file", "", true, 1, ""},
      {"empty file", "", false, 2, ""},
      {"13 bytes", std::string(13, 'B'), false, 2, ""},
      {"declared size 57", FileWith(57, Body(43)), false, 3, ""},
      {"declared size 0", FileWith(0, Body(100)), false, 3, ""},
      {"declared size 58, 44 bytes", FileWith(58, Body(44)), false, 0, Body(44)},
      {"declared larger than the file", FileWith(200, Body(100)), false, 5, ""},
      {"declared smaller than the file", FileWith(80, Body(300)), false, 0, Body(66)},
      {"100,000 bytes in four chunks", FileWith(100000, Body(99986)), false, 0, Body(99986)},
      {"no BM mark", FileWith(60, Body(46), "XY"), false, 0, Body(46)},
  };
}

TEST(LoadPictureFile, GivesEachResultCode) {
  fixtures::TempDir dir;
  LiveCounts before = GetLiveCounts();
  for (const LoaderCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string path = dir.file("picture.bmp");
    std::remove(path.c_str());
    if (!c.missing) fixtures::WriteFile(path, c.file);
    HGLOBAL block = kUntouchedHandle;
    EXPECT_EQ(LoadPictureFile(&block, path.c_str()), c.code);
    if (c.code == 0) {
      ASSERT_EQ(GlobalSize(block), c.block.size());
      const void* bytes = GlobalLock(block);
      EXPECT_EQ(std::memcmp(bytes, c.block.data(), c.block.size()), 0);
      GlobalUnlock(block);
      GlobalFree(block);
    } else {
      EXPECT_EQ(block, c.code <= 3 ? kUntouchedHandle : 0);
    }
    EXPECT_EQ(GetLiveCounts(), before) << DescribeLiveCounts(GetLiveCounts());
  }
}

TEST(LoadPictureFile, GivesFourWhenTheBlockCannotBeHad) {
  fixtures::TempDir dir;
  std::string path = dir.file("big.bmp");
  fixtures::WriteFile(path, FileWith(5000, Body(4986)));
  LiveCounts before = GetLiveCounts();
  size_t limit = GetAllocationLimit();
  SetAllocationLimit(4000);
  HGLOBAL block = kUntouchedHandle;
  EXPECT_EQ(LoadPictureFile(&block, path.c_str()), 4);
  SetAllocationLimit(limit);
  EXPECT_EQ(block, 0);
  EXPECT_EQ(GetLiveCounts(), before);
}

}  // namespace
