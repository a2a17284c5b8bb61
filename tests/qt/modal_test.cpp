// SPDX-License-Identifier: MIT
// Message boxes and the Open dialog: real Qt windows in nested loops that
// keep the program's windows painted and its posted messages flowing.
#include <sys/stat.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <cstring>

#include "cutting/grid.h"
#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/png_pictures.h"
#include "platform/qt/qt_support.h"
#include "qt_fixture.h"
#include "support/fixtures.h"
#include "support/locale.h"
#include "support/png_file.h"

namespace qttest {
namespace {

using QtModal = QtWindowTest;

std::string Cp932(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp932(utf8, out));
  return out;
}

// A button's text without its keyboard mnemonic: "はい(&Y)" is "はい".
QString Plain(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  return text.remove(QLatin1Char('&'));
}

QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text) {
  for (QAbstractButton* button : box->buttons()) {
    if (Plain(button->text()) == text) return button;
  }
  return nullptr;
}

TEST_F(QtModal, BoxesShowTheirTextsAndGiveTheButtonPressed) {
  struct Case {
    bool owned;
    UINT type;
    QStringList buttons;  // as shown, Qt's Japanese texts
    QString press;
    int answer;
  };
  const Case cases[] = {
      {true, MB_OK, {"OK"}, "OK", IDOK},
      {true, MB_YESNO, {"はい", "いいえ"}, "はい", IDYES},
      {false, MB_YESNO, {"はい", "いいえ"}, "いいえ", IDNO},
      {false, MB_OK, {"OK"}, "OK", IDOK},
  };
  const std::string text = Cp932("表示されているファイルをセルにしますか？");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press.toStdString() + (c.owned ? " owned" : " unowned"));
    bool enabledMeanwhile = true, nativeEnabledMeanwhile = true;
    QStringList shown;
    QString caption, message;
    WhenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      enabledMeanwhile = IsWindowEnabled(window);
      nativeEnabledMeanwhile = native()->clientView()->isEnabled();
      caption = box->windowTitle();
      message = box->text();
      for (QAbstractButton* b : box->buttons()) shown << Plain(b->text());
      // The main window takes no command while any box is open.
      qtbackend::WrappingMenuBar* bar = native()->menuBar();
      SystemClick(bar, bar->itemRect(0).center());
      QAbstractButton* press = ButtonWithText(box, c.press);
      ASSERT_NE(press, nullptr);
      press->click();
    });
    const int answer = MessageBox(c.owned ? window : 0, text.c_str(), "Pictrim", c.type);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(caption, QStringLiteral("Pictrim"));
    EXPECT_EQ(message, QStringLiteral("表示されているファイルをセルにしますか？"));
    shown.sort();
    QStringList expected = c.buttons;
    expected.sort();
    EXPECT_EQ(shown, expected);
    // An owned box disables its owner; one without an owner does not.
    EXPECT_EQ(enabledMeanwhile, !c.owned);
    EXPECT_EQ(nativeEnabledMeanwhile, !c.owned);
    EXPECT_TRUE(IsWindowEnabled(window));
    Pump();
    EXPECT_TRUE(Messages(WM_COMMAND).empty());
  }
}

// Qt's own button texts speak the interface's language: Qt's Japanese
// texts are loaded for the Japanese interface only.
TEST_F(QtModal, BoxButtonsSpeakTheInterfaceLanguage) {
  const struct {
    const char* lang;
    QStringList buttons;
  } cases[] = {{"ja_JP.UTF-8", {"いいえ", "はい"}}, {"en_US.UTF-8", {"No", "Yes"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    QStringList shown;
    WhenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) shown << Plain(b->text());
      box->buttons().first()->click();
    });
    MessageBox(window, "x", "Pictrim", MB_YESNO);
    shown.sort();
    EXPECT_EQ(shown, c.buttons);
  }
}

// A box is never so narrow that its caption is shortened, however short
// its text.
TEST_F(QtModal, BoxesAreWideEnoughForTheirCaption) {
  int width = 0;
  WhenModal([&](QWidget* modal) {
    width = modal->width();
    qobject_cast<QMessageBox*>(modal)->buttons().first()->click();
  });
  MessageBox(window, "x", "Pictrim", MB_OK);
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  EXPECT_GT(width, QFontMetrics(font).horizontalAdvance(QStringLiteral("Pictrim")) + 60);
  EXPECT_GE(width, qtbackend::CaptionWidth(QStringLiteral("Pictrim")));
}

