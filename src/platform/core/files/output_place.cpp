// SPDX-License-Identifier: MIT
// Where an output lands, found once and held by descriptor: the folder that
// takes the file is opened (O_PATH) and the temporary file is made, renamed
// and removed relative to that descriptor, so a folder swapped for a link
// after the check cannot send the write elsewhere. A write confined to the
// current folder opens each folder beneath the current folder's descriptor:
// openat2 with RESOLVE_BENEATH where the kernel has it, else a walk of one
// component at a time that follows each link and refuses any step above the
// start. During a run each folder is opened once (folder_index.cpp).
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/files/files_internal.h"
#include "platform/kernel.h"
#include "platform/testing.h"

namespace files {

namespace {

constexpr int MostLinks = 40;  // as the kernel's own limit

}  // namespace

bool UseOpenat2 = true;  // cleared when the kernel lacks it, or by a test
int OutputErrno = 0;     // OutputError()

namespace {

// A refusal for the system's reason `error` (an errno value), noted.
int Cannot(int error) {
  OutputErrno = error;
  return OUTPUT_CANNOT;
}

// `text` split at its last "/": the folder part ("" for none) and the name.
void SplitLast(const std::string& text, std::string* folder, std::string* name) {
  const size_t slash = text.rfind('/');
  if (slash == std::string::npos) {
    folder->clear();
    *name = text;
  } else {
    *folder = slash == 0 ? "/" : text.substr(0, slash);
    *name = text.substr(slash + 1);
  }
}

std::string Join(const std::string& folder, const std::string& rest) {
  if (folder.empty()) return rest;
  if (rest.empty()) return folder;
  return folder + "/" + rest;
}

// The walk for kernels without openat2: each component opened beneath the
// one before it, without following; a link's text takes its place; ".."
// leaves the folder last entered, never the start.
int WalkBeneath(int root, const std::string& relative, int* fd) {
  std::deque<std::string> parts;
  auto push = [&parts](const std::string& path) {
    std::vector<std::string> split;
    size_t start = 0;
    while (start <= path.size()) {
      size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      split.push_back(path.substr(start, end - start));
      start = end + 1;
    }
    parts.insert(parts.begin(), split.begin(), split.end());
  };
  push(relative);
  std::vector<int> entered;
  auto leave = [&entered](int result) {
    for (int held : entered) close(held);
    return result;
  };
  int links = 0;
  while (!parts.empty()) {
    const std::string part = parts.front();
    parts.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (entered.empty()) return leave(OUTPUT_OUTSIDE);
      close(entered.back());
      entered.pop_back();
      continue;
    }
    const int at = entered.empty() ? root : entered.back();
    const int next = openat(at, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (next < 0) return leave(Cannot(errno));
    if (fstat(next, &info) != 0) {
      const int error = errno;
      close(next);
      return leave(Cannot(error));
    }
    if (S_ISLNK(info.st_mode)) {
      char target[PATH_MAX];
      const ssize_t n = readlinkat(next, "", target, sizeof target);
      close(next);
      if (n <= 0 || static_cast<size_t>(n) == sizeof target || ++links > MostLinks)
        return leave(Cannot(ELOOP));
      if (target[0] == '/') return leave(OUTPUT_OUTSIDE);  // as RESOLVE_BENEATH takes it
      push(std::string(target, static_cast<size_t>(n)));
      continue;
    }
    if (!S_ISDIR(info.st_mode)) {
      close(next);
      return leave(Cannot(ENOTDIR));
    }
    entered.push_back(next);
  }
  if (entered.empty()) {
    *fd = fcntl(root, F_DUPFD_CLOEXEC, 0);
    return *fd < 0 ? Cannot(errno) : OUTPUT_TAKEN;
  }
  *fd = entered.back();
  entered.pop_back();
  return leave(OUTPUT_TAKEN);
}

}  // namespace

int OpenBeneath(int root, const std::string& relative, int* fd) {
  if (UseOpenat2) {
    open_how how = {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const char* path = relative.empty() ? "." : relative.c_str();
    long opened;
    do {
      opened = syscall(SYS_openat2, root, path, &how, sizeof how);
    } while (opened < 0 && errno == EAGAIN);
    if (opened >= 0) {
      *fd = static_cast<int>(opened);
      return OUTPUT_TAKEN;
    }
    if (errno == ENAMETOOLONG) return WalkBeneath(root, relative, fd);  // one name at a time
    if (errno != ENOSYS && errno != EPERM && errno != E2BIG)
      return errno == EXDEV ? OUTPUT_OUTSIDE : Cannot(errno);
    UseOpenat2 = false;  // not this kernel's, or a filter forbids it
  }
  return WalkBeneath(root, relative, fd);
}

namespace {

int Duplicate(int fd) {
  return fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

// The descriptor of the folder confined writes are resolved beneath (the
// current folder, or the one the caller named); kept for the run.
int RootHandle(const std::string& root) {
  const std::string key = "root\n" + root;
  int kept = KeptFolder(key);
  if (kept >= 0) return Duplicate(kept);
  const int fd = open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) OutputErrno = errno;
  if (fd >= 0 && KeepFolder(key, fd)) return Duplicate(fd);
  return fd;
}

// The root's part of an absolute native path: false when the path does not
// begin with it (an absolute name elsewhere).
bool RelativeTo(const std::string& root, const std::string& native, std::string* relative) {
  if (root == "/") {
    *relative = native.substr(1);
    return true;
  }
  if (native == root) {
    relative->clear();
    return true;
  }
  if (native.compare(0, root.size(), root) != 0 || native[root.size()] != '/') return false;
  *relative = native.substr(root.size() + 1);
  return true;
}

// The folder at `folderPath` (native, absolute) opened O_PATH, once a run:
// beneath `root` when confined, else as the path leads. During a run the
// descriptor is the memory's, lent (`*lent`).
int OpenFolder(const std::string& folderPath, bool inside, const std::string& root, int* fd,
               bool* lent, std::string* relative) {
  *lent = false;
  if (inside && !RelativeTo(root, folderPath, relative)) return OUTPUT_OUTSIDE;
  // A confined folder is known by its root too; one allocation a look.
  std::string key;
  key.reserve(5 + root.size() + folderPath.size());
  if (inside) {
    key += "in\n";
    key += root;
    key += '\n';
  } else {
    key += "any\n";
  }
  key += folderPath;
  const int kept = LendFolder(key);
  if (kept >= 0) {
    *fd = kept;
    *lent = true;
    return OUTPUT_TAKEN;
  }
  int result = OUTPUT_CANNOT;
  if (inside) {
    const int start = RootHandle(root);
    if (start < 0) return OUTPUT_CANNOT;
    result = OpenBeneath(start, *relative, fd);
    close(start);
  } else {
    *fd = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    result = *fd < 0 ? Cannot(errno) : OUTPUT_TAKEN;
  }
  if (result != OUTPUT_TAKEN) return result;
  if (KeepFolder(key, *fd)) {
    *fd = LendFolder(key);
    *lent = true;
  }
  return OUTPUT_TAKEN;
}

// Follows the link at the place to the file it names, every link in turn.
// A link whose target is missing is replaced itself (the place is kept); one
// that leads out of the current folder is refused when confined.
int FollowLinks(bool inside, const std::string& root, std::string relative, OutputPlace* place) {
  int folder = Duplicate(place->folder);
  std::string name = place->name;
  for (int hops = 0;; ++hops) {
    char text[PATH_MAX];
    const ssize_t n = readlinkat(folder, name.c_str(), text, sizeof text);
    if (n <= 0 || static_cast<size_t>(n) == sizeof text || hops == MostLinks) {
      const int error = n < 0 ? errno : ELOOP;
      close(folder);
      return Cannot(error);
    }
    const std::string target(text, static_cast<size_t>(n));
    std::string targetFolder, targetName;
    SplitLast(target, &targetFolder, &targetName);
    if (targetName.empty() || targetName == "." || targetName == "..") {
      close(folder);
      return Cannot(EISDIR);  // a folder, which no write replaces
    }
    int next = -1;
    int opened = OUTPUT_CANNOT;
    if (inside) {
      if (target[0] == '/') {
        close(folder);
        return OUTPUT_OUTSIDE;  // as RESOLVE_BENEATH takes an absolute link
      }
      relative = Join(relative, targetFolder);
      const int start = RootHandle(root);
      if (start >= 0) {
        opened = OpenBeneath(start, relative, &next);
        close(start);
      }
    } else {
      const char* path = targetFolder.empty() ? "." : targetFolder.c_str();
      next = target[0] == '/' ? open(path, O_PATH | O_DIRECTORY | O_CLOEXEC)
                              : openat(folder, path, O_PATH | O_DIRECTORY | O_CLOEXEC);
      opened = next < 0 ? OUTPUT_CANNOT : OUTPUT_TAKEN;
    }
    close(folder);
    if (opened == OUTPUT_OUTSIDE) return OUTPUT_OUTSIDE;
    struct stat info;
    if (opened != OUTPUT_TAKEN || fstatat(next, targetName.c_str(), &info, AT_SYMLINK_NOFOLLOW)) {
      if (next >= 0) close(next);
      place->exists = false;  // dangling: the link itself is replaced
      return OUTPUT_TAKEN;
    }
    if (!S_ISLNK(info.st_mode)) {
      ReleaseFolder(place->folder, place->lent);
      place->lent = false;
      place->folder = next;
      place->name = targetName;
      place->info = info;
      return OUTPUT_TAKEN;
    }
    folder = next;
    name = targetName;
  }
}

}  // namespace

OutputPlace::~OutputPlace() {
  if (folder >= 0) ReleaseFolder(folder, lent);
}

int FindOutputPlace(const std::string& native, Presence presence, int rules, OutputPlace* place,
                    const std::string* confinedTo) {
  const bool inside = (rules & OUTPUT_INSIDE) != 0;
  const std::string& root = confinedTo != nullptr ? *confinedTo : CurrentFolder();
  OutputErrno = 0;
  if (native.empty() || native[0] != '/') return Cannot(ENOENT);
  if (native.back() == '/') return Cannot(EISDIR);
  place->native = native;
  std::string folderPath;
  SplitLast(native, &folderPath, &place->name);
  if (place->name == "." || place->name == "..") {
    // A folder, which no write replaces; one outside says so when confined.
    std::string relative;
    int fd = -1;
    bool lent = false;
    int found = OpenFolder(native, inside, root, &fd, &lent, &relative);
    if (found == OUTPUT_TAKEN) ReleaseFolder(fd, lent);
    return found == OUTPUT_OUTSIDE ? OUTPUT_OUTSIDE
                                   : Cannot(found == OUTPUT_TAKEN ? EISDIR : OutputErrno);
  }
  struct stat info;
  if ((rules & (OUTPUT_INSIDE | OUTPUT_REGULAR_ONLY)) == 0 && stat(native.c_str(), &info) == 0 &&
      !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    // The user's own path to a device or a pipe: written where it stands.
    if ((info.st_mode & 0222) == 0) return Cannot(EACCES);
    place->device = native;
    return OUTPUT_TAKEN;
  }
  std::string relative;
  const int opened = OpenFolder(folderPath, inside, root, &place->folder, &place->lent, &relative);
  if (opened != OUTPUT_TAKEN) return opened;
  place->exists = false;
  if (presence == Presence::Absent) return OUTPUT_TAKEN;  // the run's memory knows it is new
  if (fstatat(place->folder, place->name.c_str(), &place->info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? OUTPUT_TAKEN : Cannot(errno);
  place->exists = true;
  if (S_ISLNK(place->info.st_mode)) {
    const int followed = FollowLinks(inside, root, relative, place);
    if (followed != OUTPUT_TAKEN || !place->exists) return followed;
  }
  const mode_t mode = place->info.st_mode;
  if (S_ISDIR(mode)) return Cannot(EISDIR);
  if (!S_ISREG(mode)) return OUTPUT_CANNOT;  // the rules' own refusal: no reason of the system's
  if ((mode & 0222) == 0) return Cannot(EACCES);
  return OUTPUT_TAKEN;
}

}  // namespace files

void UseComponentWalk(bool on) {
  files::UseOpenat2 = !on;
}

int OutputError() {
  return files::OutputErrno;
}
