// SPDX-License-Identifier: MIT
// The executable's path, and where settings live when that path gives no
// place for them (a Linux executable seldom has an extension).
#include <fcntl.h>
#include <linux/openat2.h>
#include <pwd.h>
#include <sys/auxv.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/testing.h"

namespace {

std::string& ModulePathOverride() {
  static std::string path;
  return path;
}

// True for an absolute path with no empty, "." or ".." component: the form
// the system gives a file's path in.
bool PlainAbsolutePath(const char* path) {
  if (path == nullptr || path[0] != '/') return false;
  for (const char* part = path + 1;;) {
    const char* end = std::strchr(part, '/');
    const size_t length = end != nullptr ? static_cast<size_t>(end - part) : std::strlen(part);
    if (length == 0 || (part[0] == '.' && (length == 1 || (length == 2 && part[1] == '.'))))
      return false;
    if (end == nullptr) return true;
    part = end + 1;
  }
}

// The path the program was started by, where it is the one /proc/self/exe
// would give: plain and absolute, and reached with no symbolic link on the
// way (a link's target is what runs). Empty otherwise. Reading
// /proc/self/exe costs the first look into /proc; this, one lookup.
std::string StartedPath() {
  const char* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (!PlainAbsolutePath(started) || std::strlen(started) >= 4096) return {};
  open_how how = {};
  how.flags = O_PATH | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS;
  const long fd = syscall(SYS_openat2, AT_FDCWD, started, &how, sizeof how);
  if (fd < 0) return {};  // a link on the way, gone, or no openat2: /proc says
  close(static_cast<int>(fd));
  return started;
}

std::string ExecutablePath() {
  if (!ModulePathOverride().empty()) return ModulePathOverride();
  if (std::string started = StartedPath(); !started.empty()) return started;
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