// The main window's boxes and those of no window (a run's) stand where they
// hide the least of the picture: beside the window, else below it; on a
// screen the window fills they stay on the screen.
TEST_F(QtModal, BoxesStandBesideThePicture) {
  const struct {
    const char* name;
    QRect window;  // on the offscreen platform's screen of 800 x 600
    bool free;     // the box can stand clear of the client area
  } cases[] = {
      {"room on the right", {0, 0, 300, 200}, true},
      {"room below only", {450, 0, 350, 200}, true},
      {"room on the left only", {400, 0, 400, 600}, true},
      {"the whole screen", {0, 0, 800, 600}, false},
  };
  const QRect screen = native()->screen()->availableGeometry();
  for (const auto& c : cases) {
    for (HWND owner : {window, HWND(0)}) {
      SCOPED_TRACE(std::string(c.name) + (owner ? ", owned" : ", unowned"));
      SetWindowPos(window, 0, c.window.x(), c.window.y(), c.window.width(), c.window.height(),
                   SWP_NOZORDER);
      const QRect client(native()->clientView()->mapToGlobal(QPoint(0, 0)),
                         native()->clientView()->size());
      QRect box;
      WhenModal([&](QWidget* modal) {
        box = modal->frameGeometry();
        qobject_cast<QMessageBox*>(modal)->buttons().first()->click();
      });
      MessageBox(owner, Cp932("確認したら「OK」ボタンを押して下さい").c_str(), "Pictrim", MB_OK);
      ASSERT_FALSE(box.isEmpty());
      EXPECT_TRUE(screen.contains(box));
      if (c.free) {
        EXPECT_FALSE(box.intersects(client)) << box.x() << "," << box.y();
      }
    }
  }
}

// A desktop whose button boxes put "No" before "Yes" (GNOME's order).
class NoBeforeYes : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DialogButtonLayout) return QDialogButtonBox::GnomeLayout;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// As in Windows 3.1, Enter answers with the first button (Yes, or OK)
// whatever order the desktop shows them in; Escape answers No (Qt's
// rule) or OK.
TEST_F(QtModal, EnterAndEscapeInBoxes) {
  const QString styleName = QApplication::style()->name();
  QApplication::setStyle(new NoBeforeYes);
  struct Case {
    UINT type;
    Qt::Key key;
    int answer;
  };
  for (const Case& c : {Case{MB_YESNO, Qt::Key_Return, IDYES}, Case{MB_YESNO, Qt::Key_Escape, IDNO},
                        Case{MB_OK, Qt::Key_Return, IDOK}, Case{MB_OK, Qt::Key_Escape, IDOK}}) {
    SCOPED_TRACE(c.key);
    WhenModal([&](QWidget* modal) {
      QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, c.key);
    });
    EXPECT_EQ(MessageBox(window, "x", "Pictrim", c.type), c.answer);
  }
  QApplication::setStyle(styleName);
}

// As in Windows 3.1, the window procedure runs again inside a box's loop:
// for painting, and for messages posted meanwhile.
TEST_F(QtModal, WindowsAreServedWhileABoxIsOpen) {
  const WORD posted = WM_USER + 7;
  size_t paintsBefore = 0, paintsMeanwhile = 0, postedMeanwhile = 0;
  WhenModal([&](QWidget* modal) {
    paintsBefore = Messages(WM_PAINT).size();
    PostMessage(window, posted, 0, 0);
    InvalidateRect(window, nullptr, TRUE);
    QTimer::singleShot(50, modal, [&, modal] {
      paintsMeanwhile = Messages(WM_PAINT).size() - paintsBefore;
      postedMeanwhile = Messages(posted).size();
      qobject_cast<QMessageBox*>(modal)->buttons().first()->click();
    });
  });
  MessageBox(window, "x", "Pictrim", MB_OK);
  EXPECT_EQ(paintsMeanwhile, 1u);
  EXPECT_EQ(postedMeanwhile, 1u);
}

