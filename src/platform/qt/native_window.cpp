// SPDX-License-Identifier: MIT
// The native main window and its client view. Every user action becomes
// input for the core (a posted message, a drop, a changed state); nothing
// here calls the program directly.
//
// Implemented: the client image shown at its place, white where it does not
// reach; the menu bar by pointer and keyboard; close (also by Ctrl+Q),
// minimize, restore, move and resize (never narrower than the menu); local
// files dropped, in order, taken as a copy; the icon.
// Not modelled: the system menu's own commands, raw mouse and key messages
// for the program, drops of anything but local files.
#include "platform/qt/native_window.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QWindow>

#include "platform/core/gdi/surface.h"
#include "platform/encoding.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_state.h"

namespace qtbackend {

namespace {

// Counts the handlers of a window that are calling into the core, so that
// a window destroyed meanwhile is deleted only after they return.
struct Handling {
  explicit Handling(int& depth) : depth_(depth) { ++depth_; }
  ~Handling() { --depth_; }
  int& depth_;
};

RECT ToRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

ClientView::ClientView(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  setMinimumSize(0, 0);
}

void ClientView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  Surface surface{};
  if (GetWindowSurface(window_, &surface) && surface.pixels != nullptr) {
    const QImage image(reinterpret_cast<const uchar*>(surface.pixels), surface.width,
                       surface.height, static_cast<qsizetype>(surface.stride) * 4,
                       QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
    // What the image does not cover yet (a resize in progress) is white.
    const QRegion rest = QRegion(event->rect()) - QRect(0, 0, surface.width, surface.height);
    for (const QRect& r : rest) painter.fillRect(r, Qt::white);
  } else {
    painter.fillRect(event->rect(), Qt::white);
  }
}

NativeWindow::NativeWindow(HWND window, const MenuResource* menu, const IconResource* icon)
    : window_(window) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAcceptDrops(true);
  if (menu != nullptr) {
    menuBar_ = new WrappingMenuBar(this);
    menuBar_->setFont(TemplateFont("System", 0));
    for (int i = 0; i < menu->count; ++i) {
      menuBar_->addItem(menu->items[i].id,
                        QString::fromStdString(DisplayText(menu->items[i].text)));
    }
    connect(menuBar_, &WrappingMenuBar::itemChosen, this, [this](int id) {
      Handling scope(handling_);
      wincore::PostInputMessage(window_, WM_COMMAND, static_cast<WPARAM>(id), 0);
    });
    setMenuWidget(menuBar_);
    // The window manager keeps the user from making the window narrower
    // than the widest item, as the program's own sizes keep it.
    setMinimumWidth(menuBar_->minimumSizeHint().width());
  }
  client_ = new ClientView(window, this);
  setCentralWidget(client_);
  if (icon != nullptr) setWindowIcon(QIcon(QPixmap::fromImage(IconImage(*icon))));
  TheState().windows.insert(window, this);
}

ClientPlace NativeWindow::clientPlace() const {
  const QPoint origin = client_->mapToGlobal(QPoint(0, 0));
  ClientPlace place{origin.x(), origin.y(), client_->width(), client_->height()};
  if (!isVisible() || isMinimized()) place.width = place.height = 0;
  return place;
}

RECT NativeWindow::outerRect() const {
  return ToRect(frameGeometry());
}

ClientPlace NativeWindow::apply(const WindowState& state) {
  applying_ = true;
  if (menuBar_ != nullptr) menuBar_->setEnabled(state.enabled);
  client_->setEnabled(state.enabled);
  // The rectangle is the outer one; Qt sizes the inside of the frame.
  const QRect frame = frameGeometry();
  const QRect inside = geometry();
  const int extraWidth = frame.width() - inside.width();
  const int extraHeight = frame.height() - inside.height();
  const int width = std::clamp(state.rect.right - state.rect.left - extraWidth, 0, QWIDGETSIZE_MAX);
  const int height =
      std::clamp(state.rect.bottom - state.rect.top - extraHeight, 0, QWIDGETSIZE_MAX);
  if (isMinimized()) {
    setGeometry(QRect(state.rect.left + (inside.left() - frame.left()),
                      state.rect.top + (inside.top() - frame.top()), width, height));
  } else {
    move(state.rect.left, state.rect.top);
    resize(width, height);
  }
  if (!state.visible) {
    hide();
  } else if (state.iconic) {
    if (!isMinimized() || !isVisible()) showMinimized();
  } else if (isMinimized() || !isVisible()) {
    showNormal();
  }
  // The fitting reads pixels right after sizing: lay the window out now.
  if (layout() != nullptr) layout()->activate();
  if (isVisible() && windowHandle() != nullptr)
    TheState().lastMargins = windowHandle()->frameMargins();
  applying_ = false;
  return clientPlace();
}

void NativeWindow::reportGeometry() {
  if (applying_ || !isVisible()) return;
  if (QWindow* handle = windowHandle()) TheState().lastMargins = handle->frameMargins();
  Handling scope(handling_);
  wincore::WindowMovedByUser(window_, outerRect(), clientPlace());
}

void NativeWindow::closeEvent(QCloseEvent* event) {
  // Closing is the program's decision: it gets WM_CLOSE and may destroy us.
  event->ignore();
  Handling scope(handling_);
  wincore::PostInputMessage(window_, WM_CLOSE, 0, 0);
}

void NativeWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    altAlone_ = false;
    if (menuBar_ != nullptr) menuBar_->leaveKeyboardChoice();
  }
  if (event->type() != QEvent::WindowStateChange || applying_) return;
  Handling scope(handling_);
  wincore::SetIconicByUser(window_, isMinimized());
}

