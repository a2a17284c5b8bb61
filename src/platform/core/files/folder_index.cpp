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

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/case_fold.h"
#include "platform/core/files/files_internal.h"
#include "platform/kernel.h"

namespace files {

namespace {

// Texts looked up as they are given (a part of a path, a view): no copy made
// to look one up.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A map by text that remembers what it found last: a run asks about one
// folder time after time, and a comparison costs less than a hash. Nothing
// is ever erased from it but all at once (Clear), so what it found stays.
template <class Value>
struct ByText {
  std::unordered_map<std::string, Value, TextHash, std::equal_to<>> map;
  std::string_view lastKey;  // the text of the entry found last, or empty
  Value* last = nullptr;

  Value* Find(std::string_view key) {
    if (last != nullptr && key == lastKey) return last;
    auto found = map.find(key);
    if (found == map.end()) return nullptr;
    lastKey = found->first;
    last = &found->second;
    return last;
  }
  void Clear() {
    map.clear();
    lastKey = {};
    last = nullptr;
  }
};

// Names that differ only in ASCII letter case are one key.
struct FoldedHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const {
    size_t hash = 14695981039346656037u;  // FNV-1a over the upper-case bytes
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211u;
    return hash;
  }
};
struct FoldedEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return EqualIgnoringAsciiCase(a, b);
  }
};

// The entries of a folder that are one name but for letter case: nearly
// always one.
struct Spellings {
  std::string first;              // the first in byte order
  std::vector<std::string> more;  // the others, in no order
};

// The spelling of `name` itself among them, or nullptr.
const std::string* Spelt(const Spellings& spellings, std::string_view name) {
  if (spellings.first == name) return &spellings.first;
  for (const std::string& other : spellings.more)
    if (other == name) return &other;
  return nullptr;
}

struct FolderIndex {
  bool listed = false;  // false: the folder cannot be read
  // Every entry, by its name but for letter case.
  std::unordered_map<std::string, Spellings, FoldedHash, FoldedEqual> names;
};

struct FolderPlace {
  std::string resolved;  // native, "" for the root
  bool matched;          // every component was found
};

struct FolderMemory {
  bool active = false;
  ByText<FolderIndex> indexes;       // by resolved folder
  ByText<FolderPlace> places;        // by folder as written
  ByText<int> handles;               // folder -> O_PATH descriptor
  std::unordered_map<int, int> lent;  // descriptor -> holders (kept at 0 once returned)
  std::unordered_set<int> dropped;    // forgotten while lent: closed at the last return
  // The last path matched (as written, and as the program wrote it) and what
  // it gave: a file the run writes is matched again for what the program
  // prints of it.
  std::string matchedFrom, matchedTo, matchedProgramPath;
};

FolderMemory& Memory() {
  static FolderMemory memory;
  return memory;
}

void AddName(FolderIndex& index, std::string_view name) {
  auto [slot, added] = index.names.try_emplace(std::string(name));
  Spellings& spellings = slot->second;
  if (added) {
    spellings.first = name;
    return;
  }
  if (Spelt(spellings, name) != nullptr) return;  // known already
  if (name < spellings.first) {
    spellings.more.push_back(std::move(spellings.first));
    spellings.first = name;
  } else {
    spellings.more.emplace_back(name);
  }
}

FolderIndex& IndexOf(std::string_view folder) {
  ByText<FolderIndex>& indexes = Memory().indexes;
  if (FolderIndex* known = indexes.Find(folder)) return *known;
  auto [slot, added] = indexes.map.try_emplace(std::string(folder));
  FolderIndex& index = slot->second;
  if (!added) return index;
  DIR* dir = opendir(folder.empty() ? "/" : slot->first.c_str());
  if (dir == nullptr) return index;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && tempfiles::RemoveAbandoned(dirfd(dir), name)) continue;
    AddName(index, name);
  }
  closedir(dir);
  index.listed = true;
  // Room for as many names again, as a run that writes into a folder
  // adds them, without hashing every name anew each time the table grows.
  index.names.reserve(2 * index.names.size() + 64);
  return index;
}

// A descriptor the memory lets go of: closed, unless someone holds it still.
void LetGo(int fd) {
  FolderMemory& memory = Memory();
  auto holders = memory.lent.find(fd);
  if (holders != memory.lent.end() && holders->second > 0)
    memory.dropped.insert(fd);
  else
    close(fd);
}

}  // namespace

bool FolderMemoryActive() {
  return Memory().active;
}

