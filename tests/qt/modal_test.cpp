// Message boxes and the Open dialog: real Qt windows in nested loops that
// keep the program's windows painted and its posted messages flowing.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstring>

#include "platform/encoding.h"
#include "platform/kernel.h"
#include "qt_fixture.h"
#include "support/fixtures.h"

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
