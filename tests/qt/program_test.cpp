// SPDX-License-Identifier: MIT
// The whole program on the Qt backend: started as pictrim starts it, ended
// by the window's close button, and fed a drop of several lists.
#include <QAbstractButton>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "platform/core/windows/window_core.h"
#include "platform/entry.h"
#include "platform/testing.h"
#include "qt_fixture.h"
#include "resources/resources.h"
#include "shell/app.h"
#include "support/fixtures.h"
#include "support/locale.h"
#include "support/mistakes.h"

namespace qttest {
namespace {

class QtProgram : public testing::Test {
 protected:
  void SetUp() override {
    wincore::ResetAll();
    wincore::ResetInstances();
    // Settings beside a made-up executable; a known profile opens no dialog.
    SetModulePathOverride(dir.file("pictrim.exe"));
  }
  void TearDown() override {
    SetModulePathOverride("");
    wincore::ResetAll();
  }
  void WriteSettings(const std::string& entries) {
    fixtures::WriteFile(dir.file("pictrim.Ini"), "[0]\nbEraseFrame=1\n" + entries);
  }
  // Runs the program; `step` is called every few milliseconds with the
  // main window once it is shown, until it returns true.
  int Run(std::function<bool(qtbackend::NativeWindow*)> step) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
      qtbackend::NativeWindow* native = qtbackend::FindNativeWindow(wincore::MainWindow());
      if (native == nullptr || !native->isVisible()) return;
      if (step(native)) poll->deleteLater();
    });
    poll->start(10);
    return RunTask(GetPictrimResources(), RunApplication, "", SW_SHOWNORMAL);
  }

  fixtures::TempDir dir;
};

TEST_F(QtProgram, ClosingTheWindowEndsWithZero) {
  WriteSettings("");
  QString title;
  const int code = Run([&](qtbackend::NativeWindow* native) {
    title = native->windowTitle();
    native->close();
    return true;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(title, QStringLiteral("Pictrim"));
  EXPECT_EQ(wincore::MainWindow(), 0);
}

// A picture of one framed cel, and a list that names it and the cel.
void WriteSet(const fixtures::TempDir& dir, const std::string& name) {
  std::vector<uint8_t> pixels(16 * 12, 0);
  for (int y = 2; y <= 9; ++y) {
    for (int x = 2; x <= 11; ++x) {
      const bool border = y == 2 || y == 9 || x == 2 || x == 11;
      pixels[y * 16 + x] = border ? 1 : 2;
    }
  }
  fixtures::WriteFile(dir.file(name + ".bmp"),
                      fixtures::MakeBmp8(16, 12, pixels, fixtures::DistinctColors(4)));
  fixtures::WriteFile(dir.file(name + ".cpn"),
                      "<" + name + ".bmp\n%" + name + ".kcf\n" + name + "-cel.cel\n");
}

TEST_F(QtProgram, DroppedListsAreCutInOrder) {
  WriteSettings("bCPNDropMake=1\nbDropMakeDlg=0\n");
  WriteSet(dir, "first");
  WriteSet(dir, "second");
  bool dropped = false;
  int waited = 0;
  QString title;
  const int code = Run([&](qtbackend::NativeWindow* native) {
    if (!dropped) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("first.cpn"))),
                    QUrl("https://example.com/third.cpn"),
                    QUrl::fromLocalFile(QString::fromStdString(dir.file("second.cpn")))});
      // As a file manager drops: the drag enters, then drops.
      QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(native, &enter);
      QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(native, &drop);
      dropped = true;
      return false;
    }
    // The batch runs inside one message; once it is done, nothing waits.
    if (wincore::HasWaitingMessages() && ++waited < 1000) return false;
    title = native->windowTitle();
    native->close();
    return true;
  });
  EXPECT_EQ(code, 0);
  for (const char* name : {"first", "second"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fixtures::ReadFile(dir.file(std::string(name) + "-cel.cel")).substr(0, 4), "KiSS");
    EXPECT_EQ(fixtures::ReadFile(dir.file(std::string(name) + ".kcf")).substr(0, 4), "KiSS");
  }
  // The second list's picture is the one left shown.
  EXPECT_TRUE(title.endsWith(QStringLiteral("second.bmp"))) << title.toStdString();
}

// The table of a new set builder's mistakes (support/mistakes.h), each set's
// list dropped on the window as a file manager drops it: the boxes' texts,
// where and why on their second lines, and the title it is left with.
TEST_F(QtProgram, MistakesAreToldWhereAndWhy) {
  for (const char* lang : {"ja_JP.UTF-8", "en_US.UTF-8"}) {
    SCOPED_TRACE(lang);
    fixtures::ScopedLocale locale(lang);
    const std::string set = dir.file("set");
    for (const fixtures::Mistake& m : fixtures::Mistakes(set)) {
      SCOPED_TRACE(m.name);
      std::filesystem::remove_all(set);
      std::filesystem::create_directory(set);
      fixtures::MakeMistake(m, set);
      WriteSettings("bCPNDropMake=1\nbDropMakeDlg=0\n");
      wincore::ResetAll();
      wincore::ResetInstances();
      std::vector<std::string> boxes;
      bool dropped = false;
      QString title;
      const int code = Run([&](qtbackend::NativeWindow* native) {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          if (box->isVisible()) {
            boxes.push_back(box->text().toStdString());
            box->buttons().first()->click();
          }
          return false;
        }
        if (!dropped) {
          dropped = true;
          QMimeData data;
          data.setUrls({QUrl::fromLocalFile(QString::fromStdString(set + "/set.cpn"))});
          QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
          QApplication::sendEvent(native, &enter);
          QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
          QApplication::sendEvent(native, &drop);
          return false;
        }
        if (wincore::HasWaitingMessages()) return false;
        title = native->windowTitle();
        native->close();
        return true;
      });
      EXPECT_EQ(code, 0);
      const fixtures::MistakeWords& words =
          std::string(lang) == "ja_JP.UTF-8" ? m.japanese : m.english;
      EXPECT_EQ(boxes, words.boxes);
      EXPECT_EQ(title.toStdString(), m.title);
    }
  }
}

}  // namespace
}  // namespace qttest