// The menu bar by keyboard, as Windows 3.1 offers it: F10, or Alt pressed
// and let go alone, lights its first item; Alt with an item's mnemonic
// chooses it.
void NativeWindow::keyPressEvent(QKeyEvent* event) {
  altAlone_ = event->key() == Qt::Key_Alt && !event->isAutoRepeat();
  // Ctrl+Q, as in Linux desktop programs (whatever the platform's own
  // bindings say): the same as the close button.
  if (event->key() == Qt::Key_Q && event->modifiers() == Qt::ControlModifier) {
    close();
    return;
  }
  if (menuBar_ == nullptr || !menuBar_->isEnabled()) return QMainWindow::keyPressEvent(event);
  if (menuBar_->keyboardChoiceKey(event->key())) return;
  if (event->modifiers() == Qt::AltModifier && menuBar_->mnemonicKey(event->key())) return;
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
    menuBar_->startKeyboardChoice();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// A click elsewhere leaves the keyboard's choice, as in Windows 3.1.
void NativeWindow::mousePressEvent(QMouseEvent* event) {
  if (menuBar_ != nullptr) menuBar_->leaveKeyboardChoice();
  QMainWindow::mousePressEvent(event);
}

void NativeWindow::keyReleaseEvent(QKeyEvent* event) {
  const bool alone = altAlone_ && event->key() == Qt::Key_Alt;
  if (event->key() == Qt::Key_Alt) altAlone_ = false;
  if (!alone || menuBar_ == nullptr) return QMainWindow::keyReleaseEvent(event);
  if (menuBar_->inKeyboardChoice()) {
    menuBar_->leaveKeyboardChoice();
  } else {
    menuBar_->startKeyboardChoice();
  }
}

void NativeWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  reportGeometry();
}

void NativeWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  reportGeometry();
}

namespace {

bool HasLocalFile(const QMimeData* data) {
  return !LocalDropPaths(data).empty();
}

// Dropped files are only read: never let a drop move them.
bool TakeAsCopy(QDropEvent* event) {
  if (event->possibleActions() & Qt::CopyAction) {
    event->setDropAction(Qt::CopyAction);
  } else if (event->possibleActions() & Qt::LinkAction) {
    event->setDropAction(Qt::LinkAction);
  } else {
    return false;
  }
  event->accept();
  return true;
}

}  // namespace

void NativeWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!HasLocalFile(event->mimeData()) || !TakeAsCopy(event)) event->ignore();
}

void NativeWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!HasLocalFile(event->mimeData()) || !TakeAsCopy(event)) event->ignore();
}

void NativeWindow::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = LocalDropPaths(event->mimeData());
  if (paths.empty() || !TakeAsCopy(event)) {
    event->ignore();
    return;
  }
  Handling scope(handling_);
  wincore::DropFiles(window_, paths);
}

NativeWindow* FindNativeWindow(HWND window) {
  return TheState().windows.value(window, nullptr);
}

void ForEachNativeWindow(const std::function<void(NativeWindow*)>& visit) {
  const QList<NativeWindow*> windows = TheState().windows.values();
  for (NativeWindow* window : windows) visit(window);
}

void DestroyNative(HWND window) {
  NativeWindow* native = TheState().windows.take(window);
  if (native == nullptr) return;
  native->hide();
  if (native->handling_ > 0) {
    native->deleteLater();
  } else {
    delete native;
  }
}

QMargins KnownFrameMargins() {
  return TheState().lastMargins;
}

QImage IconImage(const IconResource& icon) {
  QImage image(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const BYTE pair = icon.pixels[y * 16 + x / 2];
      const RGBQUAD& c = icon.colors[x % 2 == 0 ? pair >> 4 : pair & 0x0F];
      image.setPixel(x, y, qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue));
    }
  }
  return image;
}

std::vector<std::string> LocalDropPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
      paths.push_back(url.toLocalFile().toStdString());
    }
  }
  return paths;
}

}  // namespace qtbackend
