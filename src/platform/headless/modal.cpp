// SPDX-License-Identifier: MIT
// The headless backend's modal half (backend.h): message boxes, dialogs and
// the Open dialog take their answers from the queues, at once, and print
// what they showed and how they were answered.
//
// Implemented: MB_OK and MB_YESNO boxes answered from the queue, else by the
// box handler, else counted as unanswered and cancelled; an answer that fits
// no button of its box is reported and taken as cancel; dialogs run by the
// queued clicks, typing, Enter, Escape and close, and closed when the queue
// runs dry; the Open dialog's path or cancel. Not modelled: how a box or
// dialog looks and where it stands, focus and tab order, the Open dialog's
// folders and patterns (the queued path is taken as given), and the time
// a box stays open (an answer comes at once, so no message waits meanwhile).
#include "platform/headless/headless_state.h"

namespace {

const char* AnswerName(int answer) {
  switch (answer) {
    case IDOK:
      return "ok";
    case IDYES:
      return "yes";
    case IDNO:
      return "no";
    default:
      return "cancel";
  }
}

bool FitsButtons(int answer, UINT type) {
  if (answer == IDCANCEL) return true;  // closing the box
  return type == MB_YESNO ? answer == IDYES || answer == IDNO : answer == IDOK;
}

std::string OwnerName(HWND owner) {
  if (owner == 0) return "none";
  return owner == wincore::MainWindow() ? "main" : "dialog";
}

// The box's answer: queued, else the handler's, else an error and cancel.
int BoxAnswer(HWND owner, const char* text, const char* caption, UINT type) {
  headless::State& state = headless::TheState();
  if (!state.boxAnswers.empty()) {
    int answer = state.boxAnswers.front();
    state.boxAnswers.pop_front();
    return answer;
  }
  if (state.boxHandler) return state.boxHandler(owner, text, caption, type);
  headless::AnswerError("no answer queued for box " + headless::QuotedText(text));
  return IDCANCEL;
}

// "checks=DDDDDD edit="TEXT"": the check boxes and the first edit field.
std::string DialogContents(const DialogModel* dialog) {
  std::string checks;
  std::string edit;
  bool editSeen = false;
  for (const DialogControl& control : dialog->controls) {
    DWORD kind = control.style & 0x0F;
    if (control.className == "BUTTON" && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX)) {
      checks += control.checked ? '1' : '0';
    } else if (control.className == "EDIT" && !editSeen) {
      edit = control.text;
      editSeen = true;
    }
  }
  return "checks=" + checks + " edit=" + headless::QuotedText(edit.c_str());
}

bool HasControl(const DialogModel* dialog, int id, const char* className) {
  for (const DialogControl& control : dialog->controls) {
    if (control.id == id && control.id != -1 && control.className == className) return true;
  }
  return false;
}

// Carries out one queued action; false (after an error line) when it does
// not fit the dialog.
bool Perform(DialogModel* dialog, const headless::DialogAction& action) {
  using Kind = headless::DialogActionKind;
  switch (action.kind) {
    case Kind::Click:
      if (!HasControl(dialog, action.id, "BUTTON")) {
        headless::AnswerError("dialog has no button " + std::to_string(action.id));
        return false;
      }
      wincore::DialogCommand(dialog, action.id);
      return true;
    case Kind::Type:
      if (!wincore::DialogTyped(dialog, action.id, action.textUtf8)) {
        headless::AnswerError("cannot type into control " + std::to_string(action.id));
        return false;
      }
      return true;
    case Kind::KeyEnter:
      wincore::DialogEnter(dialog);
      return true;
    case Kind::KeyEscape:
    case Kind::Close:
      wincore::DialogCommand(dialog, IDCANCEL);
      return true;
  }
  return false;
}

}  // namespace

namespace backend {

int RunMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  int answer = BoxAnswer(owner, text, caption, type);
  if (!FitsButtons(answer, type)) {
    headless::AnswerError(std::string("answer ") + AnswerName(answer) + " does not fit box " +
                          headless::QuotedText(text));
    answer = IDCANCEL;
  }
  headless::Event("box owner=" + OwnerName(owner) +
                  (type == MB_YESNO ? " buttons=yesno " : " buttons=ok ") +
                  headless::QuotedText(caption) + " " + headless::QuotedText(text) + " -> " +
                  AnswerName(answer));
  return answer;
}

void RunDialog(DialogModel* dialog) {
  headless::State& state = headless::TheState();
  std::string opened = DialogContents(dialog);
  while (!dialog->ended) {
    if (state.dialogActions.empty()) {
      headless::AnswerError("no answer queued for dialog " +
                            headless::QuotedText(dialog->resource->caption));
      wincore::DialogCommand(dialog, IDCANCEL);
      if (!dialog->ended) EndDialog(dialog->handle, IDCANCEL);
      break;
    }
    headless::DialogAction action = state.dialogActions.front();
    state.dialogActions.pop_front();
    Perform(dialog, action);
  }
  headless::Event("dialog " + headless::QuotedText(dialog->resource->caption) + " " + opened +
                  " -> ended " + std::to_string(dialog->result));
}

void DialogControlChanged(DialogModel*, int) {}

bool RunOpenDialog(const OpenDialogRequest& request, std::string* nativePath) {
  headless::State& state = headless::TheState();
  std::string title = headless::QuotedText(request.title.c_str());
  if (state.openAnswers.empty()) {
    headless::AnswerError("no answer queued for open " + title);
    headless::Event("open " + title + " -> cancel");
    return false;
  }
  *nativePath = state.openAnswers.front();
  state.openAnswers.pop_front();
  if (nativePath->empty()) {
    headless::Event("open " + title + " -> cancel");
    return false;
  }
  headless::Event("open " + title + " -> " + headless::Quoted(*nativePath));
  return true;
}

}  // namespace backend
