// SPDX-License-Identifier: MIT
// The settings dialog SETTING_DIALOG: shows the seven settings, applies them
// in memory, saves them to the settings file, and finds a cel name list with
// the Open dialog. Also the main window's Settings command that runs it.
#include "settings/dialog.h"

#include "base/message_box.h"
#include "base/program.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/resources.h"
#include "resources/texts.h"
#include "settings/store.h"

namespace {

// Check box 103 + i shows flag i of SettingFlags, in their fixed order.
int FlagBoxId(int flag) {
  return IDC_FIRST_FLAG + flag;
}

// A flag holds whatever the file gave; every reader only tests it for
// non-zero, so the box shows it the same way.
BOOL InitDialog(HWND dialog, WPARAM) {
  for (int i = 0; i < 6; ++i)
    SendDlgItemMessage(dialog, FlagBoxId(i), BM_SETCHECK,
                       Settings.*SettingFlags[i].field != 0 ? 1 : 0, 0);
  SetDlgItemText(dialog, IDC_CEL_NAME_FILE, Settings.CelNameFile);
  return TRUE;
}

void CloseDialog(HWND dialog, WPARAM) {
  EndDialog(dialog, 0);
}

// The boxes are plain check boxes: clicking one only reports it.
void ToggleCheckBox(HWND dialog, WPARAM id) {
  LRESULT state = SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0);
  SendDlgItemMessage(dialog, id, BM_SETCHECK, state == 0 ? 1 : 0, 0);
}

// The chosen path goes straight into CelNameFile, so it stays in memory
// whichever button closes the dialog afterwards. A path the program cannot
// hold leaves CelNameFile as it was, with a box owned by the dialog.
void SearchCelNameFile(HWND dialog, WPARAM) {
  static const FilterPair filters[] = {{TEXT_FILTER_LISTS, "*.CPN"}, {TEXT_FILTER_ALL, "*.*"}};
  char filter[120];
  MakeFilterList(filters, 2, filter, sizeof filter);
  OPENFILENAME record = {};
  record.lStructSize = 72;
  record.hwndOwner = dialog;
  record.lpstrFilter = filter;
  record.nFilterIndex = 1;
  record.lpstrFile = Settings.CelNameFile;
  record.nMaxFile = sizeof Settings.CelNameFile;
  record.lpstrTitle = Text(TEXT_SETTINGS_SEARCH_TITLE);
  record.Flags = 0;
  if (GetOpenFileName(&record)) {
    SetDlgItemText(dialog, IDC_CEL_NAME_FILE, Settings.CelNameFile);
  } else {
    ShowOpenRefusal(dialog);
  }
}

void ApplyAndClose(HWND dialog, WPARAM) {
  ReadDialogControls(dialog);
  EndDialog(dialog, 0);
}

// A failed save is told, so that nobody takes the settings for saved; they
// stay applied in memory all the same.
void ApplySaveAndClose(HWND dialog, WPARAM) {
  ReadDialogControls(dialog);
  if (!WriteSettings()) {
    static char text[FullPathSize + 200];
    // The path, or why there is none: the user's settings folder is too deep.
    const char* where = SettingsPath[0] != '\0' ? SettingsPath : Text(TEXT_SETTINGS_NO_PATH);
    wsprintf(text, sizeof text, "%s\n%s", Text(TEXT_SETTINGS_NOT_SAVED), where);
    ShowMessage(dialog, text);
  }
  EndDialog(dialog, 0);
}

struct DialogCommand {
  WPARAM id;
  void (*action)(HWND dialog, WPARAM id);
};

const DialogCommand DialogCommands[] = {
    {IDCANCEL, CloseDialog},  // Escape, or Close on the system menu
    {IDC_FILE_SEARCH, SearchCelNameFile},
    {IDC_FIRST_FLAG + 0, ToggleCheckBox},
    {IDC_FIRST_FLAG + 1, ToggleCheckBox},
    {IDC_FIRST_FLAG + 2, ToggleCheckBox},
    {IDC_FIRST_FLAG + 3, ToggleCheckBox},
    {IDC_FIRST_FLAG + 4, ToggleCheckBox},
    {IDC_FIRST_FLAG + 5, ToggleCheckBox},
    {IDC_SET_CLOSE, ApplyAndClose},  // also Enter: the default button
    {IDC_CANCEL, CloseDialog},
    {IDC_SAVE_CLOSE, ApplySaveAndClose},
};

// Ids not in the table (the edit field's notifications, IDOK) do nothing.
BOOL Command(HWND dialog, WPARAM wParam) {
  for (const DialogCommand& command : DialogCommands) {
    if (command.id == wParam) {
      command.action(dialog, wParam);
      break;
    }
  }
  return FALSE;
}

struct DialogMessage {
  WORD message;
  BOOL (*handler)(HWND dialog, WPARAM wParam);
};

const DialogMessage DialogMessages[] = {
    {WM_INITDIALOG, InitDialog},  // TRUE: the focus goes to the edit field
    {WM_COMMAND, Command},
};

}  // namespace

// Every other message is left to the platform's default dialog handling.
BOOL SETTINGDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
  for (const DialogMessage& entry : DialogMessages)
    if (entry.message == message) return entry.handler(dialog, wParam);
  return FALSE;
}

void ReadDialogControls(HWND dialog) {
  for (int i = 0; i < 6; ++i)
    Settings.*SettingFlags[i].field =
        static_cast<SHORT>(SendDlgItemMessage(dialog, FlagBoxId(i), BM_GETCHECK, 0, 0));
  GetDlgItemText(dialog, IDC_CEL_NAME_FILE, Settings.CelNameFile, sizeof Settings.CelNameFile);
}

void SettingsCommand(HWND window) {
  RunModalDialog(AppInstance, window, "SETTING_DIALOG", SETTINGDLGPROC);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}
