// SPDX-License-Identifier: MIT
// The program's registered resources (menus, dialog templates, icons), found
// by name as the program's calls name them, and LoadIcon/LoadCursor.
#include <cstring>

#include "platform/core/windows/window_core.h"

namespace {

const ResourceTable* Resources = nullptr;

bool NameIs(const char* a, const char* b) {
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

}  // namespace

void RegisterResources(const ResourceTable* table) {
  Resources = table;
}

HICON LoadIcon(HINSTANCE, const char* name) {
  if (Resources == nullptr) return 0;
  for (int i = 0; i < Resources->iconCount; i++) {
    if (NameIs(Resources->icons[i].name, name)) return static_cast<HICON>(i + 1);
  }
  return 0;
}

// Only the arrow exists; every backend shows its own.
HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
  return instance == 0 && NameIs(name, IDC_ARROW) ? 1 : 0;
}

namespace wincore {

const MenuResource* FindMenuResource(const char* name) {
  if (Resources == nullptr || name == nullptr || name[0] == '\0') return nullptr;
  for (int i = 0; i < Resources->menuCount; i++) {
    if (NameIs(Resources->menus[i].name, name)) return &Resources->menus[i];
  }
  return nullptr;
}

const DialogResource* FindDialogResource(const char* name) {
  if (Resources == nullptr) return nullptr;
  for (int i = 0; i < Resources->dialogCount; i++) {
    if (NameIs(Resources->dialogs[i].name, name)) return &Resources->dialogs[i];
  }
  return nullptr;
}

const IconResource* FindIconResource(HICON icon) {
  if (Resources == nullptr || icon == 0 || icon > Resources->iconCount) return nullptr;
  return &Resources->icons[icon - 1];
}

}  // namespace wincore
