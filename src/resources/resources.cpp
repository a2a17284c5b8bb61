// SPDX-License-Identifier: MIT
// The resource table that start-up registers with the platform layer.
#include "resources/resources.h"

#include "platform/language.h"

namespace {

struct LanguageResources {
  MenuResource menus[1];
  DialogResource dialogs[1];
  ResourceTable table;
};

}  // namespace

// Built at first use for the interface's language, so that its texts are
// converted before they are needed.
const ResourceTable* GetPictrimResources() {
  static LanguageResources languages[LanguageCount];
  LanguageResources& built = languages[static_cast<int>(InterfaceLanguage())];
  if (built.table.menus == nullptr) {
    built.menus[0] = *PictrimMenu();
    built.dialogs[0] = *SettingDialog();
    built.table = {built.menus, 1, built.dialogs, 1, &PictrimIcon, 1};
  }
  return &built.table;
}
