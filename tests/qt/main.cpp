// SPDX-License-Identifier: MIT
// test_qt's entry: the Qt backend needs a QApplication before any test.
// CTest runs it on the offscreen platform; so does a run by hand. Like
// every test executable it starts in the tests' own locale, and Qt keeps
// its settings (the Open dialog's folders and columns) in a folder of the
// run's own, so that no run sees another's, nor the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/fixtures.h"
#include "support/locale.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  fixtures::UseTheTestsLocale();  // before Qt reads the locale
  fixtures::TempDir settings;
  setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
