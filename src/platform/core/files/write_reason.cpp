// SPDX-License-Identifier: MIT
// Why a file could not be written, looked up after the fact: what stands at
// the name and what its folder allows now.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/core/files/files_internal.h"
#include "platform/kernel.h"

namespace {

// The errno of what stands in the way at `native`, or 0.
int NotWrittenCode(const std::string& native) {
  struct stat info;
  if (stat(native.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if ((info.st_mode & 0222) == 0) return EACCES;  // the layer refuses it whoever asks
    if (!S_ISREG(info.st_mode) && access(native.c_str(), W_OK) != 0) return errno;
  }
  const size_t slash = native.rfind('/');
  if (slash == std::string::npos) return 0;
  if (native.size() - slash - 1 > NAME_MAX) return ENAMETOOLONG;
  const std::string folder = slash == 0 ? "/" : native.substr(0, slash);
  if (stat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (access(folder.c_str(), W_OK | X_OK) != 0) return errno;
  struct statvfs room;
  if (statvfs(folder.c_str(), &room) == 0 && room.f_bavail == 0) return ENOSPC;
  return 0;
}

}  // namespace

std::string WhyNotWritable(const char* path) {
  std::string native;
  if (!files::NativeFilePath(path, native)) return "";
  const int code = NotWrittenCode(native);
  if (code == 0) return "";
  const char* words = strerrordesc_np(code);  // English whatever the locale
  return words != nullptr ? words : "";
}
