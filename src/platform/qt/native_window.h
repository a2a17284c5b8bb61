// SPDX-License-Identifier: MIT
// The native top-level window of a core window: a QMainWindow whose menu
// widget is the wrapping menu bar and whose central widget shows the core's
// client image. What the user does here (menu, close, minimize, resize,
// drops) is handed to the core as input; the core decides what follows.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QMargins>
#include <QMimeData>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/windows/backend.h"
#include "platform/qt/menu_bar.h"

namespace qtbackend {

// Shows the window's client image (0xFFRRGGBB words) at its top-left corner;
// whatever the image does not cover is white.
class ClientView : public QWidget {
  Q_OBJECT

 public:
  ClientView(HWND window, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND window_;
};

class NativeWindow : public QMainWindow {
  Q_OBJECT

 public:
  NativeWindow(HWND window, const MenuResource* menu, const IconResource* icon);

  HWND handle() const { return window_; }
  WrappingMenuBar* menuBar() const { return menuBar_; }
  ClientView* clientView() const { return client_; }

  // Follows the core's state; returns the client area as it now is.
  ClientPlace apply(const WindowState& state);
  ClientPlace clientPlace() const;
  RECT outerRect() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void reportGeometry();

  HWND window_;
  WrappingMenuBar* menuBar_ = nullptr;
  ClientView* client_ = nullptr;
  bool applying_ = false;  // our own changes are not the user's
  int handling_ = 0;       // depth of our event handlers that call the core
  bool altAlone_ = false;  // Alt is down and no other key came meanwhile
  friend void DestroyNative(HWND window);
};

// Ends a native window: at once, or when the handler that led here returns.
void DestroyNative(HWND window);

// The live native window of a core window, or null.
NativeWindow* FindNativeWindow(HWND window);
void ForEachNativeWindow(const std::function<void(NativeWindow*)>& visit);

// The last frame margins seen on a shown window (0 before any was shown).
QMargins KnownFrameMargins();

// The image of an icon resource, 32 x 32.
QImage IconImage(const IconResource& icon);

// Local files of a drop, in the drop's order; other URLs are left out.
std::vector<std::string> LocalDropPaths(const QMimeData* data);

}  // namespace qtbackend