bool MemoryMatches(std::string_view absolute) {
  FolderMemory& memory = Memory();
  if (!memory.active) return false;
  const size_t slash = absolute.rfind('/');
  if (slash == std::string_view::npos || slash + 1 == absolute.size()) return false;
  FolderPlace* place = memory.places.Find(absolute.substr(0, slash));
  if (place == nullptr || !place->matched) return false;
  FolderIndex* index = memory.indexes.Find(place->resolved);
  return index != nullptr && index->listed;
}

const std::string* RememberedFolder(std::string_view written, bool* matched) {
  FolderPlace* place = Memory().places.Find(written);
  if (place == nullptr) return nullptr;
  *matched = place->matched;
  return &place->resolved;
}

void RememberFolder(std::string_view written, const std::string& resolved, bool matched) {
  if (Memory().active)
    Memory().places.map.insert_or_assign(std::string(written), FolderPlace{resolved, matched});
}

int KeptFolder(std::string_view key) {
  const int* kept = Memory().handles.Find(key);
  return kept == nullptr ? -1 : *kept;
}

bool KeepFolder(std::string_view key, int fd) {
  FolderMemory& memory = Memory();
  if (!memory.active || fd < 0) return false;
  auto [slot, added] = memory.handles.map.emplace(std::string(key), fd);
  if (!added) {
    LetGo(slot->second);
    slot->second = fd;
  }
  return true;
}

int LendFolder(std::string_view key) {
  FolderMemory& memory = Memory();
  const int* kept = memory.handles.Find(key);
  if (kept == nullptr) return -1;
  memory.lent[*kept]++;
  return *kept;
}

void ReturnFolder(int fd) {
  FolderMemory& memory = Memory();
  auto holders = memory.lent.find(fd);
  if (holders == memory.lent.end() || holders->second == 0) return;
  if (--holders->second > 0) return;
  // The entry stays at 0 for the next lending, unless the memory let go of it.
  if (memory.dropped.erase(fd) != 0) {
    memory.lent.erase(holders);
    close(fd);
  }
}

void ReleaseFolder(int fd, bool lent) {
  if (lent)
    ReturnFolder(fd);
  else
    close(fd);
}

Presence LookUpEntry(std::string_view folder, std::string_view name, bool list,
                     const std::string** found) {
  FolderMemory& memory = Memory();
  if (!memory.active) return Presence::Unknown;
  FolderIndex* known = memory.indexes.Find(folder);
  if (!list && known == nullptr) return Presence::Unknown;
  const FolderIndex& index = known != nullptr ? *known : IndexOf(folder);
  if (!index.listed) return Presence::Unknown;
  auto slot = index.names.find(name);
  if (slot == index.names.end()) return Presence::Absent;
  const std::string* exact = Spelt(slot->second, name);
  *found = exact != nullptr ? exact : &slot->second.first;
  return Presence::Present;
}

const std::string* MatchedBefore(std::string_view absolute) {
  const FolderMemory& memory = Memory();
  if (!memory.active || memory.matchedFrom.empty() || memory.matchedFrom != absolute) return nullptr;
  return &memory.matchedTo;
}

void RememberMatch(const std::string& absolute, const std::string& native) {
  FolderMemory& memory = Memory();
  if (!memory.active) return;
  memory.matchedFrom = absolute;
  memory.matchedTo = native;
  memory.matchedProgramPath.clear();
}

void RememberMatchedProgramPath(const std::string& absolute, const char* cp932) {
  FolderMemory& memory = Memory();
  if (memory.active && !memory.matchedFrom.empty() && memory.matchedFrom == absolute)
    memory.matchedProgramPath = cp932;
}

const std::string* MatchedBeforeFrom(const char* cp932) {
  const FolderMemory& memory = Memory();
  if (!memory.active || memory.matchedFrom.empty() || memory.matchedProgramPath.empty() ||
      memory.matchedProgramPath != cp932)
    return nullptr;
  return &memory.matchedTo;
}

void ForgetMatch() {
  Memory().matchedFrom.clear();
}

void NoteCreated(std::string_view path) {
  FolderMemory& memory = Memory();
  if (!memory.active) return;
  // Made where the last match led, that match still holds; anything else
  // might change it.
  if (path != memory.matchedTo) memory.matchedFrom.clear();
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return;
  FolderIndex* index = memory.indexes.Find(path.substr(0, slash));
  if (index != nullptr && index->listed) AddName(*index, path.substr(slash + 1));
}

void ForgetFolders() {
  FolderMemory& memory = Memory();
  memory.matchedFrom.clear();
  memory.indexes.Clear();
  memory.places.Clear();
  for (const auto& [key, fd] : memory.handles.map) LetGo(fd);
  memory.handles.Clear();
  // Descriptors nobody holds are closed now: their numbers may come back.
  std::erase_if(memory.lent, [](const auto& holders) { return holders.second == 0; });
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
