// SPDX-License-Identifier: MIT
// Temporary files of output streams, kept in a fixed table that a signal
// handler can read: on SIGINT, SIGTERM or SIGHUP the handler removes each
// (unlink is async-signal-safe), then raises the signal again with its
// default action, so the process ends as the signal would have ended it.
// The three signals are held back while a file is made or finished, so the
// table never misses a file that exists, nor names one that is gone.
//
// Not modelled: SIGKILL, which cannot be caught (a killed run may leave the
// temporary file it was writing).
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/core/files_internal.h"

namespace tempfiles {
namespace {

constexpr int Slots = 16;          // output streams open at once
constexpr size_t PathSize = 4400;  // a folder of PATH_MAX, "/.", a name of 200, ".XXXXXX"
constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Slot {
  std::atomic<bool> used;
  char path[PathSize];
};

Slot Table[Slots];

void RemoveAll(int signal) {
  for (Slot& slot : Table)
    if (slot.used.load()) unlink(slot.path);
  ::signal(signal, SIG_DFL);
  raise(signal);  // delivered with its default action once the handler returns
}

// Holds the three signals back for its lifetime (this thread's mask).
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : CleanedSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

Slot* FindSlot(const std::string& path) {
  for (Slot& slot : Table)
    if (slot.used.load() && path == slot.path) return &slot;
  return nullptr;
}

}  // namespace

int Make(std::string& pattern) {
  if (pattern.size() >= PathSize) return -1;
  SignalsHeld held;
  Slot* free = nullptr;
  for (Slot& slot : Table)
    if (!slot.used.load()) {
      free = &slot;
      break;
    }
  if (free == nullptr) return -1;
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  std::memcpy(free->path, pattern.c_str(), pattern.size() + 1);
  free->used.store(true);
  return fd;
}

bool Finish(const std::string& temporary, const std::string& target) {
  SignalsHeld held;
  bool renamed = !target.empty() && rename(temporary.c_str(), target.c_str()) == 0;
  if (!renamed) unlink(temporary.c_str());
  if (Slot* slot = FindSlot(temporary)) slot->used.store(false);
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
