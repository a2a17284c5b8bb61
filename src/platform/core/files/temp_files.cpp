// SPDX-License-Identifier: MIT
// Temporary files of output streams, kept in a fixed table that a signal
// handler can read: on SIGINT, SIGTERM or SIGHUP the handler removes each
// (unlink is async-signal-safe), then raises the signal again with its
// default action, so the process ends as the signal would have ended it.
// A file is noted before it is made and forgotten after it is renamed or
// removed, so the table never misses a file that exists; a signal in between
// at most removes a name that is not there (names are random and made with
// O_EXCL), which costs nothing. No signal is held back, so a stream costs no
// system call for this.
//
// Not modelled: SIGKILL, which cannot be caught (a killed run may leave the
// temporary file it was writing).
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/core/files/files_internal.h"

namespace tempfiles {
namespace {

constexpr int Slots = 16;          // output streams open at once
constexpr size_t PathSize = 4400;  // a folder of PATH_MAX, "/.", a name of 200, ".XXXXXX"
constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Slot {
  std::atomic<bool> used;
  char path[PathSize];
};

constinit Slot Table[Slots];

void RemoveAll(int signal) {
  for (Slot& slot : Table)
    if (slot.used.load()) unlink(slot.path);
  ::signal(signal, SIG_DFL);
  raise(signal);  // delivered with its default action once the handler returns
}

Slot* FindSlot(const std::string& path) {
  for (Slot& slot : Table)
    if (slot.used.load() && path == slot.path) return &slot;
  return nullptr;
}

}  // namespace

bool Note(const std::string& path) {
  if (path.size() >= PathSize) return false;
  for (Slot& slot : Table)
    if (!slot.used.load()) {
      std::memcpy(slot.path, path.c_str(), path.size() + 1);
      slot.used.store(true);  // only now may the handler read the path
      return true;
    }
  return false;
}

void Forget(const std::string& path) {
  if (Slot* slot = FindSlot(path)) slot->used.store(false);
}

bool Finish(const std::string& temporary, const std::string& target) {
  bool renamed = !target.empty() && rename(temporary.c_str(), target.c_str()) == 0;
  if (!renamed) unlink(temporary.c_str());
  Forget(temporary);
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
