// SPDX-License-Identifier: MIT
// The settings dialog built from its template SETTING_DIALOG: the controls,
// their order, the default button, check boxes that leave their state to the
// dialog procedure, the keys, and a layout that fits the Japanese texts.
#include "settings/dialog.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "platform/qt/template_dialog.h"
#include "qt_fixture.h"
#include "resources/resources.h"
#include "settings/store.h"
#include "support/locale.h"

namespace qttest {
namespace {

using QtDialog = QtWindowTest;

std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

// A procedure that only records, and ends the dialog on one command:
// nothing but its own calls would change a box.
WPARAM EndOn = IDCANCEL;
BOOL RecordingProc(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND) {
    Commands().push_back(wParam);
    if (wParam == EndOn) EndDialog(dialog, 5);
  }
  return FALSE;
}

struct Expected {
  int id;
  const char* kind;  // widget class
  const char* text;
};
const Expected Template[12] = {
    {101, "QLineEdit", ""},
    {102, "QPushButton", "ファイル検索"},
    {103, "QCheckBox", "枠を消す"},
    {104, "QCheckBox", "Ｃｅｌの名前を書く"},
    {105, "QCheckBox", "Cel 名の拡張子も書く"},
    {106, "QCheckBox", "オフセット指定を使う"},
    {107, "QCheckBox", "CPN ドロップ時にセルを作る"},
    {108, "QCheckBox", "ドロップによるセル作成時確認"},
    {111, "QPushButton", "保存終了"},
    {109, "QPushButton", "設定終了"},
    {110, "QPushButton", "取り消し"},
    {-1, "QLabel", "Ｃｅｌの名前の指定ファイル"},
};

QString TextOf(QWidget* widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  return QString();
}

TEST_F(QtDialog, SettingsTemplateBecomesItsControls) {
  Commands().clear();
  int result = 0;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<qtbackend::TemplateDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("設定"));
    ASSERT_EQ(dialog->controlCount(), 12);
    QList<QWidget*> stops;
    for (int i = 0; i < 12; ++i) {
      SCOPED_TRACE(Template[i].id);
      QWidget* control = dialog->controlAt(i);
      EXPECT_EQ(dialog->control(Template[i].id), control);
      EXPECT_STREQ(control->metaObject()->className(), Template[i].kind);
      EXPECT_EQ(TextOf(control), QString::fromUtf8(Template[i].text));
      if (auto* button = qobject_cast<QPushButton*>(control)) {
        EXPECT_EQ(button->isDefault(), Template[i].id == 109);
      }
      if (control->focusPolicy() & Qt::TabFocus) stops << control;
    }
    EXPECT_EQ(dialog->defaultButtonId(), 109);
    auto* label = qobject_cast<QLabel*>(dialog->controlAt(11));
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    // Tab order is the template's order; the edit field has the focus.
    EXPECT_EQ(stops.size(), 11);
    QWidget* next = stops.first();
    for (int i = 1; i < stops.size(); ++i) {
      do next = next->nextInFocusChain();
      while (!(next->focusPolicy() & Qt::TabFocus));
      EXPECT_EQ(next, stops[i]) << i;
    }
    EXPECT_EQ(dialog->focusWidget(), dialog->controlAt(0));
    // Clicking a plain check box only reports it.
    for (int i = 2; i < 8; ++i) {
      auto* box = qobject_cast<QCheckBox*>(dialog->controlAt(i));
      QTest::mouseClick(box, Qt::LeftButton);
      EXPECT_FALSE(box->isChecked()) << i;
    }
    // Enter in the edit field means the default button, Enter on another
    // push button that button; Escape and the close button mean IDCANCEL,
    // and none of them ends the dialog by itself.
    QTest::keyClick(dialog->controlAt(0), Qt::Key_Return);
    QTest::keyClick(dialog->controlAt(9), Qt::Key_Space);
    dialog->controlAt(1)->setFocus();
    QTest::keyClick(dialog->controlAt(1), Qt::Key_Return);
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->controlAt(10), Qt::LeftButton);
  });
  EndOn = 110;
  result = DialogBox(1, "SETTING_DIALOG", window, RecordingProc);
  EndOn = IDCANCEL;
  EXPECT_EQ(result, 5);
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{103, 104, 105, 106, 107, 108, 109, 109, 102, IDCANCEL,
                                             IDCANCEL, 110}));
}

