// SPDX-License-Identifier: MIT
// What the layer remembers of folders during a run (BeginFileRun to
// EndFileRun): each folder's entries, read once, by name and by name in
// ASCII upper case, and the letter case found for each folder path. A run
// creates one file after another in the same folder; without this, finding
// each new name's letter case scanned the whole, growing folder again.
//
// Only the layer's own creates change the folders meanwhile, and it notes
// them here. Anything else may change a folder only while the user has
// control, so the memory is dropped at the start and the end of each run
// and whenever a message box is shown. The folders a run writes into are
// held open (O_PATH) for it too, so each is resolved once a run.
//
// The listing is also where a run finds the temporary files that killed
// runs left in a folder it writes (temp_files.cpp): each such name is looked
// at as it is read, and one whose owner is gone is removed, not remembered.
#include <dirent.h>
#include <unistd.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/case_fold.h"
#include "platform/core/files/files_internal.h"
#include "platform/kernel.h"

namespace files {

namespace {

struct FolderIndex {
  bool listed = false;                                 // false: the folder cannot be read
  std::unordered_set<std::string> names;               // every entry as it is spelt
  std::unordered_map<std::string, std::string> upper;  // upper case -> first in byte order
};

struct FolderPlace {
  std::string resolved;  // native, "" for the root
  bool matched;          // every component was found
};

struct FolderMemory {
  bool active = false;
  std::unordered_map<std::string, FolderIndex> indexes;  // by resolved folder
  std::unordered_map<std::string, FolderPlace> places;   // by folder as written
  std::unordered_map<std::string, int> handles;          // folder -> O_PATH descriptor
  std::unordered_map<int, int> lent;                     // descriptor -> holders
  std::unordered_set<int> dropped;  // forgotten while lent: closed at the last return
};

FolderMemory& Memory() {
  static FolderMemory memory;
  return memory;
}

void AddName(FolderIndex& index, const std::string& name) {
  if (!index.names.insert(name).second) return;  // known already
  auto [slot, added] = index.upper.emplace(AsciiUpperText(name), name);
  if (!added && name < slot->second) slot->second = name;
}

FolderIndex& IndexOf(const std::string& folder) {
  auto [slot, added] = Memory().indexes.try_emplace(folder);
  FolderIndex& index = slot->second;
  if (!added) return index;
  DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
  if (dir == nullptr) return index;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && tempfiles::RemoveAbandoned(dirfd(dir), name)) continue;
    AddName(index, name);
  }
  closedir(dir);
  index.listed = true;
  return index;
}

// A descriptor the memory lets go of: closed, unless someone holds it still.
void LetGo(int fd) {
  FolderMemory& memory = Memory();
  if (memory.lent.count(fd) != 0)
    memory.dropped.insert(fd);
  else
    close(fd);
}

}  // namespace

bool FolderMemoryActive() {
  return Memory().active;
}

bool RememberedFolder(const std::string& written, std::string* resolved, bool* matched) {
  const FolderMemory& memory = Memory();
  auto place = memory.places.find(written);
  if (place == memory.places.end()) return false;
  *resolved = place->second.resolved;
  *matched = place->second.matched;
  return true;
}

void RememberFolder(const std::string& written, const std::string& resolved, bool matched) {
  if (Memory().active) Memory().places[written] = {resolved, matched};
}

int KeptFolder(const std::string& key) {
  const FolderMemory& memory = Memory();
  auto found = memory.handles.find(key);
  return found == memory.handles.end() ? -1 : found->second;
}

bool KeepFolder(const std::string& key, int fd) {
  FolderMemory& memory = Memory();
  if (!memory.active || fd < 0) return false;
  auto [slot, added] = memory.handles.emplace(key, fd);
  if (!added) {
    LetGo(slot->second);
    slot->second = fd;
  }
  return true;
}

int LendFolder(const std::string& key) {
  FolderMemory& memory = Memory();
  auto found = memory.handles.find(key);
  if (found == memory.handles.end()) return -1;
  memory.lent[found->second]++;
  return found->second;
}

void ReturnFolder(int fd) {
  FolderMemory& memory = Memory();
  auto holders = memory.lent.find(fd);
  if (holders == memory.lent.end()) return;
  if (--holders->second > 0) return;
  memory.lent.erase(holders);
  if (memory.dropped.erase(fd) != 0) close(fd);
}

void ReleaseFolder(int fd, bool lent) {
  if (lent)
    ReturnFolder(fd);
  else
    close(fd);
}

Presence LookUpEntry(const std::string& folder, const std::string& name, bool list,
                     std::string* found) {
  FolderMemory& memory = Memory();
  if (!memory.active) return Presence::Unknown;
  if (!list && memory.indexes.count(folder) == 0) return Presence::Unknown;
  const FolderIndex& index = IndexOf(folder);
  if (!index.listed) return Presence::Unknown;
  if (index.names.count(name) != 0) {
    *found = name;
    return Presence::Present;
  }
  auto variant = index.upper.find(AsciiUpperText(name));
  if (variant == index.upper.end()) return Presence::Absent;
  *found = variant->second;
  return Presence::Present;
}

void NoteCreated(const std::string& path) {
  FolderMemory& memory = Memory();
  if (!memory.active) return;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;
  auto index = memory.indexes.find(path.substr(0, slash));
  if (index != memory.indexes.end() && index->second.listed)
    AddName(index->second, path.substr(slash + 1));
}

void ForgetFolders() {
  FolderMemory& memory = Memory();
  memory.indexes.clear();
  memory.places.clear();
  for (const auto& [key, fd] : memory.handles) LetGo(fd);
  memory.handles.clear();
}

}  // namespace files

void BeginFileRun() {
  files::ForgetFolders();
  files::Memory().active = true;
}

void EndFileRun() {
  files::ForgetFolders();
  files::Memory().active = false;
}
