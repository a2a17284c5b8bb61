// SPDX-License-Identifier: MIT
// The handle table: every live window by its handle, which every part of the
// window core looks windows up in.
#include <map>
#include <memory>

#include "platform/core/windows/window_core.h"

namespace wincore {
namespace {

std::map<HWND, std::unique_ptr<Window>> Windows;
HWND NextHandle = 1;

}  // namespace

Window* FindWindow(HWND handle) {
  auto it = Windows.find(handle);
  return it == Windows.end() ? nullptr : it->second.get();
}

Window* AddWindow() {
  for (int tries = 0; tries < 0xFFFF; tries++) {
    HWND handle = NextHandle;
    NextHandle = static_cast<HWND>(NextHandle == 0xFFFF ? 1 : NextHandle + 1);
    if (Windows.count(handle) != 0) continue;
    auto window = std::make_unique<Window>();
    window->handle = handle;
    Window* result = window.get();
    Windows[handle] = std::move(window);
    return result;
  }
  return nullptr;
}

void EraseWindow(HWND handle) {
  Windows.erase(handle);
}

std::vector<HWND> WindowHandles() {
  std::vector<HWND> handles;
  for (const auto& entry : Windows) handles.push_back(entry.first);
  return handles;
}

HWND MainWindow() {
  for (const auto& entry : Windows) {
    if (!entry.second->isDialog) return entry.first;
  }
  return 0;
}

void ResetHandles() {
  NextHandle = 1;
}

}  // namespace wincore
