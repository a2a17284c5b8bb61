// SPDX-License-Identifier: MIT
// The native main window: its menu bar, sizing, iconic state, closing,
// title, icon and drops, each through the core as the program sees them.
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <string>

#include "picture/display.h"
#include "platform/encoding.h"
#include "qt_fixture.h"
#include "resources/resources.h"
#include "support/fixtures.h"
#include "support/locale.h"

namespace qttest {
namespace {

using QtMainWindow = QtWindowTest;

TEST_F(QtMainWindow, MenuBarHoldsTheFourCommandsInOrder) {
  qtbackend::WrappingMenuBar* bar = native()->menuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->itemCount(), 4);
  const char* texts[4] = {"ファイル", "サイズ再調整", "Cel を作る", "各種設定"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar->itemId(i), i + 1);
    EXPECT_EQ(bar->itemText(i).toStdString(), texts[i]);
  }
}

// The menu speaks the interface's language, and however narrow the picture
// the window keeps the width of its widest item, so that no item is cut.
TEST_F(QtMainWindow, MenuSpeaksTheLanguageAndNoItemIsCut) {
  const struct {
    const char* lang;
    QStringList texts;
  } cases[] = {
      {"ja_JP.UTF-8", {"ファイル", "サイズ再調整", "Cel を作る", "各種設定"}},
      {"en_US.UTF-8", {"&File", "Fit &window", "&Make cels", "&Settings"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    RegisterResources(GetPictrimResources());
    const HWND made = CreateWindow("QtTest", "", 0x20CF0000, 10, 10, 400, 300, 0, 0, 1, nullptr);
    ASSERT_NE(made, 0);
    ShowWindow(made, SW_SHOWNORMAL);
    qtbackend::WrappingMenuBar* bar = qtbackend::FindNativeWindow(made)->menuBar();
    QStringList shown;
    int widest = 0;
    for (int i = 0; i < bar->itemCount(); ++i) {
      shown << bar->itemText(i);
      widest = std::max(widest, bar->itemRect(i).width());
    }
    EXPECT_EQ(shown, c.texts);
    for (int width : {60, 1}) {
      SCOPED_TRACE(width);
      SetWindowPos(made, 0, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER);
      RECT outer;
      GetWindowRect(made, &outer);
      EXPECT_EQ(outer.right - outer.left, widest + 2 * qtbackend::KnownFrameMargins().left());
      for (int i = 0; i < bar->itemCount(); ++i) {
        EXPECT_LE(bar->itemRect(i).right(), bar->width() - 1) << i;
        EXPECT_GE(bar->itemRect(i).left(), 0) << i;
      }
    }
    DestroyWindow(made);
  }
}

TEST_F(QtMainWindow, ClickingAnItemSendsItsCommand) {
  qtbackend::WrappingMenuBar* bar = native()->menuBar();
  for (int i = 0; i < bar->itemCount(); ++i) {
    SystemClick(bar, bar->itemRect(i).center());
  }
  Pump();
  std::vector<Received> commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(commands[i].wParam, i + 1);
}

// A press tracks the pointer along the bar: the item it is let go over is
// chosen, and none when it is let go off the bar.
TEST_F(QtMainWindow, PressedButtonTracksThePointerAlongTheBar) {
  qtbackend::WrappingMenuBar* bar = native()->menuBar();
  QWindow* handle = native()->windowHandle();
  auto at = [bar](QPoint point) { return bar->mapTo(bar->window(), point); };
  QTest::mousePress(handle, Qt::LeftButton, {}, at(bar->itemRect(0).center()));
  QTest::mouseMove(handle, at(bar->itemRect(1).center()));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, at(bar->itemRect(2).center()));
  QTest::mousePress(handle, Qt::LeftButton, {}, at(bar->itemRect(3).center()));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, at(QPoint(10, bar->height() + 20)));
  Pump();
  std::vector<Received> commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 3);
}

