// SPDX-License-Identifier: MIT
// The task entry: what the layer checks and registers before the program
// starts, the values a starting task gets, and the tidying after it ends.
#include "platform/entry.h"

#include <cstdio>
#include <new>
#include <string>

#include "platform/core/files/files_internal.h"
#include "platform/core/gdi/font.h"
#include "platform/core/windows/window_core.h"
#include "platform/encoding.h"
#include "platform/language.h"

namespace {

// Instances handed out in this process; a later start sees the one before
// as its previous instance (its class stays registered).
HINSTANCE LastInstance = 0;

// Windows the program left behind go without telling it.
void ForgetLeftovers() {
  for (HWND handle : wincore::WindowHandles()) {
    backend::DestroyNativeWindow(handle);
    wincore::RemoveWindow(handle);
  }
  wincore::ResetMessages();
  wincore::ResetDrops();
  wincore::ResetDialogs();
}

}  // namespace

void wincore::ResetInstances() {
  LastInstance = 0;
}

int RunTask(const ResourceTable* resources, AppEntry entry, const char* commandLineUtf8,
            int showState) {
  std::string error;
  if (!CheckDefaultFont(&error)) {
    std::fprintf(stderr, "pictrim: %s\n", error.c_str());
    return 1;
  }
  std::string commandLine;
  if (!Utf8ToCp932(commandLineUtf8 ? commandLineUtf8 : "", commandLine)) {
    std::fprintf(stderr, "pictrim: the command line cannot be converted to CP932\n");
    return 1;
  }
  if (entry == nullptr) return 1;
  InterfaceLanguage();  // chosen now, before anything shows a text
  RegisterResources(resources);
  HINSTANCE previous = LastInstance;
  HINSTANCE instance = static_cast<HINSTANCE>(LastInstance == 0xFFFF ? 1 : LastInstance + 1);
  LastInstance = instance;
  tempfiles::InstallSignalCleanup();
  int exitCode = 1;
  // The layer's own allocations fail as Windows' do; this catches any other
  // that memory could not meet, so the program ends with a message.
  try {
    exitCode = entry(instance, previous, commandLine.c_str(), showState);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "pictrim: not enough memory\n");
  }
  ForgetLeftovers();
  return exitCode;
}
