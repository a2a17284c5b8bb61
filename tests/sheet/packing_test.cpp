// SPDX-License-Identifier: MIT
// The packer: every box inside its sheet, none over another, a box too
// large for a sheet alone in one of its own, and few sheets for many boxes.
#include <gtest/gtest.h>

#include "sheet/packing.h"

namespace {

bool Overlap(const PackBox& a, const PackPlace& pa, const PackBox& b, const PackPlace& pb) {
  return pa.sheet == pb.sheet && pa.x < pb.x + b.width && pb.x < pa.x + a.width &&
         pa.y < pb.y + b.height && pb.y < pa.y + a.height;
}

void ExpectSound(const std::vector<PackBox>& boxes, const PackResult& result, int width,
                 int height) {
  ASSERT_EQ(result.places.size(), boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    const PackPlace& p = result.places[i];
    ASSERT_GE(p.sheet, 0);
    ASSERT_LT(static_cast<size_t>(p.sheet), result.extents.size());
    const PackBox& extent = result.extents[p.sheet];
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.x + boxes[i].width, extent.width) << i;
    EXPECT_LE(p.y + boxes[i].height, extent.height) << i;
    if (boxes[i].width <= width && boxes[i].height <= height) {
      EXPECT_LE(extent.width, width);
      EXPECT_LE(extent.height, height);
    }
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(Overlap(boxes[i], p, boxes[j], result.places[j])) << i << " over " << j;
  }
}

TEST(PackingTest, ManyBoxesFitSoundlyInFewSheets) {
  std::vector<PackBox> boxes;
  uint32_t seed = 7;
  int64_t area = 0;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1103515245 + 12345;
    const PackBox box = {7 + static_cast<int>(seed >> 16) % 120, 7 + static_cast<int>(seed >> 8) % 90};
    area += static_cast<int64_t>(box.width) * box.height;
    boxes.push_back(box);
  }
  const PackResult result = PackBoxes(boxes, 2047, 599);
  ExpectSound(boxes, result, 2047, 599);
  int64_t used = 0;
  for (const PackBox& extent : result.extents) used += static_cast<int64_t>(extent.width) * extent.height;
  // Within a quarter of the boxes' own area.
  EXPECT_LE(used, area * 5 / 4) << result.extents.size() << " sheets";
}

TEST(PackingTest, ABoxTooLargeGetsASheetOfItsOwn) {
  const std::vector<PackBox> boxes = {{10, 10}, {2047, 599}, {10, 600}, {3000, 5}, {10, 10}};
  const PackResult result = PackBoxes(boxes, 2047, 599);
  ExpectSound(boxes, result, 2047, 599);
  EXPECT_NE(result.places[1].sheet, result.places[2].sheet);
  for (size_t large : {2u, 3u}) {
    const PackPlace& p = result.places[large];
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(result.extents[p.sheet].width, boxes[large].width);
    EXPECT_EQ(result.extents[p.sheet].height, boxes[large].height);
    for (size_t other = 0; other < boxes.size(); ++other) {
      if (other != large) {
        EXPECT_NE(result.places[other].sheet, p.sheet);
      }
    }
  }
  // The box that fills a sheet exactly is alone in it; the small ones share one.
  EXPECT_EQ(result.places[0].sheet, result.places[4].sheet);
  EXPECT_EQ(result.extents.size(), 4u);
}

TEST(PackingTest, NoBoxesNoSheets) {
  EXPECT_TRUE(PackBoxes({}, 2047, 599).extents.empty());
}

}  // namespace
