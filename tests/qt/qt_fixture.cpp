// SPDX-License-Identifier: MIT
// The Qt tests' shared window and helpers.
#include "qt_fixture.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "resources/resources.h"

namespace qttest {

namespace {

// The Qt tests observe the window through a log: this procedure appends each message it gets
// before acting on it, and Messages() filters that log afterwards. Input posted by a test shows up
// there only once Pump() has run Qt's events and then the core's queue. The log is one static
// vector shared by the whole process, so QtWindowTest::SetUp empties it for each test.
LRESULT TestProc(HWND window, WORD message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({message, wParam, lParam});
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

// Returns copies, so a result keeps its contents while later messages go on growing the log.
std::vector<Received> Messages(WORD message) {
  std::vector<Received> found;
  for (const Received& r : Log()) {
    if (r.message == message) found.push_back(r);
  }
  return found;
}

void Pump(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  // The body runs before the time is checked, so Pump(0) still makes one full pass. Qt goes first:
  // messages its events leave waiting are dispatched in the same pass.
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    wincore::DispatchWaitingMessages();
  } while (timer.elapsed() < milliseconds);
}

void SystemClick(QWidget* widget, QPoint at) {
  // The handle belongs to the top-level window and is null until that window has been created
  // natively, so show it first. `at` is in the widget's own coordinates and is mapped to the
  // window's.
  QWindow* window = widget->window()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
}

void WhenModal(std::function<void(QWidget* modal)> act) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    // Stopped before `act`, which may run Qt's events itself: a further tick would call it again
    // on the same modal widget.
    poll->stop();
    poll->deleteLater();
    act(modal);
    // Should a check have failed before the modal window was answered,
    // it goes away all the same, so that the call under test returns.
    QTimer::singleShot(3000, modal, [modal] {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    });
  });
  poll->start(5);
}

void QtWindowTest::SetUp() {
  wincore::ResetAll();
  // Cleared after the reset, so nothing logged up to then counts in the new test.
  Log().clear();
  // Registered before the class is set up, since its icon and menu are given by resource name.
  RegisterResources(GetPictrimResources());
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = TestProc;
  wc.hIcon = LoadIcon(1, "ICON_Pictrim");
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = "PictrimMENU";
  wc.lpszClassName = "QtTest";
  ASSERT_NE(RegisterClass(&wc), 0);
  window = CreateWindow("QtTest", "Test", 0x20CF0000, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, 1,
                        nullptr);
  ASSERT_NE(window, 0);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  ASSERT_NE(native(), nullptr);
}

void QtWindowTest::TearDown() {
  wincore::ResetAll();
  Pump();
}

}  // namespace qttest