// The Open dialog, waiting until its folder has been read (Qt reads it in
// the background) and the file list shows `count` entries.
bool WaitForFiles(QFileDialog* dialog, int count) {
  auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
  if (list == nullptr) return false;
  for (int i = 0; i < 400; ++i) {
    if (list->model()->rowCount(list->rootIndex()) == count) return true;
    QTest::qWait(10);
  }
  ADD_FAILURE() << "file list has " << list->model()->rowCount(list->rootIndex()) << " entries";
  return false;
}

QStringList ListedFiles(QFileDialog* dialog) {
  auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
    names << list->model()->index(row, 0, list->rootIndex()).data().toString();
  }
  names.sort();
  return names;
}

// Selects one file of the list, as a click on it does.
void ClickFile(QFileDialog* dialog, const QString& name) {
  auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
  for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
    const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
    if (index.data().toString() == name) {
      list->selectionModel()->select(
          index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      return;
    }
  }
  ADD_FAILURE() << "no " << name.toStdString() << " in the list";
}

constexpr char PictureFilter[] =
    "DIB & BMP(*.DIB *.BMP)\0*.DIB;*.BMP\0"
    "All Files(*.*)\0*.*\0";

TEST_F(QtModal, OpenDialogShowsItsFiltersAndMatchesPatternsInAnyCase) {
  fixtures::TempDir dir;
  for (const char* name : {"DOLL.BMP", "doll.bmp", "arm.Dib", "notes.txt", "SET"}) {
    fixtures::WriteFile(dir.file(name), "x");
  }
  std::string start;
  ASSERT_TRUE(SystemPathToProgram(dir.file("doll.bmp"), start));
  char file[81] = {};
  std::strcpy(file, start.c_str());
  const std::string title = Cp932("ファイルを指定して下さい");
  OPENFILENAME record{};
  record.lStructSize = 72;
  record.hwndOwner = window;
  record.lpstrFilter = PictureFilter;
  record.nFilterIndex = 1;
  record.lpstrFile = file;
  record.nMaxFile = sizeof file;
  record.lpstrTitle = title.c_str();
  record.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  QStringList filters, listed, listedAll;
  QString shownTitle, startFolder, startName;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    shownTitle = dialog->windowTitle();
    // It starts in the given name's folder, with that name.
    startFolder = dialog->directory().absolutePath();
    startName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i) filters << combo->itemText(i);
    if (WaitForFiles(dialog, 3)) listed = ListedFiles(dialog);
    // "*.*" lists every file, one without an extension too.
    dialog->selectNameFilter(dialog->nameFilters().value(1));
    if (WaitForFiles(dialog, 5)) listedAll = ListedFiles(dialog);
    // Clicked in the list, as a user would (what selectFile does depends on
    // where the focus is). A name with one spelling only: with DOLL.BMP and
    // doll.bmp both there, a case-blind lookup may settle on either.
    ClickFile(dialog, QStringLiteral("arm.Dib"));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  ASSERT_TRUE(GetOpenFileName(&record));
  EXPECT_EQ(shownTitle, QStringLiteral("ファイルを指定して下さい"));
  EXPECT_EQ(startFolder.toStdString(), dir.path());
  EXPECT_EQ(startName, QStringLiteral("doll.bmp"));
  EXPECT_EQ(filters, (QStringList{"DIB & BMP(*.DIB *.BMP)", "All Files(*.*)"}));
  EXPECT_EQ(listed, (QStringList{"DOLL.BMP", "arm.Dib", "doll.bmp"}));
  EXPECT_EQ(listedAll, (QStringList{"DOLL.BMP", "SET", "arm.Dib", "doll.bmp", "notes.txt"}));
  std::string chosen;
  ASSERT_TRUE(SystemPathToProgram(dir.file("arm.Dib"), chosen));
  EXPECT_EQ(std::string(file), chosen);
}

