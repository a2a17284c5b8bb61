// SPDX-License-Identifier: MIT
// Temporary files of output streams, kept in a fixed table that a signal
// handler can read, each as its folder's descriptor and its name: on SIGINT,
// SIGTERM or SIGHUP the handler removes each through its folder (unlinkat is
// async-signal-safe), so a folder renamed or swapped meanwhile changes
// nothing of what is removed, then raises the signal again with its
// default action, so the process ends as the signal would have ended it.
// A file is noted before it is made and forgotten after it is renamed or
// removed, so the table never misses a file that exists; a signal in between
// at most removes a name that is not there (names are random and made with
// O_EXCL), which costs nothing. No signal is held back, so a stream costs no
// system call for this.
//
// SIGKILL cannot be caught, so a killed run may leave the temporary file it
// was writing. Each is named for its owner (".NAME.pictrim-PID-XXXXXX") and
// locked (flock) while written; a later run that lists the folder removes
// those whose lock it can take and whose process is gone.
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/files/files_internal.h"

namespace tempfiles {
namespace {

constexpr int Slots = 16;         // output streams open at once
constexpr size_t NameSize = 256;  // NAME_MAX and its NUL: ".", a name of 200, the mark
constexpr size_t StemName = 200;  // bytes of the target's name a temporary name keeps
constexpr char Mark[] = ".pictrim-";
constexpr size_t MarkSize = sizeof Mark - 1;
constexpr size_t SuffixSize = 6;
constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// All zero at start, so that the table needs no writing before main().
struct Slot {
  std::atomic<bool> used{false};
  int folder = 0;  // the stream's own descriptor of the folder, open while the slot is used
  char name[NameSize] = {};
};

constinit Slot Table[Slots];

void RemoveAll(int signal) {
  for (Slot& slot : Table)
    if (slot.used.load()) unlinkat(slot.folder, slot.name, 0);
  ::signal(signal, SIG_DFL);
  raise(signal);  // delivered with its default action once the handler returns
}

Slot* FindSlot(int folder, const std::string& name) {
  for (Slot& slot : Table)
    if (slot.used.load() && slot.folder == folder && name == slot.name) return &slot;
  return nullptr;
}

// This process's number and its digits, read once; a child of fork reads
// its own.
pid_t OwnNumber = 0;
char OwnDigits[16] = {};
size_t OwnDigitCount = 0;

void ForgetOwnNumber() {
  OwnNumber = 0;
}

pid_t Owner() {
  if (OwnNumber == 0) {
    static const bool forks = pthread_atfork(nullptr, nullptr, ForgetOwnNumber) == 0;
    (void)forks;
    OwnNumber = getpid();
    OwnDigitCount = static_cast<size_t>(
        std::snprintf(OwnDigits, sizeof OwnDigits, "%d", static_cast<int>(OwnNumber)));
  }
  return OwnNumber;
}

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string Stem(const std::string& target) {
  Owner();
  const size_t kept = target.size() < StemName ? target.size() : StemName;
  std::string stem;
  stem.reserve(1 + kept + MarkSize + OwnDigitCount + 1 + SuffixSize);  // the suffix too
  stem += '.';
  stem.append(target, 0, kept);
  stem.append(Mark, MarkSize);
  stem.append(OwnDigits, OwnDigitCount);
  stem += '-';
  return stem;
}

bool IsTemporaryName(const char* name, pid_t* owner) {
  // ".", a name, the mark, the process's number, "-", six letters or digits.
  const size_t length = std::strlen(name);
  if (name[0] != '.' || length < 1 + 1 + MarkSize + 1 + 1 + SuffixSize) return false;
  const char* suffix = name + length - SuffixSize;
  for (size_t i = 0; i < SuffixSize; ++i)
    if (!IsLetterOrDigit(suffix[i])) return false;
  if (suffix[-1] != '-') return false;
  const char* digits = suffix - 1;
  long long pid = 0;
  size_t count = 0;
  while (digits > name && digits[-1] >= '0' && digits[-1] <= '9' && count < 10) --digits, ++count;
  if (count == 0 || *digits == '0') return false;
  for (const char* d = digits; d < suffix - 1; ++d) pid = pid * 10 + (*d - '0');
  if (pid > 0x7fffffff) return false;
  if (static_cast<size_t>(digits - name) < 1 + 1 + MarkSize) return false;  // no name before it
  if (std::memcmp(digits - MarkSize, Mark, MarkSize) != 0) return false;
  *owner = static_cast<pid_t>(pid);
  return true;
}

void Lock(int fd) {
  // Not waited for: nobody else holds a file just made with O_EXCL, but
  // another run's look at it may, for an instant; the owner's process, alive,
  // keeps it anyway.
  flock(fd, LOCK_EX | LOCK_NB);
}

bool RemoveAbandoned(int folder, const char* name) {
  pid_t owner = 0;
  if (!IsTemporaryName(name, &owner) || owner == Owner()) return false;
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool abandoned = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                   flock(fd, LOCK_EX | LOCK_NB) == 0 && kill(owner, 0) != 0 &&
                   errno == ESRCH;  // the process is gone
  // Removed while locked, so that no other look at it removes it twice.
  abandoned = abandoned && unlinkat(folder, name, 0) == 0;
  close(fd);
  return abandoned;
}

void RemoveAbandonedIn(int folder) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return;
  }
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] == '.') RemoveAbandoned(dirfd(dir), entry->d_name);
  closedir(dir);
}

bool Note(int folder, const std::string& name) {
  if (name.size() >= NameSize || name.find('/') != std::string::npos) return false;
  for (Slot& slot : Table)
    if (!slot.used.load()) {
      slot.folder = folder;
      std::memcpy(slot.name, name.c_str(), name.size() + 1);
      slot.used.store(true);  // only now may the handler read the slot
      return true;
    }
  return false;
}

void Forget(int folder, const std::string& name) {
  if (Slot* slot = FindSlot(folder, name)) slot->used.store(false);
}

bool Finish(int folder, const std::string& temporary, const std::string& target) {
  bool renamed =
      !target.empty() && renameat(folder, temporary.c_str(), folder, target.c_str()) == 0;
  const int error = errno;
  if (!renamed) unlinkat(folder, temporary.c_str(), 0);
  Forget(folder, temporary);
  errno = error;
  return renamed || target.empty();
}

void InstallSignalCleanup() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action = {};
  action.sa_handler = RemoveAll;
  sigemptyset(&action.sa_mask);
  for (int signal : CleanedSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : CleanedSignals) {
    struct sigaction before;
    // A signal the caller ignores (nohup) or handles itself is left alone.
    if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace tempfiles
