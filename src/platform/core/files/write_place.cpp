// SPDX-License-Identifier: MIT
// Where a write lands: the file a "w+b" stream of a program path creates or
// replaces, every symbolic link followed, and whether that lies in the
// current folder. The kernel resolves ".." after each link it meets, so the
// place is asked of the file system, never worked out from the text.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/core/files/files_internal.h"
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

// A folder resolved as Resolved does, remembered for the run: a run creates
// files, never links or folders, so its folders resolve alike all through it.
std::string ResolvedFolder(const std::string& folder) {
  std::string resolved;
  if (files::RememberedResolution(folder, &resolved)) return resolved;
  resolved = Resolved(folder);
  files::RememberResolution(folder, resolved);
  return resolved;
}

// Where a write to `native` lands. A name its folder does not hold, or one
// that is no link, lands in its folder as resolved; a link is followed.
std::string Landing(const std::string& native, files::Presence presence) {
  const size_t slash = native.rfind('/');
  const std::string name = native.substr(slash + 1);
  if (slash == std::string::npos || name.empty() || name == "." || name == "..")
    return Resolved(native);
  if (presence != files::Presence::Absent) {
    const std::string target = files::WriteTarget(native);
    if (target != native) return target.empty() ? target : Resolved(target);
  }
  const std::string folder = ResolvedFolder(slash == 0 ? "/" : native.substr(0, slash));
  if (folder.empty()) return folder;
  return (folder == "/" ? "" : folder) + "/" + name;
}

}  // namespace

BOOL WritesOutsideCurrentFolder(const char* path) {
  std::string native;
  files::Presence presence = files::Presence::Unknown;
  if (!files::NativeFilePath(path, native, &presence)) return FALSE;
  const std::string landing = Landing(native, presence);
  const std::string folder = ResolvedFolder(files::CurrentFolder());
  if (landing.empty() || folder.empty()) return TRUE;
  if (folder == "/") return FALSE;
  // The folder itself counts as inside: a write to it fails as to any folder.
  const bool inside = landing.compare(0, folder.size(), folder) == 0 &&
                      (landing.size() == folder.size() || landing[folder.size()] == '/');
  return inside ? FALSE : TRUE;
}
