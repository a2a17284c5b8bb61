// Menu PictrimMENU: a menu bar of four plain command items.
#include "resources/resources.h"
#include "resources/texts.h"

const MenuResource* PictrimMenu() {
  static MenuItemResource items[4];
  static MenuResource menu;
  if (menu.name == nullptr) {
    items[0] = {1, JText(TEXT_MENU_FILE)};
    items[1] = {2, JText(TEXT_MENU_RESIZE)};
    items[2] = {3, JText(TEXT_MENU_MAKE_CELS)};
    items[3] = {4, JText(TEXT_MENU_SETTINGS)};
    menu = {"PictrimMENU", items, 4};
  }
  return &menu;
}
