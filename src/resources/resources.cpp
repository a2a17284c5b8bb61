// The resource table that start-up registers with the platform layer.
#include "resources/resources.h"

namespace {

const ResourceTable& BuildTable() {
  static MenuResource menus[1];
  static DialogResource dialogs[1];
  static ResourceTable table;
  menus[0] = *PictrimMenu();
  dialogs[0] = *SettingDialog();
  table = {menus, 1, dialogs, 1, &PictrimIcon, 1};
  return table;
}

}  // namespace

// Built at first use so that the texts are converted before they are needed.
const ResourceTable* GetPictrimResources() {
  static const ResourceTable& table = BuildTable();
  return &table;
}
