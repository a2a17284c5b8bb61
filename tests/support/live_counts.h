// SPDX-License-Identifier: MIT
// Checks that a test released everything it made in the platform layer.
#pragma once

#include <gtest/gtest.h>

#include "platform/testing.h"

namespace fixtures {

// The layer holds what it held at `before`; a difference names both.
inline void ExpectLiveCountsAsBefore(const LiveCounts& before) {
  LiveCounts after = GetLiveCounts();
  EXPECT_EQ(before, after) << "before: " << DescribeLiveCounts(before)
                           << "\nafter:  " << DescribeLiveCounts(after);
}

// The same check at the end of a scope.
class LiveCountsGuard {
 public:
  LiveCountsGuard() : before_(GetLiveCounts()) {}
  ~LiveCountsGuard() { ExpectLiveCountsAsBefore(before_); }
  LiveCountsGuard(const LiveCountsGuard&) = delete;
  LiveCountsGuard& operator=(const LiveCountsGuard&) = delete;

 private:
  LiveCounts before_;
};

}  // namespace fixtures
