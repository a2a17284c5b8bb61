// SPDX-License-Identifier: MIT
// Menu PictrimMENU: a menu bar of four plain command items.
#include "resources/resources.h"
#include "resources/texts.h"

// Fills the menu record of the current interface language on the first call and returns that same
// static record on later calls; a `name` still null marks a language whose menu is not built yet.
const MenuResource* PictrimMenu() {
  static MenuItemResource items[LanguageCount][4];
  static MenuResource menus[LanguageCount];
  const int language = static_cast<int>(InterfaceLanguage());
  MenuResource& menu = menus[language];
  if (menu.name == nullptr) {
    MenuItemResource* item = items[language];
    item[0] = {1, Text(TEXT_MENU_FILE)};
    item[1] = {2, Text(TEXT_MENU_RESIZE)};
    item[2] = {3, Text(TEXT_MENU_MAKE_CELS)};
    item[3] = {4, Text(TEXT_MENU_SETTINGS)};
    menu = {"PictrimMENU", item, 4};
  }
  return &menu;
}