// In the C locale sizes, types and dates are longer than the texts Qt sizes
// the Open dialog's columns for ("1,023.44 KiB", "Windows BMP image",
// "20 Dec 2024 07:53:00"); every column is wide enough for what it shows, as
// an item view draws its text (tests/qt/main.cpp keeps the sizes an earlier
// dialog saved out of the way).
TEST_F(QtModal, OpenDialogColumnsShowTheirWholeTexts) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.file("doll.bmp"), std::string(1048000, 'x'));
  fixtures::WriteFile(dir.file("a.bmp"), "x");
  std::string start;
  ASSERT_TRUE(SystemPathToProgram(dir.file("doll.bmp"), start));
  char file[81] = {};
  std::strcpy(file, start.c_str());
  OPENFILENAME record{};
  record.lStructSize = 72;
  record.hwndOwner = window;
  record.lpstrFilter = PictureFilter;
  record.lpstrFile = file;
  record.nMaxFile = sizeof file;
  QStringList cut;
  int checked = 0;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->setViewMode(QFileDialog::Detail);
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    if (!WaitForFiles(dialog, 2)) return dialog->reject();
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const QModelIndex root = tree->rootIndex();
    // The columns widen once the folder has been read; give them a while.
    for (int tries = 0; tries < 200; ++tries) {
      cut.clear();
      checked = 0;
      for (int row = 0; row < tree->model()->rowCount(root); ++row) {
        for (int column = 1; column < tree->header()->count(); ++column) {
          const QString text = tree->model()->index(row, column, root).data().toString();
          const int needed = tree->fontMetrics().horizontalAdvance(text) + 2 * margin;
          if (needed > tree->header()->sectionSize(column)) cut << text;
          ++checked;
        }
      }
      if (cut.isEmpty()) break;
      QTest::qWait(10);
    }
    dialog->reject();
  });
  GetOpenFileName(&record);
  EXPECT_EQ(checked, 6);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
}

// Qt's own words in the Open dialog (a folder's kind, the column heads) speak
// the interface's language too; a file's size and date read as Japan writes
// them in Japanese, as the system's locale does in English.
TEST_F(QtModal, OpenDialogsOwnWordsSpeakTheInterfaceLanguage) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.file("doll.bmp"), "x");
  ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
  std::string start;
  ASSERT_TRUE(SystemPathToProgram(dir.file("doll.bmp"), start));
  const QDateTime modified = QFileInfo(QString::fromStdString(dir.file("doll.bmp"))).lastModified();
  const struct {
    const char* lang;
    QString folder;
    QStringList heads;
    QLocale dates;  // how the file's date reads
    QString size;
  } cases[] = {
      {"ja_JP.UTF-8",
       "フォルダ",
       {"名前", "サイズ", "タイプ", "更新日"},
       QLocale(QLocale::Japanese, QLocale::Japan),
       "1 バイト"},
      {"en_US.UTF-8",
       "Folder",
       {"Name", "Size", "Type", "Date Modified"},
       QLocale::system(),  // the tests' own, Japanese: the English interface follows it
       QLocale::system().formattedDataSize(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    char file[81] = {};
    std::strcpy(file, start.c_str());
    OPENFILENAME record{};
    record.lStructSize = 72;
    record.hwndOwner = window;
    record.lpstrFilter = PictureFilter;
    record.nFilterIndex = 2;  // all files
    record.lpstrFile = file;
    record.nMaxFile = sizeof file;
    QString folder, size, date;
    QStringList heads;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->setViewMode(QFileDialog::Detail);
      auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
      ASSERT_NE(tree, nullptr);
      if (!WaitForFiles(dialog, 2)) return dialog->reject();
      const QAbstractItemModel* model = tree->model();
      for (int column = 0; column < model->columnCount(tree->rootIndex()); ++column)
        heads << model->headerData(column, Qt::Horizontal).toString();
      for (int row = 0; row < model->rowCount(tree->rootIndex()); ++row) {
        auto cell = [&](int column) {
          return model->index(row, column, tree->rootIndex()).data().toString();
        };
        if (cell(0) == QStringLiteral("sub")) folder = cell(2);
        if (cell(0) == QStringLiteral("doll.bmp")) {
          size = cell(1);
          date = cell(3);
        }
      }
      dialog->reject();
    });
    GetOpenFileName(&record);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(heads, c.heads);
    EXPECT_EQ(size.toStdString(), c.size.toStdString());
    EXPECT_EQ(date.toStdString(), c.dates.toString(modified, QLocale::ShortFormat).toStdString());
  }
}

