// SPDX-License-Identifier: MIT
// Helpers for the picture tests: packed DIBs in movable blocks, as the
// loader leaves them, and checks that a scenario released everything.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kernel.h"
#include "platform/testing.h"
#include "support/live_counts.h"

namespace picture_test {

// An unlocked movable block holding `bytes`, as LoadPictureFile leaves it.
inline HGLOBAL BlockWith(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  if (void* p = GlobalLock(block)) std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

inline std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

inline constexpr uint32_t Word(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}

using fixtures::LiveCountsGuard;

}  // namespace picture_test
