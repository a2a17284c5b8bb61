// SPDX-License-Identifier: MIT
// Internal to the Qt backend: its one state record (its start-up, the native
// windows, the running dialogs' widgets, the frame margins last seen, the
// menu bar that measures menus, the screenshot), as headless_state.h holds
// the headless backend's.
#pragma once

#include <QMap>
#include <QMargins>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <memory>

#include "platform/core/windows/backend.h"

namespace qtbackend {

class NativeWindow;
class WrappingMenuBar;

struct State {
  bool ready = false;                          // EnsureQtReady has done its work
  std::unique_ptr<QTranslator> japaneseTexts;  // Qt's own texts, installed while it lives
  int textsLanguage = -1;                      // the Language Qt's own texts were set for
  QMap<HWND, NativeWindow*> windows;           // the core's top-level windows
  QMap<HWND, QPointer<QWidget>> dialogs;       // running dialogs, by the dialog's handle
  QMargins lastMargins;                        // of the last window shown (0 before)
  WrappingMenuBar* probe = nullptr;            // never shown: measures menus (never freed)
  const MenuResource* probed = nullptr;        // the menu the probe holds
  bool screenshotArmed = false;
};

State& TheState();

}  // namespace qtbackend
