// SPDX-License-Identifier: MIT
// The current folder the layer keeps (the process's own is never changed),
// and how a program path finds its file: relative to that folder, with
// letter case matched as Windows would.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/case_fold.h"
#include "platform/core/files/files_internal.h"
#include "platform/core/text/text_internal.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/testing.h"

namespace files {

namespace {

std::string ProcessFolder() {
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return buffer;
}

// Lexically normal, absolute, without a trailing "/" (except the root).
std::string NormalFolder(const std::string& folder) {
  std::filesystem::path path(folder);
  if (path.is_relative()) path = std::filesystem::path(ProcessFolder()) / path;
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string& Current() {
  static std::string folder;
  if (folder.empty()) folder = NormalFolder(ProcessFolder());
  return folder;
}

// The entry of `folder` that matches `name` but for ASCII letter case; the
// first in byte order when there are several. Empty when none does.
std::string FindEntry(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (dirent* entry = readdir(dir)) {
    if (!EqualIgnoringAsciiCase(entry->d_name, name)) continue;
    if (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0) best = entry->d_name;
  }
  closedir(dir);
  return best;
}

// The path component by component, each as written when it exists, else as
// the folder spells it; `matched` false once one is found in neither way
// (the rest then stays as written); empty components are dropped. A path
// that exists as written needs one look at the whole of it.
std::string WalkPath(const std::string& absolute, bool* matched) {
  struct stat info;
  *matched = true;
  if (absolute.find("//") == std::string::npos && lstat(absolute.c_str(), &info) == 0)
    return absolute;
  std::string result;
  size_t start = 0;
  while (start <= absolute.size()) {
    size_t end = absolute.find('/', start);
    if (end == std::string::npos) end = absolute.size();
    std::string name = absolute.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    std::string candidate = result + "/" + name;
    if (*matched && lstat(candidate.c_str(), &info) != 0) {
      std::string found = FindEntry(result, name);
      if (found.empty()) {
        *matched = false;
      } else {
        candidate = result + "/" + found;
      }
    }
    result = candidate;
  }
  return result;
}

// A folder's path (no trailing "/", "" for the root) with its letter case
// matched, remembered during a run.
std::string MatchFolder(const std::string& folder, bool* matched) {
  std::string resolved;
  if (RememberedFolder(folder, &resolved, matched)) return resolved;
  resolved = folder.empty() ? "" : WalkPath(folder, matched);
  if (folder.empty()) *matched = true;
  RememberFolder(folder, resolved, *matched);
  return resolved;
}

}  // namespace

const std::string& CurrentFolder() {
  return Current();
}

std::string MatchLetterCase(const std::string& absolute, Presence* presence) {
  if (presence != nullptr) *presence = Presence::Unknown;
  const size_t slash = absolute.rfind('/');
  if (!FolderMemoryActive() || slash == std::string::npos || slash + 1 == absolute.size()) {
    bool matched;
    std::string result = WalkPath(absolute, &matched);
    if (result.empty()) return "/";
    if (absolute.back() == '/' && result.back() != '/') result += '/';
    return result;
  }
  // During a run: the folder as remembered, the name from the folder's index.
  bool matched;
  const std::string folder = MatchFolder(absolute.substr(0, slash), &matched);
  const std::string name = absolute.substr(slash + 1);
  std::string found;
  Presence known =
      matched ? LookUpEntry(folder, name, presence != nullptr, &found) : Presence::Unknown;
  if (presence != nullptr) *presence = known;
  if (known == Presence::Unknown) {
    // The folder is not remembered or cannot be listed: the walk finds it.
    std::string result = WalkPath(absolute, &matched);
    return result.empty() ? "/" : result;
  }
  return folder + "/" + (known == Presence::Present ? found : name);
}

bool NativeFilePath(const char* path, std::string& native, Presence* presence) {
  std::string absolute;
  if (presence != nullptr) *presence = Presence::Unknown;
  if (!AbsoluteNativePath(path, absolute) || absolute.empty()) return false;
  native = MatchLetterCase(absolute, presence);
  return true;
}

bool AbsoluteNativePath(const char* cp932, std::string& absolute) {
  std::string text = cp932 ? cp932 : "";
  ReplaceSingleByte(text, '\\', '/');
  if (!Cp932ToUtf8(text, absolute)) return false;
  if (!absolute.empty() && absolute[0] != '/') {
    const std::string& folder = CurrentFolder();
    std::string joined;  // had once, at its size
    joined.reserve(folder.size() + 1 + absolute.size());
    joined += folder;
    if (folder != "/") joined += '/';
    joined += absolute;
    absolute.swap(joined);
  }
  return true;
}

}  // namespace files

bool FitsFullPath(const char* cp932) {
  std::string absolute;
  return files::AbsoluteNativePath(cp932, absolute) &&
         absolute.size() < static_cast<size_t>(FullPathSize);
}

bool ProgramPathToNative(const char* cp932, std::string& native) {
  std::string absolute;
  if (!files::AbsoluteNativePath(cp932, absolute)) return false;
  native = absolute.empty() ? absolute : files::MatchLetterCase(absolute);
  return true;
}

int ChangeDrive(int) {
  return 0;
}

int ChangeDirectory(const char* path) {
  std::string native;
  if (!files::NativeFilePath(path, native)) return -1;
  struct stat info;
  if (stat(native.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return -1;
  files::Current() = files::NormalFolder(native);
  return 0;
}

int GetCurrentDirectory(char* buffer, int size) {
  std::string path;
  if (buffer == nullptr || size <= 0) return 0;
  if (!SystemPathToProgram(files::CurrentFolder(), path)) return 0;
  if (path.size() + 1 > static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<int>(path.size());
}

void ResetCurrentDirectory(const std::string& nativePath) {
  files::Current() = files::NormalFolder(nativePath.empty() ? files::ProcessFolder() : nativePath);
}

int MakeFolderFor(const char* path) {
  std::string native;
  if (!files::NativeFilePath(path, native)) return -1;
  size_t slash = native.rfind('/');
  if (slash == std::string::npos || slash == 0) return 0;
  std::error_code error;
  std::filesystem::create_directories(native.substr(0, slash), error);
  files::ForgetFolders();
  return error ? -1 : 0;
}
