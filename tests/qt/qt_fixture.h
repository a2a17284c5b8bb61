// SPDX-License-Identifier: MIT
// Shared by the Qt backend's tests: a main window of a test class (its
// procedure records what it gets), the core's dispatching, and acting on
// the modal box or dialog that opens while a call is running.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/core/windows/backend.h"
#include "platform/qt/native_window.h"
#include "platform/user.h"

namespace qttest {

struct Received {
  WORD message;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages the test window's procedure got, in order.
std::vector<Received>& Log();
std::vector<Received> Messages(WORD message);

// Runs Qt's events and the core's waiting messages for a while.
void Pump(int milliseconds = 0);

// A click as the window system delivers it, so that Qt's modality applies
// (QTest's clicks on a widget go straight to it).
void SystemClick(QWidget* widget, QPoint at);

// Calls `act` with the modal widget once one is open (polling Qt's events);
// for calls that block in a modal loop, such as MessageBox.
void WhenModal(std::function<void(QWidget* modal)> act);

// A main window of class "QtTest" with the program's menu and icon, shown.
class QtWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  qtbackend::NativeWindow* native() const { return qtbackend::FindNativeWindow(window); }

  HWND window = 0;
};

}  // namespace qttest
