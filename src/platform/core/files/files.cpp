// SPDX-License-Identifier: MIT
// Files read by count (_lopen, _lread, _lclose), advisory locks on files,
// and the two attributes tests ask about (testing.h): whether a file exists
// and whether it is read-only.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "platform/core/files/files_internal.h"
#include "platform/core/task/accounting.h"
#include "platform/kernel.h"
#include "platform/testing.h"

namespace {

// Open descriptors by handle - 1; -1 marks a free slot.
std::vector<int>& Handles() {
  static std::vector<int> handles;
  return handles;
}

int* FindHandle(HFILE file) {
  std::vector<int>& handles = Handles();
  if (file < 1 || static_cast<size_t>(file) > handles.size()) return nullptr;
  int* fd = &handles[file - 1];
  return *fd < 0 ? nullptr : fd;
}

HFILE AddHandle(int fd) {
  std::vector<int>& handles = Handles();
  for (size_t i = 0; i < handles.size(); ++i) {
    if (handles[i] < 0) {
      handles[i] = fd;
      return static_cast<HFILE>(i + 1);
    }
  }
  handles.push_back(fd);
  return static_cast<HFILE>(handles.size());
}

}  // namespace

HFILE _lopen(const char* path, int mode) {
  std::string native;
  if (mode != OF_READ || !files::NativeFilePath(path, native)) return HFILE_ERROR;
  // Not blocking at the open: a FIFO without a writer would wait for ever.
  int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return HFILE_ERROR;
  struct stat info;
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) ||
      S_ISSOCK(info.st_mode)) {
    close(fd);
    return HFILE_ERROR;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd = files::PngAsBitmapFile(fd);  // a PNG: see png_pictures.h
  if (fd < 0) return HFILE_ERROR;
  Live().files++;
  return AddHandle(fd);
}

int _lread(HFILE file, void* buffer, UINT count) {
  int* fd = FindHandle(file);
  if (fd == nullptr || (buffer == nullptr && count > 0)) return -1;
  size_t wanted = count > INT_MAX ? INT_MAX : count;
  size_t done = 0;
  while (done < wanted) {
    ssize_t n = read(*fd, static_cast<char*>(buffer) + done, wanted - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int>(done);
}

HFILE _lclose(HFILE file) {
  int* fd = FindHandle(file);
  if (fd == nullptr) return HFILE_ERROR;
  int result = close(*fd);
  *fd = -1;
  Live().files--;
  return result == 0 ? 0 : HFILE_ERROR;
}

// The lock is taken on the file the path names once it is held: a file
// replaced while the lock was awaited (a run that wrote over its own list)
// is locked anew.
HFILE LockFile(const char* path) {
  std::string native;
  if (!files::NativeFilePath(path, native)) return HFILE_ERROR;
  for (;;) {
    int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return HFILE_ERROR;
    struct stat held;
    int locked = -1;
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode)) {
      while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
    }
    struct stat now;
    if (locked != 0 || stat(native.c_str(), &now) != 0) {
      close(fd);
      return HFILE_ERROR;
    }
    if (now.st_dev == held.st_dev && now.st_ino == held.st_ino) {
      Live().files++;
      return AddHandle(fd);
    }
    close(fd);
  }
}

void UnlockFile(HFILE lock) {
  _lclose(lock);  // closing the file ends its lock
}

bool FileExists(const char* path) {
  std::string native;
  struct stat info;
  return files::NativeFilePath(path, native) && stat(native.c_str(), &info) == 0 &&
         !S_ISDIR(info.st_mode);
}

bool IsReadOnlyFile(const char* path) {
  std::string native;
  struct stat info;
  return files::NativeFilePath(path, native) && stat(native.c_str(), &info) == 0 &&
         (info.st_mode & 0222) == 0;
}
