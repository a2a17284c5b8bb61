// SPDX-License-Identifier: MIT
// The main window procedure in process: where the idle screen's lines are
// drawn, and how a conversion run under way holds off closing, commands and
// drops while painting goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutting/run.h"
#include "platform/core/gdi/surface.h"
#include "platform/core/windows/backend.h"
#include "platform/headless/headless.h"
#include "resources/resources.h"
#include "shell/app.h"
#include "support/app_window.h"

namespace {

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    headless::SetEventSink([this](const std::string& line) { events.push_back(line); });
    headless::SetErrorSink([this](const std::string& text) { events.push_back("error " + text); });
    RegisterResources(GetPictrimResources());
    ASSERT_NE(RegisterMainClass(1), 0);
    window = fixtures::ShowMainWindow();
    ASSERT_NE(window, 0);
    events.clear();
  }
  void TearDown() override {
    RunUnderWay = 0;
    headless::Reset();
  }

  // Rows of the client area that hold any black pixel, and the leftmost one.
  std::vector<int> InkedRows(int* leftmost) const {
    Surface surface;
    EXPECT_TRUE(GetWindowSurface(window, &surface));
    std::vector<int> rows;
    *leftmost = surface.width;
    for (int y = 0; y < surface.height; y++) {
      bool inked = false;
      for (int x = 0; x < surface.width; x++) {
        if ((surface.pixels[y * surface.stride + x] & 0xFFFFFF) == 0) {
          inked = true;
          if (x < *leftmost) *leftmost = x;
        }
      }
      if (inked) rows.push_back(y);
    }
    return rows;
  }

  HWND window = 0;
  std::vector<std::string> events;
};

TEST_F(MainWindow, IdleScreenShowsThreeLinesAtTenThirtyAndFifty) {
  int leftmost = 0;
  std::vector<int> rows = InkedRows(&leftmost);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(leftmost, 10);
  for (int y : rows) {
    bool inLine = (y >= 10 && y < 26) || (y >= 30 && y < 46) || (y >= 50 && y < 66);
    EXPECT_TRUE(inLine) << "ink in row " << y;
  }
  EXPECT_LT(rows.front(), 26);
  EXPECT_GE(rows.back(), 50);
}

TEST_F(MainWindow, ARunUnderWayHoldsOffClosingCommandsAndDrops) {
  RunUnderWay = 1;
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  for (WPARAM command : {1, 3, 4}) SendMessage(window, WM_COMMAND, command, 0);
  ASSERT_TRUE(wincore::DropFiles(window, {"/nowhere/SET.CPN"}));
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  ASSERT_EQ(msg.message, WM_DROPFILES);
  DispatchMessage(&msg);
  EXPECT_EQ(DragQueryFile(msg.wParam, 0xFFFF, nullptr, 0), 0u);  // finished, not worked through
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  EXPECT_EQ(events, std::vector<std::string>{"paint idle"});  // no box, dialog or Open dialog

  RunUnderWay = 0;
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.wParam, 0);
}

}  // namespace
