// SPDX-License-Identifier: MIT
// Modal user interfaces on the headless backend: a dialog template of our
// own driven by queued actions (check boxes, texts, Enter, Escape, Close,
// the default button), message boxes and their owner, the Open dialog's
// buffer, and dropped files.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/windows/backend.h"
#include "support/text_lines.h"
#include "window_support.h"

namespace {

using fixtures::PrintTo;
using headless::DialogAction;
using headless::DialogActionKind;
using windowtest::ID_AUTOCHECK;
using windowtest::ID_CHECK;
using windowtest::ID_DEFAULT;
using windowtest::ID_EDIT;
using windowtest::ID_PUSH;
using windowtest::WindowTest;

// What the test dialog's procedure saw.
struct DialogRecord {
  std::vector<int> commands;
  bool ownerEnabledInside = true;
  std::string textAtEnd;
};
DialogRecord Record;

// Opens with the plain check box set and "abc" in the edit field; the push
// buttons and IDCANCEL end it with 10, 11 and 12.
BOOL TestDialogProc(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SendDlgItemMessage(dialog, ID_CHECK, BM_SETCHECK, 1, 0);
    SetDlgItemText(dialog, ID_EDIT, "abc");
    Record.ownerEnabledInside = IsWindowEnabled(headless::MainWindowHandle()) != FALSE;
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  Record.commands.push_back(wParam);
  const struct {
    int id;
    int result;
  } ends[] = {{ID_PUSH, 10}, {ID_DEFAULT, 11}, {IDCANCEL, 12}};
  for (const auto& end : ends) {
    if (end.id == wParam) {
      char text[81];
      GetDlgItemText(dialog, ID_EDIT, text, sizeof text);
      Record.textAtEnd = text;
      EndDialog(dialog, end.result);
    }
  }
  return FALSE;
}

class Modal : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Record = DialogRecord();
    window = MakeWindow(DefWindowProc);
    ShowWindow(window, SW_SHOWNORMAL);
    events.clear();
  }
  HWND window = 0;
};

struct DialogCase {
  const char* name;
  std::vector<DialogAction> actions;
  int result;
  std::vector<int> commands;  // WM_COMMAND ids the procedure saw
  std::string text;           // the edit field when it ended
  int unanswered;
};

class Dialogs : public Modal, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(Dialogs, ActionsReachTheProcedureAsCommands) {
  const DialogCase& c = GetParam();
  for (const DialogAction& action : c.actions) headless::QueueDialogAction(action);
  EXPECT_EQ(DialogBox(1, "TESTDLG", window, TestDialogProc), c.result);
  EXPECT_EQ(Record.commands, c.commands);
  EXPECT_EQ(Record.textAtEnd, c.text);
  EXPECT_FALSE(Record.ownerEnabledInside);
  EXPECT_TRUE(IsWindowEnabled(window));
  EXPECT_EQ(headless::UnansweredCount(), c.unanswered);
  EXPECT_EQ(events.back(),
            "dialog \"Test\" checks=10 edit=\"abc\" -> ended " + std::to_string(c.result));
}

const DialogAction Enter{DialogActionKind::KeyEnter};
const DialogAction Escape{DialogActionKind::KeyEscape};
const DialogAction Close{DialogActionKind::Close};
DialogAction Click(int id) {
  return {DialogActionKind::Click, id};
}
DialogAction Type(int id, const char* text) {
  return {DialogActionKind::Type, id, text};
}

constexpr WORD EN_CHANGE_ID = ID_EDIT;  // typing sends the edit's id

