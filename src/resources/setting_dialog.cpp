// SPDX-License-Identifier: MIT
// Dialog SETTING_DIALOG: positions and sizes in dialog units; the controls'
// order is also the tab order. One template for every language: its texts
// are the language's.
#include "resources/resources.h"
#include "resources/texts.h"

// Fills the dialog template of the current interface language on the first call and returns that
// same static record afterwards. The record points into a static control array kept for its own
// language, so the pointer and copies of the record stay usable for the rest of the run.
const DialogResource* SettingDialog() {
  static DialogControlResource allControls[LanguageCount][12];
  static DialogResource dialogs[LanguageCount];
  const int language = static_cast<int>(InterfaceLanguage());
  DialogResource& dialog = dialogs[language];
  if (dialog.name == nullptr) {
    DialogControlResource* controls = allControls[language];
    const DWORD check = 0x50010002;  // BS_CHECKBOX: the procedure toggles it
    // The style adds WS_BORDER and ES_AUTOHSCROLL to a visible child with a tab stop, so a path
    // longer than the field scrolls.
    controls[0] = {101, "EDIT", 0x50810080, "", 4, 21, 163, 14};
    controls[1] = {102, "BUTTON", 0x50010000, Text(TEXT_SETTINGS_SEARCH), 115, 4, 54, 14};
    controls[2] = {103, "BUTTON", check, Text(TEXT_SETTINGS_ERASE_FRAME), 7, 39, 42, 12};
    controls[3] = {104, "BUTTON", check, Text(TEXT_SETTINGS_WRITE_NAME), 7, 53, 82, 12};
    controls[4] = {105, "BUTTON", check, Text(TEXT_SETTINGS_ADD_EXTN), 7, 67, 101, 12};
    controls[5] = {106, "BUTTON", check, Text(TEXT_SETTINGS_OFFSET_USE), 7, 81, 89, 12};
    controls[6] = {107, "BUTTON", check, Text(TEXT_SETTINGS_DROP_MAKE), 7, 95, 117, 12};
    controls[7] = {108, "BUTTON", check, Text(TEXT_SETTINGS_DROP_DIALOG), 7, 109, 123, 12};
    controls[8] = {111, "BUTTON", 0x50010000, Text(TEXT_SETTINGS_SAVE), 133, 42, 35, 14};
    // The low bit is BS_DEFPUSHBUTTON, which this button alone has.
    controls[9] = {109, "BUTTON", 0x50010001, Text(TEXT_SETTINGS_SET), 133, 61, 36, 14};
    controls[10] = {110, "BUTTON", 0x50010000, Text(TEXT_SETTINGS_CANCEL), 133, 80, 36, 14};
    // The label lacks WS_TABSTOP, unlike the eleven controls before it.
    controls[11] = {-1, "STATIC", 0x50000001, Text(TEXT_SETTINGS_LABEL), 3, 9, 107, 9};
    dialog = {"SETTING_DIALOG", 0x10CC00C0, 12,       18, 174, 122, Text(TEXT_SETTINGS_CAPTION),
              "System",         14,         controls, 12};
  }
  return &dialog;
}
