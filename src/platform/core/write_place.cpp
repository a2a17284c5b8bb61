// SPDX-License-Identifier: MIT
// Where a write lands: the file a "w+b" stream of a program path creates or
// replaces, every symbolic link followed, and whether that lies in the
// current folder. The kernel resolves ".." after each link it meets, so the
// place is asked of the file system, never worked out from the text.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/core/files_internal.h"
#include "platform/kernel.h"

namespace files {

std::string WriteTarget(const std::string& native) {
  struct stat info;
  if (lstat(native.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return native;
  std::error_code error;
  std::string target = std::filesystem::weakly_canonical(native, error).string();
  return error ? std::string() : target;
}

}  // namespace files

namespace {

// The path with its existing part resolved (links, "." and ".."), the rest
// lexically normal; empty when it cannot be resolved.
std::string Resolved(const std::string& native) {
  std::error_code error;
  std::string resolved = std::filesystem::weakly_canonical(native, error).string();
  if (error) return {};
  while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

}  // namespace

BOOL WritesOutsideCurrentFolder(const char* path) {
  std::string native;
  if (!files::NativeFilePath(path, native)) return FALSE;
  const std::string target = files::WriteTarget(native);
  const std::string landing = target.empty() ? target : Resolved(target);
  const std::string folder = Resolved(files::CurrentFolder());
  if (landing.empty() || folder.empty()) return TRUE;
  if (folder == "/") return FALSE;
  // The folder itself counts as inside: a write to it fails as to any folder.
  const bool inside = landing.compare(0, folder.size(), folder) == 0 &&
                      (landing.size() == folder.size() || landing[folder.size()] == '/');
  return inside ? FALSE : TRUE;
}
