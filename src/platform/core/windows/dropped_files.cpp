// SPDX-License-Identifier: MIT
// Files dropped on a window: the drop handles of WM_DROPFILES and the
// program's paths they hold, in the order they were dropped.
#include <cstdio>
#include <map>

#include "platform/core/text/text_internal.h"
#include "platform/core/windows/window_core.h"
#include "platform/encoding.h"

namespace wincore {
namespace {

// Keeps the paths of each drop under a handle from the moment the backend reports it until the
// program releases it. DropFiles converts and stores the paths, then posts the handle in
// WM_DROPFILES; the program reads them with DragQueryFile and must call DragFinish, or the entry
// stays.
std::map<HDROP, std::vector<std::string>> Drops;  // CP932 paths
HDROP NextDrop = 1;

HDROP NewDrop(std::vector<std::string> paths) {
  // Handles run from 1 to 0xFFFF and wrap past 0, which means failure. This many tries visits each
  // handle once, so 0 is returned only when all are in use.
  for (int tries = 0; tries < 0xFFFF; tries++) {
    HDROP drop = NextDrop;
    NextDrop = static_cast<HDROP>(NextDrop == 0xFFFF ? 1 : NextDrop + 1);
    if (Drops.count(drop) == 0) {
      Drops[drop] = std::move(paths);
      return drop;
    }
  }
  return 0;
}

}  // namespace

bool DropFiles(HWND handle, const std::vector<std::string>& nativePaths) {
  Window* window = FindWindow(handle);
  if (window == nullptr || !window->acceptsDrops || !window->state.enabled) return false;
  std::vector<std::string> paths;
  for (const std::string& native : nativePaths) {
    std::string path;
    if (SystemPathToProgram(native, path)) {
      paths.push_back(path);
    } else {
      std::fprintf(stderr,
                   "pictrim: a dropped file was skipped, its name cannot be converted: %s\n",
                   native.c_str());
    }
  }
  if (paths.empty()) return false;
  HDROP drop = NewDrop(std::move(paths));
  if (drop == 0) return false;
  // If posting fails, no one will receive the handle to finish it, so the entry is removed here.
  if (!PostMessage(handle, WM_DROPFILES, drop, 0)) {
    Drops.erase(drop);
    return false;
  }
  return true;
}

void ResetDrops() {
  Drops.clear();
  NextDrop = 1;
}

}  // namespace wincore

void DragAcceptFiles(HWND handle, BOOL accept) {
  wincore::Window* window = wincore::FindWindow(handle);
  if (window != nullptr) window->acceptsDrops = accept != FALSE;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  auto it = wincore::Drops.find(drop);
  if (it == wincore::Drops.end()) return 0;
  const std::vector<std::string>& paths = it->second;
  // Minus one asks for the count, accepted in its 16-bit and 32-bit forms.
  if (index == 0xFFFF || index == 0xFFFFFFFFu) return static_cast<UINT>(paths.size());
  if (index >= paths.size()) return 0;
  // The length leaves out the NUL, so a caller needs a buffer one byte larger.
  if (buffer == nullptr) return static_cast<UINT>(paths[index].size());
  // Clamped because CopyText takes a signed size; a larger value could turn negative.
  int limit = size > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(size);
  return static_cast<UINT>(CopyText(buffer, limit, paths[index].c_str()));
}

void DragFinish(HDROP drop) {
  wincore::Drops.erase(drop);
}