// The keyboard reaches the bar as in Windows 3.1: F10, or Alt pressed and
// let go alone, lights the first item; Left and Right move
// along the bar (round its ends), Enter chooses, Escape leaves.
TEST_F(QtMainWindow, KeyboardChoosesFromTheBar) {
  QWindow* handle = native()->windowHandle();
  const std::vector<Qt::Key> keys = {
      Qt::Key_F10, Qt::Key_Right,  Qt::Key_Right,  Qt::Key_Return,  // command 3
      Qt::Key_Alt, Qt::Key_Left,   Qt::Key_Return,                  // command 4
      Qt::Key_F10, Qt::Key_Escape, Qt::Key_Return,                  // none
  };
  for (Qt::Key key : keys) QTest::keyClick(handle, key);
  // A click on the client area leaves it too.
  QTest::keyClick(handle, Qt::Key_F10);
  SystemClick(native()->clientView(), QPoint(5, 5));
  QTest::keyClick(handle, Qt::Key_Return);
  // Alt held with another key is no way into the bar.
  QTest::keyPress(handle, Qt::Key_Alt);
  QTest::keyClick(handle, Qt::Key_X, Qt::AltModifier);
  QTest::keyRelease(handle, Qt::Key_Alt);
  QTest::keyClick(handle, Qt::Key_Return);
  Pump();
  std::vector<Received> commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wParam, 3);
  EXPECT_EQ(commands[1].wParam, 4);
}

// The client area is known as soon as SetWindowPos returns (the picture
// fitting reads pixels right after it), and a bar that wraps takes its
// extra rows from the client area.
TEST_F(QtMainWindow, SizingIsSynchronousAndTheMenuWraps) {
  qtbackend::WrappingMenuBar* bar = native()->menuBar();
  const int rowHeight = bar->rowHeight();
  struct Case {
    int width;
    bool wraps;
  };
  // All within the offscreen platform's screen of 800 x 800.
  for (const Case& c : {Case{700, false}, Case{260, true}, Case{130, true}}) {
    SCOPED_TRACE(c.width);
    SetWindowPos(window, 0, 0, 0, c.width, 400, SWP_NOZORDER);
    RECT outer, client;
    ASSERT_TRUE(GetWindowRect(window, &outer));
    ASSERT_TRUE(GetClientRect(window, &client));
    const int rows = bar->rowsForWidth(bar->width());
    EXPECT_EQ(rows > 1, c.wraps);
    EXPECT_EQ(backend::MenuBarRows(PictrimMenu(), outer.right - outer.left), rows);
    EXPECT_EQ(bar->height(), rows * rowHeight);
    EXPECT_EQ(client.right, native()->clientView()->width());
    EXPECT_EQ(client.bottom, native()->clientView()->height());
    EXPECT_EQ(native()->clientView()->y(), bar->height());
    // Items keep their order, left to right and row by row, and never overlap
    // or run past the bar when they fit in it.
    for (int i = 0; i < bar->itemCount(); ++i) {
      const QRect r = bar->itemRect(i);
      if (r.width() <= bar->width()) {
        EXPECT_LE(r.right(), bar->width() - 1) << i;
      }
      if (i > 0) {
        const QRect before = bar->itemRect(i - 1);
        EXPECT_FALSE(r.intersects(before)) << i;
        EXPECT_TRUE(r.top() > before.top() || r.left() >= before.right()) << i;
      }
    }
    // The corner pixel of the new client area can be read at once.
    HDC dc = GetDC(window);
    EXPECT_NE(GetPixel(dc, client.right - 1, client.bottom - 1), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, client.right, client.bottom - 1), CLR_INVALID);
    ReleaseDC(window, dc);
  }
}

// Fitting on the offscreen platform's small screen: a window that would
// pass its right or bottom edge is moved left and up just enough, and one
// larger than the screen is as large as it and shows the picture's top-left.
TEST_F(QtMainWindow, FittingKeepsTheWindowOnTheScreen) {
  const QRect area = native()->screen()->availableGeometry();
  const int right = area.width() - 200, bottom = area.height() - 100;
  const struct {
    const char* name;
    int x, y, width, height;  // the window's place before, the picture's size
    bool moves, whole;
  } cases[] = {
      {"fits where it is", 10, 10, 300, 200, false, true},
      {"past the right and bottom edges", right, bottom, 300, 200, true, true},
      {"larger than the screen", 160, 40, area.width() + 400, area.height() + 300, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindowPos(window, 0, area.left() + c.x, area.top() + c.y, 200, 200, SWP_NOZORDER);
    BYTE header[44] = {};
    SetHeaderSize(header, c.width, c.height);
    FitWindowToPicture(window, header, 0x20CF0000);
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const QRect frame = native()->frameGeometry();
    EXPECT_EQ(frame,
              QRect(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top));
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame.topLeft() != area.topLeft() + QPoint(c.x, c.y), c.moves);
    if (c.moves) {
      EXPECT_TRUE(frame.right() == area.right() || frame.left() == area.left());
      EXPECT_TRUE(frame.bottom() == area.bottom() || frame.top() == area.top());
    }
    EXPECT_EQ(client.right == c.width && client.bottom == c.height, c.whole);
    EXPECT_LE(client.right, c.width);
    if (!c.whole) {
      EXPECT_EQ(frame, area);
    }
  }
}

