// SPDX-License-Identifier: MIT
// Movable blocks: lock counts, the live counts, the allocation limit, large
// blocks addressed linearly, and the lookup of a locked block by pointer.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/task/memory_internal.h"
#include "platform/kernel.h"
#include "platform/testing.h"

namespace {

class Memory : public testing::Test {
 protected:
  void SetUp() override {
    before_ = GetLiveCounts();
    limit_ = GetAllocationLimit();
  }
  void TearDown() override {
    SetAllocationLimit(limit_);
    EXPECT_EQ(GetLiveCounts(), before_) << DescribeLiveCounts(GetLiveCounts());
  }
  LiveCounts before_;
  size_t limit_;
};

TEST_F(Memory, DefaultLimitIs256MiB) {
  EXPECT_EQ(limit_, size_t{256} << 20);
}

TEST_F(Memory, LockCountsAndLiveCounts) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalSize(block), 100u);
  EXPECT_EQ(GetLiveCounts().blocks, before_.blocks + 1);
  void* first = GlobalLock(block);
  void* second = GlobalLock(block);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(GetLiveCounts().locks, before_.locks + 2);
  EXPECT_EQ(GlobalFree(block), block) << "a locked block is not freed";
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block)) << "unlocking an unlocked block";
  EXPECT_EQ(GetLiveCounts().locks, before_.locks);
  EXPECT_EQ(GlobalFree(block), 0);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalFree(block), block);
}

TEST_F(Memory, BadHandlesAreRefused) {
  for (HGLOBAL bad : {HGLOBAL{0}, HGLOBAL{0xFFFF}}) {
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_FALSE(GlobalUnlock(bad));
    EXPECT_EQ(GlobalFree(bad), bad);
    EXPECT_EQ(GlobalSize(bad), 0u);
  }
}

TEST_F(Memory, AllocationLimitCountsEveryLiveByte) {
  SetAllocationLimit(1000);
  EXPECT_EQ(GlobalCompact(0), 1000u);
  HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 600);
  ASSERT_NE(a, 0);
  EXPECT_EQ(GlobalCompact(0), 400u);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 401), 0);
  HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 400);
  ASSERT_NE(b, 0);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 1), 0);
  GlobalFree(a);
  HGLOBAL c = GlobalAlloc(GMEM_MOVEABLE, 600);
  EXPECT_NE(c, 0);
  GlobalFree(b);
  GlobalFree(c);
}

TEST_F(Memory, ImpossibleSizesGiveNoBlock) {
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFFFu), 0);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, (256u << 20) + 1), 0);
}

TEST_F(Memory, BlocksBeyond64KAreLinear) {
  const DWORD size = 200000;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  ASSERT_NE(block, 0);
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(block));
  for (DWORD i = 0; i < size; ++i) bytes[i] = static_cast<BYTE>(i * 7);
  BYTE copy[1000];
  hmemcpy(copy, bytes + 150000, sizeof copy);
  for (DWORD i = 0; i < sizeof copy; ++i) ASSERT_EQ(copy[i], static_cast<BYTE>((150000 + i) * 7));
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST_F(Memory, FindLockedBlockGivesItsBounds) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(block));
  const BYTE* start = nullptr;
  const BYTE* end = nullptr;
  ASSERT_TRUE(FindLockedBlock(bytes + 10, &start, &end));
  EXPECT_EQ(start, bytes);
  EXPECT_EQ(end, bytes + 64);
  EXPECT_FALSE(FindLockedBlock(bytes + 64, &start, &end));
  int local = 0;
  EXPECT_FALSE(FindLockedBlock(&local, &start, &end));
  GlobalUnlock(block);
  EXPECT_FALSE(FindLockedBlock(bytes + 10, &start, &end)) << "an unlocked block is not usable";
  GlobalFree(block);
}

TEST_F(Memory, FreedHandleIsNotGivenOutAgainAtOnce) {
  HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 8);
  GlobalFree(a);
  HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_NE(a, b);
  EXPECT_EQ(GlobalLock(a), nullptr);
  GlobalFree(b);
}

}  // namespace