// The template's dialog units, converted with the font's base units, leave
// room for every text in the dialog's font, in either language: nothing
// overlaps or is cut.
TEST_F(QtDialog, SettingsLayoutFitsItsTexts) {
  QStringList japanese;
  for (const Expected& control : Template) japanese << QString::fromUtf8(control.text);
  const struct {
    const char* lang;
    QString caption;
    QStringList texts;  // in template order
  } cases[] = {
      {"ja_JP.UTF-8", "設定", japanese},
      {"en_US.UTF-8",
       "Settings",
       {"", "Browse...", "Erase the frames", "Write each cel's name", "Write the extension too",
        "Use the offset marks", "Make cels from dropped CPN files",
        "Ask before making dropped cels", "Save", "OK", "Cancel", "Cel name list (CPN file)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    RegisterResources(GetPictrimResources());
    QString caption;
    QStringList texts;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<qtbackend::TemplateDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      caption = dialog->windowTitle();
      const qtbackend::BaseUnits units = dialog->baseUnits();
      EXPECT_EQ(dialog->size(), qtbackend::DialogUnitsToPixels(units, 0, 0, 174, 122).size());
      const QRect inside = dialog->rect();
      // The last check box (y 109, 12 high) keeps its one unit to the bottom edge.
      EXPECT_EQ(inside.bottom() - dialog->control(108)->geometry().bottom(),
                qtbackend::DialogUnitsToPixels(units, 0, 121, 0, 1).height());
      for (int i = 0; i < dialog->controlCount(); ++i) {
        QWidget* control = dialog->controlAt(i);
        texts << TextOf(control);
        SCOPED_TRACE(TextOf(control).toStdString());
        EXPECT_TRUE(inside.contains(control->geometry()));
        for (int j = 0; j < i; ++j) {
          EXPECT_FALSE(control->geometry().intersects(dialog->controlAt(j)->geometry()))
              << TextOf(dialog->controlAt(j)).toStdString();
        }
        const QRect room = qtbackend::TextRoom(control);
        const QFontMetrics metrics(control->font());
        EXPECT_LE(metrics.horizontalAdvance(TextOf(control)), room.width());
        EXPECT_LE(metrics.height(), room.height());
      }
      dialog->reject();
    });
    DialogBox(1, "SETTING_DIALOG", window, RecordingProc);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(texts.join(" | ").toStdString(), c.texts.join(" | ").toStdString());
  }
}

// With the program's own procedure: the boxes show the flags, a click
// toggles through the procedure, typing reaches the model, Enter applies.
TEST_F(QtDialog, SettingsProcedureDrivesTheWidgets) {
  const SettingsRecord before = Settings;
  std::strcpy(Settings.CelNameFile, "C:\\SETS\\OLD.CPN");
  Settings.bEraseFrame = 1;
  Settings.bOffsetUse = 0;
  QString shownPath;
  QString typedAfter;
  bool erase = false, offset = true, afterOne = false, afterTwo = true;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<qtbackend::TemplateDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto box = [dialog](int id) { return qobject_cast<QCheckBox*>(dialog->control(id)); };
    auto* edit = qobject_cast<QLineEdit*>(dialog->control(101));
    shownPath = edit->text();
    erase = box(103)->isChecked();
    offset = box(106)->isChecked();
    QTest::mouseClick(box(106), Qt::LeftButton);
    afterOne = box(106)->isChecked();
    QTest::mouseClick(box(106), Qt::LeftButton);
    afterTwo = box(106)->isChecked();
    QTest::mouseClick(box(103), Qt::LeftButton);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("/sets/new.cpn"));
    // A character the program cannot hold (no CP932 for it) is not taken.
    QInputMethodEvent input;
    input.setCommitString(QString::fromUtf8("\xF0\x9F\x98\x80"));
    QApplication::sendEvent(edit, &input);
    typedAfter = edit->text();
    QTest::keyClick(edit, Qt::Key_Return);
  });
  DialogBox(1, "SETTING_DIALOG", window, SETTINGDLGPROC);
  EXPECT_EQ(shownPath, QStringLiteral("C:/SETS/OLD.CPN"));
  EXPECT_TRUE(erase);
  EXPECT_FALSE(offset);
  EXPECT_TRUE(afterOne);
  EXPECT_FALSE(afterTwo);
  EXPECT_EQ(typedAfter, QStringLiteral("/sets/new.cpn"));
  EXPECT_STREQ(Settings.CelNameFile, "\\sets\\new.cpn");
  EXPECT_EQ(Settings.bEraseFrame, 0);
  EXPECT_EQ(Settings.bOffsetUse, 0);
  Settings = before;
}

}  // namespace
}  // namespace qttest
