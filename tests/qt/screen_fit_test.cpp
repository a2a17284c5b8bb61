// SPDX-License-Identifier: MIT
// Every box and dialog fits the screen it opens on, its buttons on it: the
// Open dialog, the settings dialog, and a box with a long path on its
// second line. CTest runs these on the offscreen platform's screen and again
// on a 1280 x 800 screen at 200 % (qt/screen-200.json: 640 x 400 to Qt).
#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <cstring>
#include <string>

#include "platform/qt/template_dialog.h"
#include "platform/user.h"
#include "qt_fixture.h"
#include "resources/resources.h"
#include "support/fixtures.h"

namespace qttest {
namespace {

using QtScreenFit = QtWindowTest;

BOOL EndingProc(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dialog, 0);
  return message == WM_INITDIALOG;
}

// The modal widget's frame and every visible push button lie on its screen.
void ExpectOnTheScreen(QWidget* modal) {
  const QRect screen = modal->screen()->availableGeometry();
  const QRect frame = modal->frameGeometry();
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width()
                                      << "x" << frame.height() << " on " << screen.width() << "x"
                                      << screen.height();
  for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_TRUE(screen.contains(place)) << button->text().toStdString();
  }
}

TEST_F(QtScreenFit, OpenDialog) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.file("doll.bmp"), "x");
  char file[FullPathSize] = {};
  OPENFILENAME record{};
  record.lStructSize = 72;
  record.hwndOwner = window;
  record.lpstrFilter = "Pictures (*.BMP)\0*.BMP\0All files (*.*)\0*.*\0";
  record.nFilterIndex = 1;
  record.lpstrFile = file;
  record.nMaxFile = sizeof file;
  bool seen = false;
  WhenModal([&](QWidget* modal) {
    seen = qobject_cast<QFileDialog*>(modal) != nullptr;
    ExpectOnTheScreen(modal);
    qobject_cast<QDialog*>(modal)->reject();
  });
  GetOpenFileName(&record);
  EXPECT_TRUE(seen);
}

TEST_F(QtScreenFit, SettingsDialog) {
  bool seen = false;
  WhenModal([&](QWidget* modal) {
    seen = qobject_cast<qtbackend::TemplateDialog*>(modal) != nullptr;
    ExpectOnTheScreen(modal);
    modal->close();
  });
  DialogBox(1, "SETTING_DIALOG", window, EndingProc);
  EXPECT_TRUE(seen);
}

// A path of 600 bytes (a set deep in a user's folders) on the second line.
TEST_F(QtScreenFit, BoxWithALongPath) {
  std::string path;
  while (path.size() < 600) path += "\\a-folder-of-the-users-own";
  const std::string text = std::string("The cel is too small\n") + path + "\\doll.cpn";
  bool seen = false;
  WhenModal([&](QWidget* modal) {
    seen = qobject_cast<QMessageBox*>(modal) != nullptr;
    ExpectOnTheScreen(modal);
    qobject_cast<QMessageBox*>(modal)->buttons().first()->click();
  });
  MessageBox(window, text.c_str(), "Pictrim", MB_OK);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace qttest
