// SPDX-License-Identifier: MIT
// What the layer holds alive, for tests that check a scenario released
// everything, and the allocation limit that makes memory run out on purpose.
#include "platform/core/task/accounting.h"

#include <cstdio>
#include <vector>

namespace accounting {

LiveCounts& Live() {
  static LiveCounts counts{};
  return counts;
}

namespace {

std::vector<LiveCountSource>& Sources() {
  static std::vector<LiveCountSource> sources;
  return sources;
}

size_t& Limit() {
  static size_t limit = size_t{256} << 20;
  return limit;
}

void Add(LiveCounts& sum, const LiveCounts& part) {
  sum.blocks += part.blocks;
  sum.locks += part.locks;
  sum.deviceContexts += part.deviceContexts;
  sum.bitmaps += part.bitmaps;
  sum.palettes += part.palettes;
  sum.pens += part.pens;
  sum.streams += part.streams;
  sum.files += part.files;
  sum.selected += part.selected;
}

}  // namespace

void AddLiveCountSource(LiveCountSource source) {
  for (LiveCountSource known : Sources())
    if (known == source) return;
  Sources().push_back(source);
}

}  // namespace accounting

LiveCounts GetLiveCounts() {
  LiveCounts sum = accounting::Live();
  for (accounting::LiveCountSource source : accounting::Sources()) accounting::Add(sum, source());
  return sum;
}

std::string DescribeLiveCounts(const LiveCounts& c) {
  char text[256];
  std::snprintf(text, sizeof text,
                "blocks=%d locks=%d deviceContexts=%d bitmaps=%d palettes=%d pens=%d "
                "streams=%d files=%d selected=%d",
                c.blocks, c.locks, c.deviceContexts, c.bitmaps, c.palettes, c.pens, c.streams,
                c.files, c.selected);
  return text;
}

void SetAllocationLimit(size_t bytes) {
  accounting::Limit() = bytes;
}

size_t GetAllocationLimit() {
  return accounting::Limit();
}
