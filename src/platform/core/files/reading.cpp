// SPDX-License-Identifier: MIT
// Reading beneath a held folder (platform/reading.h): names resolved as the
// writes resolve theirs (OpenBeneath: openat2 RESOLVE_BENEATH, else a walk
// of one component at a time), each file opened once with O_NONBLOCK and
// judged by fstat on that descriptor, never reopened by path.
#include "platform/reading.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>

#include "platform/core/files/files_internal.h"
#include "platform/kernel.h"

namespace {

constexpr int MostLinks = 40;  // as the kernel's own limit
constexpr int FileFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

void SplitLast(const std::string& text, std::string* folder, std::string* name) {
  const size_t slash = text.rfind('/');
  if (slash == std::string::npos) {
    folder->clear();
    *name = text;
  } else {
    *folder = text.substr(0, slash);
    *name = text.substr(slash + 1);
  }
}

int FromOutput(int refusal) {
  return refusal == OUTPUT_OUTSIDE ? READ_OUTSIDE : READ_MISSING;
}

int FromErrno(int error) {
  switch (error) {
    case EXDEV:
      return READ_OUTSIDE;
    case ENOENT:
    case ENOTDIR:
      return READ_MISSING;
    default:
      return READ_FAILED;
  }
}

// The walk for kernels without openat2, and for paths too long for the
// kernel whole: the folder part walked beneath `root`, then the last name
// opened without following; a link there has its text walked in turn.
int WalkToFile(int root, std::string relative, int* fd, int* error) {
  for (int hops = 0;; ++hops) {
    std::string folderPart, name;
    SplitLast(relative, &folderPart, &name);
    if (name.empty() || name == "." || name == "..") return READ_NOT_REGULAR;
    int folder = -1;
    const int opened = files::OpenBeneath(root, folderPart, &folder);
    if (opened != OUTPUT_TAKEN) return FromOutput(opened);
    *fd = openat(folder, name.c_str(), FileFlags | O_NOFOLLOW);
    if (*fd >= 0) {
      close(folder);
      return READ_TAKEN;
    }
    *error = errno;
    if (*error != ELOOP || hops == MostLinks) {
      close(folder);
      return FromErrno(*error);
    }
    char target[PATH_MAX];
    const ssize_t n = readlinkat(folder, name.c_str(), target, sizeof target);
    close(folder);
    if (n <= 0 || static_cast<size_t>(n) == sizeof target) return READ_FAILED;
    if (target[0] == '/') return READ_OUTSIDE;  // as RESOLVE_BENEATH takes it
    const std::string text(target, static_cast<size_t>(n));
    relative = folderPart.empty() ? text : folderPart + "/" + text;
  }
}

int OpenFile(int root, const std::string& relative, int* fd, int* error) {
  if (files::UseOpenat2) {
    open_how how = {};
    how.flags = FileFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long opened;
    do {
      opened = syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
    } while (opened < 0 && errno == EAGAIN);
    if (opened >= 0) {
      *fd = static_cast<int>(opened);
      return READ_TAKEN;
    }
    *error = errno;
    if (*error == ENOSYS || *error == EPERM || *error == E2BIG)
      files::UseOpenat2 = false;  // not this kernel's, or a filter forbids it
    else if (*error != ENAMETOOLONG)
      return FromErrno(*error);
  }
  return WalkToFile(root, relative, fd, error);
}

}  // namespace

int OpenReadFolder(const std::string& native, int* error) {
  const char* path = native.empty() ? "." : native.c_str();
  int fd = open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == ENAMETOOLONG) {
    // The user's own path, deeper than the kernel takes whole: opened a
    // part of fewer than PATH_MAX bytes at a time, links followed.
    fd = open(native[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    size_t start = native[0] == '/' ? 1 : 0;
    while (fd >= 0 && start < native.size()) {
      size_t end = std::min(native.size(), start + PATH_MAX - 1);
      if (end < native.size()) end = native.rfind('/', end);
      if (end == std::string::npos || end <= start) {
        close(fd);
        errno = ENAMETOOLONG;
        return -1;
      }
      const int next =
          openat(fd, native.substr(start, end - start).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      const int saved = errno;
      close(fd);
      errno = saved;
      fd = next;
      start = end + 1;
    }
  }
  if (fd < 0) *error = errno;
  return fd;
}

void CloseReadFolder(int folder) {
  if (folder >= 0) close(folder);
}

int ListBeneath(int folder, const std::string& relative, std::vector<std::string>* names,
                int* error) {
  names->clear();
  int path = -1;
  const int opened = files::OpenBeneath(folder, relative, &path);
  if (opened != OUTPUT_TAKEN) return FromOutput(opened);
  const int fd = openat(path, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  close(path);
  if (fd < 0) {
    *error = errno;
    return FromErrno(*error);
  }
  DIR* entries = fdopendir(fd);
  if (entries == nullptr) {
    *error = errno;
    close(fd);
    return READ_FAILED;
  }
  try {
    while (const dirent* entry = readdir(entries)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names->push_back(name);
    }
  } catch (const std::bad_alloc&) {
    closedir(entries);
    names->clear();
    return READ_NO_MEMORY;
  }
  closedir(entries);
  return READ_TAKEN;
}

int OpenBeneathFile(int folder, const std::string& relative, BeneathFile* file, int* error) {
  *file = BeneathFile();
  if (relative.empty() || relative[0] == '/') return READ_OUTSIDE;
  int fd = -1;
  const int opened = OpenFile(folder, relative, &fd, error);
  if (opened != READ_TAKEN) return opened;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    *error = errno;
    close(fd);
    return READ_FAILED;
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    return READ_NOT_REGULAR;
  }
  file->fd = fd;
  file->identity = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  file->size = static_cast<uint64_t>(info.st_size);
  return READ_TAKEN;
}

int ReadBeneathFile(BeneathFile* file, uint64_t cap, std::string* bytes, int* error) {
  bytes->clear();
  int result = READ_TAKEN;
  if (file->size > cap) result = READ_TOO_LARGE;
  try {
    // One byte past what fstat said, to see a file that grew meanwhile.
    size_t used = 0;
    if (result == READ_TAKEN) bytes->resize(static_cast<size_t>(file->size) + 1);
    while (result == READ_TAKEN) {
      if (used == bytes->size()) {
        if (used > cap) {
          result = READ_TOO_LARGE;
          break;
        }
        bytes->resize(static_cast<size_t>(std::min<uint64_t>(cap + 1, used * 2 + 4096)));
      }
      const ssize_t n = read(file->fd, bytes->data() + used, bytes->size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *error = errno;
        result = READ_FAILED;
      } else if (n == 0) {
        bytes->resize(used);
        if (used > cap) result = READ_TOO_LARGE;
        break;
      } else {
        used += static_cast<size_t>(n);
      }
    }
  } catch (const std::bad_alloc&) {
    result = READ_NO_MEMORY;
  }
  if (result != READ_TAKEN) std::string().swap(*bytes);
  CloseBeneathFile(file);
  return result;
}

void CloseBeneathFile(BeneathFile* file) {
  if (file->fd >= 0) close(file->fd);
  file->fd = -1;
}
