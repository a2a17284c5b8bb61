// SPDX-License-Identifier: MIT
// Screenshots for the documentation, taken by the program itself:
//
//   PICTRIM_SCREENSHOT=FILE.png[:DELAY_MS]  grab what is on screen DELAY_MS
//                                           (default 800) after the main
//                                           window was made, then go on
//   PICTRIM_SCREENSHOT_DROP=PATH            first drop PATH on the main
//                                           window, as a file manager would
//
// The shot shows every visible window of the program at its place, the
// main window below, boxes and dialogs above it.
//
// Implemented: one shot a run, a drop before it. Not modelled: the desktop
// behind the windows (a plain colour), the window manager's frames.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/core/windows/backend.h"
#include "platform/qt/native_window.h"
#include "platform/qt/qt_state.h"
#include "platform/qt/qt_support.h"

namespace qtbackend {

namespace {

QImage ComposeScreen() {
  QList<QWidget*> shown;
  QRect area;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible() || widget->isMinimized()) continue;
    // Main windows first, so that boxes and dialogs are drawn over them.
    if (qobject_cast<NativeWindow*>(widget) != nullptr) {
      shown.prepend(widget);
    } else {
      shown.append(widget);
    }
    area |= widget->geometry();
  }
  if (area.isEmpty()) return QImage();
  QImage image(area.size(), QImage::Format_RGB32);
  image.fill(QColor(0x3A, 0x6E, 0xA5));  // a plain desktop
  QPainter painter(&image);
  for (QWidget* widget : shown) {
    painter.drawPixmap(widget->geometry().topLeft() - area.topLeft(), widget->grab());
  }
  return image;
}

// Written under another name first and renamed over the file, so that
// whoever waits for it never finds half of it, and a shot that fails leaves
// the old one.
void TakeScreenshot(const QString& file) {
  const QImage image = ComposeScreen();
  const QString part = file + QStringLiteral(".part");
  if (image.isNull() || !image.save(part, "PNG") ||
      std::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) != 0) {
    QFile::remove(part);
    std::fprintf(stderr, "pictrim: screenshot %s not written\n", file.toLocal8Bit().constData());
  } else {
    std::fprintf(stderr, "pictrim: screenshot %s\n", file.toLocal8Bit().constData());
  }
}

}  // namespace

void ArmScreenshot() {
  const char* request = std::getenv("PICTRIM_SCREENSHOT");
  if (TheState().screenshotArmed || request == nullptr || *request == '\0') return;
  TheState().screenshotArmed = true;
  QString file = QString::fromLocal8Bit(request);
  int delay = 800;
  const int colon = static_cast<int>(file.lastIndexOf(QLatin1Char(':')));
  bool isNumber = false;
  const int asked = colon >= 0 ? file.mid(colon + 1).toInt(&isNumber) : 0;
  if (isNumber && asked >= 0) {
    delay = asked;
    file.truncate(colon);
  }
  if (const char* drop = std::getenv("PICTRIM_SCREENSHOT_DROP"); drop != nullptr && *drop) {
    const std::string path = drop;
    QTimer::singleShot(delay / 2, qApp, [path] {
      if (!wincore::DropFiles(wincore::MainWindow(), {path})) {
        std::fprintf(stderr, "pictrim: the screenshot's drop was refused\n");
      }
    });
  }
  QTimer::singleShot(delay, qApp, [file] { TakeScreenshot(file); });
}

}  // namespace qtbackend
