// SPDX-License-Identifier: MIT
// The Qt backend's window half (backend.h), and its state record (qt_state.h).
//
// Implemented: frame metrics from the frame of the last window shown and from
// a menu bar that is never shown; the screen as every screen together; the
// work area of a window's screen; the default rectangle in the primary
// screen's free area; native windows (QMainWindow, native_window.h) that
// follow the core's state; titles; the client image shown, painted at once;
// waiting for the user's input in Qt's event loop. Not modelled: a window's own non-client area
// (the desktop's window manager draws frame and caption, and its metrics are whatever it chose),
// the z-order of windows, more than one icon size.
#include <QApplication>
#include <QScreen>

#include "platform/core/windows/backend.h"
#include "platform/qt/fonts.h"
#include "platform/qt/native_window.h"
#include "platform/qt/qt_state.h"
#include "platform/qt/qt_support.h"

using qtbackend::FindNativeWindow;
using qtbackend::NativeWindow;

namespace {

// The primary screen less its panels.
QRect ScreenRect() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Every screen together, for telling which pixels the user can see.
QRect DesktopRect() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

// A bar that is never shown, to measure a menu before (or without) its window.
qtbackend::WrappingMenuBar* ProbeBar(const MenuResource* menu) {
  qtbackend::State& state = qtbackend::TheState();
  if (state.probe == nullptr) {
    state.probe = new qtbackend::WrappingMenuBar();
    state.probe->setFont(qtbackend::TemplateFont("System", 0));
  }
  if (menu != state.probed) {
    state.probe->clearItems();
    for (int i = 0; menu != nullptr && i < menu->count; ++i) {
      state.probe->addItem(menu->items[i].id, qtbackend::ShownText(menu->items[i].text));
    }
    state.probed = menu;
  }
  return state.probe;
}

}  // namespace

namespace qtbackend {

State& TheState() {
  static State state;
  return state;
}

}  // namespace qtbackend

namespace backend {

FrameMetrics GetFrameMetrics() {
  FrameMetrics metrics{0, 0, 0};
  if (!qtbackend::EnsureQtReady()) return metrics;
  const QMargins margins = qtbackend::KnownFrameMargins();
  metrics.border = margins.left();
  metrics.caption = std::max(0, margins.top() - margins.left());
  metrics.menuRow = ProbeBar(nullptr)->rowHeight();
  return metrics;
}

int MenuBarRows(const MenuResource* menu, int windowWidth) {
  if (!qtbackend::EnsureQtReady() || menu == nullptr) return 1;
  const int barWidth = windowWidth - 2 * qtbackend::KnownFrameMargins().left();
  return ProbeBar(menu)->rowsForWidth(barWidth);
}

int WidestMenuItem(const MenuResource* menu) {
  if (!qtbackend::EnsureQtReady() || menu == nullptr) return 0;
  return ProbeBar(menu)->minimumSizeHint().width();
}

// Reaches to the far edges of all screens: a window on a second screen is
// on the screen too.
void GetScreenSize(int* width, int* height) {
  const QRect desktop = qtbackend::EnsureQtReady() ? DesktopRect() : QRect(0, 0, 1024, 768);
  if (width != nullptr) *width = std::max(0, desktop.right() + 1);
  if (height != nullptr) *height = std::max(0, desktop.bottom() + 1);
}

// The free area of the screen the window is on, so that a window on a
// second screen is kept there.
RECT WorkArea(HWND window) {
  QRect area(0, 0, 1024, 768);
  if (qtbackend::EnsureQtReady()) {
    NativeWindow* native = FindNativeWindow(window);
    QScreen* screen = native != nullptr ? native->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) area = screen->availableGeometry();
  }
  return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

bool KeepsClientImages() {
  return true;
}

// As Windows 3.1 places a window made with CW_USEDEFAULT: three quarters of
// the screen wide and high, an eighth of it in from its top-left corner.
RECT DefaultWindowRect() {
  const QRect screen = qtbackend::EnsureQtReady() ? ScreenRect() : QRect(0, 0, 1024, 768);
  const int left = screen.left() + screen.width() / 8;
  const int top = screen.top() + screen.height() / 8;
  return {left, top, left + screen.width() * 3 / 4, top + screen.height() * 3 / 4};
}

bool CreateNativeWindow(HWND window, const char* title, const MenuResource* menu,
                        const IconResource* icon) {
  if (!qtbackend::EnsureQtReady() || FindNativeWindow(window) != nullptr) return false;
  auto* native = new NativeWindow(window, menu, icon);
  native->setWindowTitle(qtbackend::TitleText(title));
  qtbackend::ArmScreenshot();
  return true;
}

void DestroyNativeWindow(HWND window) {
  qtbackend::DestroyNative(window);
}

void SetNativeTitle(HWND window, const char* title) {
  if (NativeWindow* native = FindNativeWindow(window)) {
    native->setWindowTitle(qtbackend::TitleText(title));
  }
}

ClientPlace ApplyWindowState(HWND window, const WindowState& state) {
  NativeWindow* native = FindNativeWindow(window);
  if (native == nullptr) return {state.rect.left, state.rect.top, 0, 0};
  return native->apply(state);
}

// Painted at once: the core calls this from UpdateWindow, which in Windows
// 3.1 paints before it returns.
void ShowWindowImage(HWND window, ImageChange) {
  NativeWindow* native = FindNativeWindow(window);
  if (native == nullptr) return;
  if (native->isVisible() && !native->isMinimized()) {
    native->clientView()->repaint();
  } else {
    native->clientView()->update();
  }
}

bool WaitForInput() {
  if (!qtbackend::EnsureQtReady()) return false;
  while (!wincore::HasWaitingMessages()) {
    bool anyWindow = false;
    qtbackend::ForEachNativeWindow([&](NativeWindow*) { anyWindow = true; });
    if (!anyWindow) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace backend
