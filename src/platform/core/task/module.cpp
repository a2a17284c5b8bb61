// SPDX-License-Identifier: MIT
// The executable's path, and where settings live when that path gives no
// place for them (a Linux executable seldom has an extension).
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/testing.h"

namespace {

std::string& ModulePathOverride() {
  static std::string path;
  return path;
}

std::string ExecutablePath() {
  if (!ModulePathOverride().empty()) return ModulePathOverride();
  std::string path(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
  path.resize(n);
  return path;
}

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string ConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.config";
}

// Copies `text` cut to size - 1 bytes; returns its full length.
int CopyOut(const std::string& text, char* buffer, int size) {
  if (buffer != nullptr && size > 0) lstrcpyn(buffer, text.c_str(), size);
  return static_cast<int>(text.size());
}

}  // namespace

void SetModulePathOverride(const std::string& nativePath) {
  ModulePathOverride() = nativePath;
}

int GetModuleFileName(HINSTANCE, char* buffer, int size) {
  std::string path;
  if (!SystemPathToProgram(ExecutablePath(), path)) path.clear();
  return CopyOut(path, buffer, size);
}

int GetUserSettingsPath(char* buffer, int size) {
  std::string folder = ConfigFolder();
  std::string path;
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  if (folder.empty() || !SystemPathToProgram(folder + "/pictrim/Pictrim.Ini", path)) return 0;
  if (path.size() + 1 > static_cast<size_t>(size)) return 0;
  return CopyOut(path, buffer, size);
}
