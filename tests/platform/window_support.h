// SPDX-License-Identifier: MIT
// In-process fixtures for the window core on the headless backend: a fresh
// layer for each test, its event and error lines collected, and a small
// resource table of our own (a four-item menu, a dialog template).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/headless/headless.h"
#include "platform/user.h"

namespace windowtest {

// The program's own menu texts in CP932 (TEXT_MENU_FILE, TEXT_MENU_RESIZE,
// TEXT_MENU_MAKE_CELS, TEXT_MENU_SETTINGS in Japanese); item widths 80, 112,
// 96 and 80 in the default font.
inline const MenuItemResource MenuItems[4] = {
    {1, "\x83\x74\x83\x40\x83\x43\x83\x8B"},
    {2, "\x83\x54\x83\x43\x83\x59\x8D\xC4\x92\xB2\x90\xAE"},
    {3, "Cel \x82\xF0\x8D\xEC\x82\xE9"},
    {4, "\x8A\x65\x8E\xED\x90\xDD\x92\xE8"},
};
inline const MenuResource Menus[1] = {{"TESTMENU", MenuItems, 4}};

// Ids of the test dialog's controls.
constexpr int ID_EDIT = 201;
constexpr int ID_CHECK = 202;      // BS_CHECKBOX: only the procedure changes it
constexpr int ID_AUTOCHECK = 203;  // BS_AUTOCHECKBOX: toggles itself
constexpr int ID_PUSH = 204;
constexpr int ID_DEFAULT = 205;  // BS_DEFPUSHBUTTON

inline const DialogControlResource DialogControls[6] = {
    {ID_EDIT, "EDIT", 0x50810080, "", 4, 4, 100, 14},
    {ID_CHECK, "BUTTON", 0x50010002, "Check", 4, 20, 60, 12},
    {ID_AUTOCHECK, "BUTTON", 0x50010003, "Auto", 4, 34, 60, 12},
    {ID_PUSH, "BUTTON", 0x50010000, "Push", 70, 20, 40, 14},
    {ID_DEFAULT, "BUTTON", 0x50010001, "Default", 70, 40, 40, 14},
    {-1, "STATIC", 0x50000001, "Label", 4, 50, 60, 9},
};
inline const DialogResource Dialogs[1] = {
    {"TESTDLG", 0x10CC00C0, 10, 10, 120, 70, "Test", "System", 14, DialogControls, 6}};

inline const ResourceTable Resources = {Menus, 1, Dialogs, 1, nullptr, 0};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    headless::SetEventSink([this](const std::string& line) { events.push_back(line); });
    headless::SetErrorSink([this](const std::string& text) { errors.push_back(text); });
    RegisterResources(&Resources);
  }
  void TearDown() override { headless::Reset(); }

  // A registered class "Test" with this procedure and the test menu, and a
  // window of it (MainWindowStyle's style, default place).
  HWND MakeWindow(WNDPROC proc, DWORD style = 0x20CF0000) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "TESTMENU";
    wc.lpszClassName = "Test";
    RegisterClass(&wc);
    return CreateWindow("Test", "Title", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, 0, 0, 1, nullptr);
  }

  std::vector<std::string> events;
  std::vector<std::string> errors;
};

}  // namespace windowtest
