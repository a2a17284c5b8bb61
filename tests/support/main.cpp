// SPDX-License-Identifier: MIT
// The entry of the tests on the headless backend: every test starts in the
// tests' own locale, whatever the desktop that runs them speaks.
#include <gtest/gtest.h>

#include "support/locale.h"

int main(int argc, char** argv) {
  fixtures::UseTheTestsLocale();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
