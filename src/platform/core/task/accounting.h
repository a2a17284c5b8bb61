// SPDX-License-Identifier: MIT
// The layer's registry of what is alive, behind GetLiveCounts.
//
// Each part of the layer keeps its own count here as it hands out and takes
// back resources: Live().blocks++ on an allocation, Live().blocks-- on the
// free. A part that can count from its own tables instead registers a source;
// GetLiveCounts adds the registry and every source together.
#pragma once

#include "platform/testing.h"

namespace accounting {

// The counts that parts of the layer update directly.
LiveCounts& Live();

// A part that counts from its own tables; called by every GetLiveCounts.
typedef LiveCounts (*LiveCountSource)();
void AddLiveCountSource(LiveCountSource source);

}  // namespace accounting

using accounting::Live;
