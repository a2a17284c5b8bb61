// test_qt's entry: the Qt backend needs a QApplication before any test.
// CTest runs it on the offscreen platform; so does a run by hand. Like
// every test executable it starts in the tests' own locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/locale.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  fixtures::UseTheTestsLocale();  // before Qt reads the locale
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
