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
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/core/files/files_internal.h"
#include "platform/core/windows/backend.h"
#include "platform/kernel.h"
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

// Through a "w+b" stream like every output (a temporary file renamed over
// the file), so that whoever waits for it never finds half of it, and a shot
// that fails leaves the old one.
bool SaveShot(const QImage& image, const QString& file) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    return false;
  const QByteArray native = QFile::encodeName(QFileInfo(file).absoluteFilePath());
  HSTREAM stream = files::OpenNativeOutput(native.toStdString());
  if (stream == 0) return false;
  const bool written = StreamWrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()),
                                   stream) == static_cast<size_t>(bytes.size());
  return StreamClose(stream) == 0 && written;
}

void TakeScreenshot(const QString& file) {
  if (!SaveShot(ComposeScreen(), file)) {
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