// The program's File command: its title and file types in the interface's
// language.
TEST_F(QtModal, FileCommandSpeaksTheInterfaceLanguage) {
  const struct {
    const char* lang;
    QString title;
    QStringList filters;
  } cases[] = {
      {"ja_JP.UTF-8",
       "ファイルを指定して下さい",
       {"DIB & BMP(*.DIB *.BMP)", "DIB(*.DIB)", "BMP(*.BMP)", "PNG(*.PNG)", "All Files(*.*)"}},
      {"en_US.UTF-8",
       "Open a picture",
       {"Pictures (*.DIB *.BMP)", "DIB pictures (*.DIB)", "BMP pictures (*.BMP)",
        "PNG pictures (*.PNG)", "All files (*.*)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    QString title;
    QStringList filters;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      title = dialog->windowTitle();
      auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      for (int i = 0; combo != nullptr && i < combo->count(); ++i) filters << combo->itemText(i);
      dialog->reject();
    });
    FileCommand(window);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(filters.join(" | ").toStdString(), c.filters.join(" | ").toStdString());
  }
}

// File opens a palette PNG, chosen under its own file type, as pictrim-cut
// reads it: the picture shown at its size, with its palette.
TEST_F(QtModal, FileCommandOpensAPalettePng) {
  SetPngPictures(1, MaxGridRows);  // as the program's start-up does
  fixtures::TempDir dir;
  std::vector<uint8_t> pixels(24 * 10, 1);
  pixels[0] = 2;
  fixtures::WriteFile(dir.file("doll.png"),
                      fixtures::MakePng(24, 10, pixels, fixtures::DistinctColors(3), {}));
  fixtures::WriteFile(dir.file("doll.bmp"), "x");
  std::string folder;
  ASSERT_TRUE(SystemPathToProgram(dir.path(), folder));
  ASSERT_EQ(ChangeDirectory(folder.c_str()), 0);
  QStringList listed;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(QString::fromStdString(dir.path()));
    dialog->selectNameFilter(dialog->nameFilters().value(3));
    // Qt filters the list in the background: wait for the PNG alone.
    for (int i = 0; i < 400 && listed != QStringList{"doll.png"}; ++i) {
      QTest::qWait(10);
      listed = ListedFiles(dialog);
    }
    ClickFile(dialog, QStringLiteral("doll.png"));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  FileCommand(window);
  EXPECT_EQ(listed, QStringList{"doll.png"});
  std::string chosen;
  ASSERT_TRUE(SystemPathToProgram(dir.file("doll.png"), chosen));
  EXPECT_STREQ(PictureFileName, chosen.c_str());
  EXPECT_NE(OffscreenPicture.memoryDC, 0);
  EXPECT_EQ(HeaderWidth(PictureHeader), 24);
  EXPECT_EQ(HeaderRows(PictureHeader), 10);
  EXPECT_EQ(ColorCount(PictureHeader), 3);
  ReleasePicture(&OffscreenPicture, &PicturePalette);
}

// The settings' file search asks the user to go to a folder and press
// Cancel: the folder gone to becomes current all the same.
TEST_F(QtModal, CancelledOpenDialogLeavesTheFolderGoneTo) {
  fixtures::TempDir dir;
  const std::string sub = dir.file("set");
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  std::string start;
  ASSERT_TRUE(SystemPathToProgram(dir.path(), start));
  ASSERT_EQ(ChangeDirectory(start.c_str()), 0);
  char file[81] = "";
  OPENFILENAME record{};
  record.lStructSize = 72;
  record.lpstrFilter = "CPN (*.CPN)\0*.CPN\0All Files(*.*)\0*.*\0";
  record.lpstrFile = file;
  record.nMaxFile = sizeof file;
  QString startFolder;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    startFolder = dialog->directory().absolutePath();
    dialog->setDirectory(QString::fromStdString(sub));
    dialog->reject();
  });
  EXPECT_FALSE(GetOpenFileName(&record));
  EXPECT_EQ(startFolder.toStdString(), dir.path());
  EXPECT_STREQ(file, "");
  char current[256];
  ASSERT_GT(GetCurrentDirectory(current, sizeof current), 0);
  std::string expected;
  ASSERT_TRUE(SystemPathToProgram(sub, expected));
  EXPECT_EQ(std::string(current), expected);
}

}  // namespace
}  // namespace qttest