// However the window manager is asked (or lets a user drag), the window is
// never narrower than the menu's widest item.
TEST_F(QtMainWindow, UserCannotMakeTheWindowNarrowerThanTheMenu) {
  fixtures::ScopedLocale locale("en_US.UTF-8");
  RegisterResources(GetPictrimResources());
  const HWND made = CreateWindow("QtTest", "", 0x20CF0000, 10, 10, 400, 300, 0, 0, 1, nullptr);
  ShowWindow(made, SW_SHOWNORMAL);
  qtbackend::NativeWindow* shown = qtbackend::FindNativeWindow(made);
  qtbackend::WrappingMenuBar* bar = shown->menuBar();
  const int least = bar->minimumSizeHint().width() + 2 * qtbackend::KnownFrameMargins().left();
  auto itemsWhole = [bar] {
    for (int i = 0; i < bar->itemCount(); ++i)
      if (bar->itemRect(i).right() > bar->width() - 1) return false;
    return true;
  };
  // Asked of the native window, as a window manager's resizing is.
  shown->windowHandle()->resize(30, 300);
  Pump();
  RECT outer;
  GetWindowRect(made, &outer);
  EXPECT_EQ(outer.right - outer.left, least);
  EXPECT_TRUE(itemsWhole());
  // A window manager that gives it anyway is answered by widening it again.
  const QRect frame = shown->frameGeometry();
  wincore::WindowMovedByUser(made,
                             {frame.left(), frame.top(), frame.left() + 30, frame.bottom() + 1},
                             shown->clientPlace());
  GetWindowRect(made, &outer);
  EXPECT_EQ(outer.right - outer.left, least);
  EXPECT_EQ(shown->frameGeometry().width(), least);
  EXPECT_TRUE(itemsWhole());
  DestroyWindow(made);
}

// The English menu's mnemonics are underlined and Alt with one chooses its
// item, as does the letter alone while F10 lights the bar; the Japanese menu
// has none.
TEST_F(QtMainWindow, AltWithAMnemonicChoosesTheItem) {
  {
    fixtures::ScopedLocale locale("en_US.UTF-8");
    RegisterResources(GetPictrimResources());
    const HWND made = CreateWindow("QtTest", "", 0x20CF0000, 10, 10, 500, 300, 0, 0, 1, nullptr);
    ShowWindow(made, SW_SHOWNORMAL);
    qtbackend::NativeWindow* shown = qtbackend::FindNativeWindow(made);
    qtbackend::WrappingMenuBar* bar = shown->menuBar();
    // Measured without the "&".
    EXPECT_EQ(bar->itemRect(0).width(), bar->fontMetrics().horizontalAdvance("File") + 16);
    QWindow* handle = shown->windowHandle();
    QTest::keyClick(handle, Qt::Key_W, Qt::AltModifier);
    QTest::keyClick(handle, Qt::Key_M, Qt::AltModifier);
    QTest::keyClick(handle, Qt::Key_F10);
    QTest::keyClick(handle, Qt::Key_S);
    QTest::keyClick(handle, Qt::Key_Z, Qt::AltModifier);  // no item's
    Pump();
    DestroyWindow(made);
  }
  QTest::keyClick(native()->windowHandle(), Qt::Key_F, Qt::AltModifier);
  Pump();
  std::vector<WPARAM> commands;
  for (const Received& r : Messages(WM_COMMAND)) commands.push_back(r.wParam);
  EXPECT_EQ(commands, (std::vector<WPARAM>{2, 3, 4}));
}

