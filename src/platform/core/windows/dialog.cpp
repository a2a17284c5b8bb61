// SPDX-License-Identifier: MIT
// Modal dialogs from a registered template: the dialog model that the
// backend shows, its procedure's messages, check boxes and item texts, and
// the user's clicks, keys and typing.
#include <map>
#include <memory>

#include "platform/core/text/text_internal.h"
#include "platform/core/windows/window_core.h"
#include "platform/encoding.h"

namespace wincore {
namespace {

// Runs a modal dialog from creation to result, on the stack of DialogBox, which owns the model and
// registers a plain pointer to it by handle. Program calls such as SetDlgItemText and EndDialog
// find the model through that handle and tell the backend of changes. The backend reports clicks,
// Enter and typing through the Dialog... functions, which update the model first and then send
// WM_COMMAND to the procedure. The ended flag links the two sides: EndDialog sets it, the backend
// stops on it, and later input is dropped.
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_CHANGE = 0x0300;

// Entries don't own their models; each pointer is valid only while its DialogBox call runs.
std::map<HWND, DialogModel*> Dialogs;  // the models of running dialogs

bool IsButton(const DialogControl& control) {
  return control.className == "BUTTON";
}
// The low four bits of the style hold the button's kind as one number, so it is compared whole and
// not tested bit by bit.
DWORD ButtonKind(const DialogControl& control) {
  return control.style & 0x0F;
}
bool IsCheckBox(const DialogControl& control) {
  return IsButton(control) &&
         (ButtonKind(control) == BS_CHECKBOX || ButtonKind(control) == BS_AUTOCHECKBOX);
}

int ControlIndex(const DialogModel* dialog, int id) {
  if (id == -1) return -1;  // labels have no id of their own
  for (size_t i = 0; i < dialog->controls.size(); i++) {
    // With duplicate ids the first control in template order wins.
    if (dialog->controls[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

DialogControl* Control(HWND handle, int id, DialogModel** model = nullptr) {
  DialogModel* dialog = FindDialog(handle);
  if (model) *model = dialog;
  if (dialog == nullptr) return nullptr;
  int index = ControlIndex(dialog, id);
  return index < 0 ? nullptr : &dialog->controls[index];
}

void NotifyChanged(DialogModel* dialog, const DialogControl* control) {
  // The index comes from the pointer's distance to the array's start, so control must point into
  // this dialog's own controls, which are not added to or removed after MakeModel.
  backend::DialogControlChanged(dialog, static_cast<int>(control - dialog->controls.data()));
}

void SendCommand(DialogModel* dialog, int id, WORD notification) {
  // The notification goes in the high word and the low word stays 0: EN_CHANGE (0x0300) gives
  // 0x03000000, BN_CLICKED gives 0.
  LPARAM lParam = static_cast<LPARAM>(static_cast<DWORD>(notification) << 16);
  SendMessage(dialog->handle, WM_COMMAND, static_cast<WPARAM>(id), lParam);
}

std::unique_ptr<DialogModel> MakeModel(HWND handle, HWND owner, const DialogResource* resource) {
  auto dialog = std::make_unique<DialogModel>();
  dialog->handle = handle;
  dialog->owner = owner;
  dialog->resource = resource;
  dialog->ended = false;
  dialog->result = 0;
  for (int i = 0; i < resource->count; i++) {
    const DialogControlResource& source = resource->controls[i];
    // Null names and texts become empty strings, since std::string can't be built from null. Check
    // boxes start unchecked.
    dialog->controls.push_back({source.id, source.className ? source.className : "", source.style,
                                source.text ? source.text : "", 0, source.x, source.y, source.cx,
                                source.cy});
  }
  return dialog;
}

// The control that gets the focus first: the first with a tab stop.
WPARAM FirstTabStop(const DialogModel* dialog) {
  for (const DialogControl& control : dialog->controls) {
    if (control.style & WS_TABSTOP) return static_cast<WPARAM>(control.id);
  }
  return 0;
}

}  // namespace

DialogModel* FindDialog(HWND handle) {
  auto it = Dialogs.find(handle);
  return it == Dialogs.end() ? nullptr : it->second;
}

void ResetDialogs() {
  Dialogs.clear();
}

void DialogCommand(DialogModel* dialog, int id) {
  if (dialog == nullptr || dialog->ended) return;
  int index = ControlIndex(dialog, id);
  if (index >= 0) {
    DialogControl& control = dialog->controls[index];
    // Only the auto kind toggles by itself; a BS_CHECKBOX keeps its state until the program sends
    // BM_SETCHECK. The toggle precedes the command so that a procedure asking BM_GETCHECK reads
    // the new state.
    if (IsButton(control) && ButtonKind(control) == BS_AUTOCHECKBOX) {
      control.checked = control.checked ? 0 : 1;
      NotifyChanged(dialog, &control);
    }
  }
  // Sent even when no control has the id, so IDCANCEL from Escape reaches the procedure of a
  // dialog without a Cancel button.
  SendCommand(dialog, id, BN_CLICKED);
}

void DialogEnter(DialogModel* dialog) {
  if (dialog == nullptr || dialog->ended) return;
  int id = IDOK;
  for (const DialogControl& control : dialog->controls) {
    if (IsButton(control) && ButtonKind(control) == BS_DEFPUSHBUTTON) {
      id = control.id;
      break;
    }
  }
  SendCommand(dialog, id, BN_CLICKED);
}

bool DialogTyped(DialogModel* dialog, int id, const std::string& textUtf8) {
  if (dialog == nullptr || dialog->ended) return false;
  int index = ControlIndex(dialog, id);
  if (index < 0 || dialog->controls[index].className != "EDIT") return false;
  std::string text;
  // A failed conversion leaves the control's old text in place and sends nothing.
  if (!TypedText(textUtf8, text)) return false;
  // Stored before EN_CHANGE, so GetDlgItemText in the handler returns the new text.
  dialog->controls[index].text = text;
  SendCommand(dialog, id, EN_CHANGE);
  return true;
}

}  // namespace wincore

int DialogBox(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc) {
  const DialogResource* resource = wincore::FindDialogResource(templateName);
  if (resource == nullptr || proc == nullptr) return -1;
  // A stale owner handle counts as no owner, and the dialog still opens.
  if (owner != 0 && !IsWindow(owner)) owner = 0;
  wincore::Window* window = wincore::AddWindow();
  if (window == nullptr) return -1;
  window->isDialog = true;
  window->dialogProc = proc;
  window->owner = owner;
  window->title = resource->caption ? resource->caption : "";
  window->state.visible = true;
  window->state.enabled = true;
  window->state.style = resource->style;
  HWND handle = window->handle;
  std::unique_ptr<DialogModel> dialog = wincore::MakeModel(handle, owner, resource);
  // Must precede WM_INITDIALOG, whose handler may already set texts and checks through the handle.
  wincore::Dialogs[handle] = dialog.get();
  {
    // The owner is disabled for this block only, and enabled again before the dialog's window is
    // removed.
    wincore::ModalOwner disabled(owner);
    proc(handle, WM_INITDIALOG, wincore::FirstTabStop(dialog.get()), 0);
    // The procedure may call EndDialog during WM_INITDIALOG; the backend then never shows the
    // dialog.
    if (!dialog->ended) backend::RunDialog(dialog.get());
  }
  // A backend that returns without EndDialog having been called counts as a cancel.
  int result = dialog->ended ? dialog->result : IDCANCEL;
  wincore::Dialogs.erase(handle);
  wincore::RemoveWindow(handle);
  return result;
}

BOOL EndDialog(HWND handle, int result) {
  DialogModel* dialog = wincore::FindDialog(handle);
  if (dialog == nullptr) return FALSE;
  // Only marks the model: DialogBox frees it later, so the procedure can still read controls after
  // this call.
  dialog->ended = true;
  dialog->result = result;
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND handle, int id, WORD message, WPARAM wParam, LPARAM) {
  DialogModel* dialog = nullptr;
  DialogControl* control = wincore::Control(handle, id, &dialog);
  if (control == nullptr || !wincore::IsCheckBox(*control)) return 0;
  if (message == BM_GETCHECK) return control->checked;
  if (message == BM_SETCHECK) {
    control->checked = wParam == 0 ? 0 : 1;
    wincore::NotifyChanged(dialog, control);
  }
  return 0;
}

BOOL SetDlgItemText(HWND handle, int id, const char* text) {
  DialogModel* dialog = nullptr;
  DialogControl* control = wincore::Control(handle, id, &dialog);
  if (control == nullptr) return FALSE;
  control->text = text ? text : "";
  // Updates the backend only; unlike typing, it sends the procedure no EN_CHANGE.
  wincore::NotifyChanged(dialog, control);
  return TRUE;
}

// Never splits a double-byte character, so a cut text stays a valid name.
int GetDlgItemText(HWND handle, int id, char* buffer, int size) {
  DialogControl* control = wincore::Control(handle, id);
  if (control == nullptr) return CopyText(buffer, size, "");
  return CopyText(buffer, size, control->text.c_str());
}
