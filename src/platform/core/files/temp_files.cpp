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
// Not modelled: SIGKILL, which cannot be caught (a killed run may leave the
// temporary file it was writing).
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/core/files/files_internal.h"

namespace tempfiles {
namespace {

constexpr int Slots = 16;         // output streams open at once
constexpr size_t NameSize = 256;  // NAME_MAX and its NUL: ".", a name of 200, ".XXXXXX"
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

}  // namespace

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
  if (!renamed) unlinkat(folder, temporary.c_str(), 0);
  Forget(folder, temporary);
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
