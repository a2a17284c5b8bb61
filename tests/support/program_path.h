// SPDX-License-Identifier: MIT
// A native path as the program holds it (CP932, "\"). Header-only: only the
// tests that use it need the platform layer's encoding.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/encoding.h"

namespace fixtures {

inline std::string ProgramPath(const std::string& native) {
  std::string path;
  EXPECT_TRUE(SystemPathToProgram(native, path)) << native;
  return path;
}

}  // namespace fixtures