INSTANTIATE_TEST_SUITE_P(
    Template, Dialogs,
    ::testing::Values(
        DialogCase{"Push", {Click(ID_PUSH)}, 10, {ID_PUSH}, "abc", 0},
        DialogCase{"EnterTakesTheDefaultButton", {Enter}, 11, {ID_DEFAULT}, "abc", 0},
        DialogCase{"Escape", {Escape}, 12, {IDCANCEL}, "abc", 0},
        DialogCase{"Close", {Close}, 12, {IDCANCEL}, "abc", 0},
        DialogCase{"TypedTextReplaces",
                   {Type(ID_EDIT, "x/y"), Enter},
                   11,
                   {EN_CHANGE_ID, ID_DEFAULT},
                   "x\\y",
                   0},
        DialogCase{"NoAnswerCloses", {}, 12, {IDCANCEL}, "abc", 1},
        DialogCase{"NoSuchButton", {Click(999)}, 12, {IDCANCEL}, "abc", 2},
        DialogCase{"TypingIntoAButton", {Type(ID_PUSH, "x"), Escape}, 12, {IDCANCEL}, "abc", 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Reads both boxes' states when the push button ends the dialog.
int CheckAtEnd = -1;
int AutoCheckAtEnd = -1;
BOOL CheckingDialogProc(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && wParam == ID_PUSH) {
    CheckAtEnd = static_cast<int>(SendDlgItemMessage(dialog, ID_CHECK, BM_GETCHECK, 0, 0));
    AutoCheckAtEnd = static_cast<int>(SendDlgItemMessage(dialog, ID_AUTOCHECK, BM_GETCHECK, 0, 0));
    EndDialog(dialog, 0);
  }
  return message == WM_INITDIALOG;
}

TEST_F(Modal, OnlyAutomaticCheckBoxesToggleThemselves) {
  for (int id : {ID_CHECK, ID_AUTOCHECK, ID_PUSH}) headless::QueueDialogAction(Click(id));
  EXPECT_EQ(DialogBox(1, "TESTDLG", window, CheckingDialogProc), 0);
  EXPECT_EQ(CheckAtEnd, 0);
  EXPECT_EQ(AutoCheckAtEnd, 1);
}

TEST_F(Modal, ItemTextsAreCutWithoutSplittingACharacter) {
  struct Case {
    const char* text;
    int size;
    const char* cut;
  };
  static const Case cases[] = {
      {"abcdef", 4, "abc"}, {"abc", 1, ""}, {"\x83\x74\x83\x40", 4, "\x83\x74"}, {"ab", 80, "ab"}};
  static const Case* current;
  static std::string got;
  static int length;
  for (const Case& c : cases) {
    current = &c;
    headless::QueueDialogAction(Close);
    DialogBox(1, "TESTDLG", window, [](HWND dialog, WORD message, WPARAM, LPARAM) -> BOOL {
      if (message == WM_INITDIALOG) {
        char buffer[81];
        SetDlgItemText(dialog, ID_EDIT, current->text);
        length = GetDlgItemText(dialog, ID_EDIT, buffer, current->size);
        got = buffer;
      }
      if (message == WM_COMMAND) EndDialog(dialog, 0);
      return FALSE;
    });
    EXPECT_EQ(got, c.cut) << c.text;
    EXPECT_EQ(length, static_cast<int>(got.size()));
  }
}

TEST_F(Modal, MissingTemplateGivesMinusOne) {
  EXPECT_EQ(DialogBox(1, "NO_SUCH_DIALOG", window, TestDialogProc), -1);
  EXPECT_TRUE(events.empty());
}

TEST_F(Modal, AnOwnedBoxDisablesItsOwnerAndAnUnownedOneDoesNot) {
  std::vector<bool> enabledDuringBox;
  headless::SetBoxHandler([&](HWND, const char*, const char*, UINT) {
    enabledDuringBox.push_back(IsWindowEnabled(window) != FALSE);
    return IDYES;
  });
  EXPECT_EQ(MessageBox(window, "Q\\A", "Cap", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBox(0, "Note", "Cap", MB_YESNO), IDYES);
  EXPECT_EQ(enabledDuringBox, (std::vector<bool>{false, true}));
  EXPECT_TRUE(IsWindowEnabled(window));
  EXPECT_EQ(events, (std::vector<std::string>{
                        "box owner=main buttons=yesno \"Cap\" \"Q/A\" -> yes",
                        "box owner=none buttons=yesno \"Cap\" \"Note\" -> yes",
                    }));
}

TEST_F(Modal, BoxAnswersThatAreMissingOrDoNotFitGiveCancel) {
  headless::QueueBoxAnswer(IDYES);
  EXPECT_EQ(MessageBox(window, "Done", "Pictrim", MB_OK), IDCANCEL);   // no Yes on an OK box
  EXPECT_EQ(MessageBox(window, "Again", "Pictrim", MB_OK), IDCANCEL);  // nothing queued
  headless::QueueBoxAnswer(IDNO);
  EXPECT_EQ(MessageBox(window, "Ask\nmore", "Pictrim", MB_YESNO), IDNO);
  EXPECT_EQ(headless::UnansweredCount(), 2);
  EXPECT_EQ(errors, (std::vector<std::string>{"answer yes does not fit box \"Done\"",
                                              "no answer queued for box \"Again\""}));
  EXPECT_EQ(events[1], "box owner=main buttons=ok \"Pictrim\" \"Again\" -> cancel");
  EXPECT_EQ(events[2], "box owner=main buttons=yesno \"Pictrim\" \"Ask\\nmore\" -> no");
}

class OpenDialog : public Modal {
 protected:
  // An Open dialog for `buffer` of `size` bytes, answered with `answer`.
  BOOL Run(const std::string& answer, char* buffer, DWORD size) {
    headless::QueueOpenAnswer(answer);
    OPENFILENAME record{};
    record.lStructSize = 72;
    record.hwndOwner = window;
    record.lpstrFilter = "CPN (*.CPN)\0*.CPN\0All Files(*.*)\0*.*\0";
    record.nFilterIndex = 1;
    record.lpstrFile = buffer;
    record.nMaxFile = size;
    record.lpstrTitle = "Pick";
    record.Flags = 0x0008;  // OFN_NOCHANGEDIR: keep the test's folder
    BOOL chosen = GetOpenFileName(&record);
    offset = record.nFileOffset;
    return chosen;
  }
  WORD offset = 0;
};

TEST_F(OpenDialog, TheChosenPathIsWrittenAsTheProgramHoldsIt) {
  char buffer[81] = "OLD.CPN";
  ASSERT_TRUE(Run("/tmp/sets/doll.cpn", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "\\tmp\\sets\\doll.cpn");
  EXPECT_EQ(offset, 10);
  EXPECT_EQ(events.back(), "open \"Pick\" -> \"/tmp/sets/doll.cpn\"");
}

TEST_F(OpenDialog, APathThatDoesNotFitOrACancelLeavesTheBufferAlone) {
  char buffer[12] = "OLD.CPN";
  EXPECT_FALSE(Run("/tmp/sets/doll.cpn", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "OLD.CPN");
  EXPECT_TRUE(Run("/tmp/ab.cpn", buffer, sizeof buffer));  // 11 bytes and the NUL fit
  EXPECT_FALSE(Run("", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "\\tmp\\ab.cpn");
  EXPECT_EQ(events.back(), "open \"Pick\" -> cancel");
}

TEST_F(Modal, DropsReachOnlyAWindowThatAcceptsThemWithTheirPathsInOrder) {
  EXPECT_FALSE(wincore::DropFiles(window, {"/a/one.cpn"}));
  DragAcceptFiles(window, TRUE);
  ASSERT_TRUE(wincore::DropFiles(window, {"/a/one.cpn", "/b/two.cpn"}));
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  ASSERT_EQ(msg.message, WM_DROPFILES);
  HDROP drop = msg.wParam;
  char path[81];
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFile(drop, 1, path, sizeof path), 10u);
  EXPECT_STREQ(path, "\\b\\two.cpn");
  EXPECT_EQ(DragQueryFile(drop, 0, path, 5), 4u);
  EXPECT_STREQ(path, "\\a\\o");
  EXPECT_EQ(DragQueryFile(drop, 2, path, sizeof path), 0u);
  DragFinish(drop);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0u);
}

}  // namespace