TEST_F(QtMainWindow, MinimizingAndRestoringReachTheCore) {
  native()->showMinimized();
  EXPECT_TRUE(IsIconic(window));
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right * client.bottom, 0);
  native()->showNormal();
  EXPECT_FALSE(IsIconic(window));
  GetClientRect(window, &client);
  EXPECT_GT(client.right * client.bottom, 0);
  // And the program's own ShowWindow reaches the native window.
  ShowWindow(window, SW_SHOWMINIMIZED);
  EXPECT_TRUE(native()->isMinimized());
  OpenIcon(window);
  EXPECT_FALSE(native()->isMinimized());
}

TEST_F(QtMainWindow, CloseButtonAsksTheProgram) {
  native()->close();
  // Nothing closes before the program has its WM_CLOSE.
  ASSERT_TRUE(IsWindow(window));
  EXPECT_TRUE(native()->isVisible());
  Pump();
  EXPECT_EQ(Messages(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(native(), nullptr);
}

// Ctrl+Q closes the window as its close button does: the program decides.
TEST_F(QtMainWindow, CtrlQAsksTheProgramToClose) {
  QTest::keyClick(native()->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
  Pump();
  EXPECT_EQ(Messages(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(window));
}

// An empty title is shown blank: Qt would show its program name for it
// (a cancelled Open dialog leaves a run's last title empty).
TEST_F(QtMainWindow, TitleShowsFoldersWithSlashesAndBracketsAsTheyAreAndEmptyAsBlank) {
  SetWindowText(window, "C:\\DOLLS\\[*]a.BMP");
  EXPECT_EQ(native()->windowHandle()->title().toStdString(), "C:/DOLLS/[*]a.BMP");
  SetWindowText(window, "");
  const QString blank = native()->windowHandle()->title();
  EXPECT_FALSE(blank.isEmpty());
  EXPECT_TRUE(blank.trimmed().isEmpty()) << blank.toStdString();
}

TEST_F(QtMainWindow, WindowIconAndDesktopIconAreTheIconResource) {
  const QImage expected = qtbackend::IconImage(PictrimIcon);
  const QImage shown =
      native()->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, expected);
  // The desktop's icon must show the same image (scripts/icon-png.py makes it).
  const std::string png = std::string(PICTRIM_SOURCE_DIR) + "/data/pictrim.png";
  EXPECT_EQ(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32), expected)
      << "data/pictrim.png differs from the icon resource: run scripts/icon-png.py";
}

// What the program gets for a drop: the local files, in the drop's order.
std::vector<std::string> DroppedPaths() {
  std::vector<std::string> paths;
  for (const Received& r : Messages(WM_DROPFILES)) {
    const HDROP drop = r.wParam;
    const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char path[256];
      DragQueryFile(drop, i, path, sizeof path);
      std::string shown;
      Cp932ToUtf8(path, shown);
      paths.push_back(shown);
    }
    DragFinish(drop);
  }
  return paths;
}

// Sends a drag entering and a drop, as a file manager's drop arrives.
Qt::DropAction Drop(QWidget* target, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return Qt::IgnoreAction;
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  drop.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(target, &drop);
  Pump();
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

TEST_F(QtMainWindow, DropGivesTheLocalFilesInOrder) {
  DragAcceptFiles(window, TRUE);
  const Qt::DropAction action =
      Drop(native(), {QUrl::fromLocalFile("/sets/b.cpn"), QUrl("https://example.com/x.cpn"),
                      QUrl::fromLocalFile("/sets/a b.cpn"),
                      QUrl::fromLocalFile(QString::fromUtf8("/sets/人形.cpn"))});
  // A drop never moves the user's files.
  EXPECT_EQ(action, Qt::CopyAction);
  EXPECT_EQ(DroppedPaths(),
            (std::vector<std::string>{"\\sets\\b.cpn", "\\sets\\a b.cpn", "\\sets\\人形.cpn"}));
}

TEST_F(QtMainWindow, DropsThatGiveNoFileReachNothing) {
  DragAcceptFiles(window, TRUE);
  EXPECT_EQ(Drop(native(), {QUrl("https://example.com/x.cpn")}), Qt::IgnoreAction);
  DragAcceptFiles(window, FALSE);
  Drop(native(), {QUrl::fromLocalFile("/sets/a.cpn")});
  EXPECT_TRUE(Messages(WM_DROPFILES).empty());
}

}  // namespace
}  // namespace qttest
