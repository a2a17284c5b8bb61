// SPDX-License-Identifier: MIT
// Reading a whole set: the configuration, then each palette file and each
// cel it names. A name is looked up once, a file opened once and read once
// (by identity, so hard links and other spellings share it), and a cel or a
// palette decoded once, so the work and the memory grow with the distinct
// files, not with the lines.
#include "kiss/kiss_set.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <set>
#include <unordered_map>

#include "platform/encoding.h"

namespace {

// The reading of one set, with what it has found so far.
struct SetReading {
  KissSource* source;
  KissSet* set;
  std::vector<KissProblem>* problems;
  std::set<std::pair<std::string, int>> told;   // each name and reason once
  std::unordered_map<std::string, int> byName;  // a name as written -> file, or -(reason+1)
  std::map<ReadIdentity, int> byIdentity;       // -> index in files
  bool fatal = false;                           // the set's cap was passed, or memory
};

void Tell(SetReading* reading, const std::string& subject, KissReason why,
          const std::string& detail = "") {
  if (reading->told.emplace(subject, why).second)
    reading->problems->push_back({subject, why, detail});
  if (IsFatalKissReason(why)) reading->fatal = true;
}

// The file a configuration line names: its index in `files`, or -1 (told).
int SetFile(SetReading* reading, const std::string& name, uint64_t cap) {
  const auto known = reading->byName.find(name);
  if (known != reading->byName.end()) {
    if (known->second < 0)
      Tell(reading, Cp932ShownAsUtf8(name), static_cast<KissReason>(-known->second - 1));
    return known->second < 0 ? -1 : known->second;
  }
  std::string relative, detail;
  KissReason why = FindSetFile(reading->source, name, &relative);
  KissOpenFile open;
  if (why == KISS_READ) why = OpenSetFile(reading->source, relative, &open, &detail);
  int index = -1;
  if (why == KISS_READ) {
    const auto same = reading->byIdentity.find(open.identity);
    if (same != reading->byIdentity.end()) {
      CloseSetFile(&open);
      index = same->second;
    } else {
      KissSetFile file;
      file.identity = open.identity;
      file.relative = relative;
      file.read = TakeSetFile(reading->source, &open, cap, &file.bytes, &detail);
      if (file.read == KISS_FILE_TOO_LARGE) detail = std::to_string(cap);
      index = static_cast<int>(reading->set->files.size());
      reading->set->files.push_back(std::move(file));
      reading->byIdentity.emplace(open.identity, index);
    }
    why = reading->set->files[index].read;
  }
  if (why != KISS_READ) {
    reading->byName.emplace(name, -(static_cast<int>(why) + 1));
    Tell(reading, Cp932ShownAsUtf8(name), why, detail);
    return -1;
  }
  reading->byName.emplace(name, index);
  return index;
}

void ReadPalettes(SetReading* reading) {
  KissSet& set = *reading->set;
  const auto& names = set.configuration.palettes;
  set.paletteFiles.assign(names.size(), -1);
  for (size_t i = 0; i < names.size() && !reading->fatal; ++i) {
    const int index = SetFile(reading, names[i], KissPaletteCap);
    if (index < 0) continue;
    KissSetFile& file = set.files[index];
    if (!file.paletteTried) {
      file.paletteTried = true;
      file.paletteRead = ReadPaletteFile(file.bytes, &file.palette);
    }
    if (file.paletteRead != KISS_READ) {
      Tell(reading, Cp932ShownAsUtf8(names[i]), file.paletteRead);
      continue;
    }
    set.paletteFiles[i] = index;
  }
}

void ReadCels(SetReading* reading) {
  KissSet& set = *reading->set;
  const auto& lines = set.configuration.cels;
  set.celFiles.assign(lines.size(), -1);
  for (size_t i = 0; i < lines.size() && !reading->fatal; ++i) {
    const KissCelLine& line = lines[i];
    if (LinePalette(set, line.palette) == nullptr) {
      Tell(reading, Cp932ShownAsUtf8(line.file), KISS_CEL_NO_PALETTE);
      continue;
    }
    const int index = SetFile(reading, line.file, KissCelCap);
    if (index < 0) continue;
    KissSetFile& file = set.files[index];
    if (!file.celTried) {
      file.celTried = true;
      file.celRead = ReadCelHeader(file.bytes, &file.cel);
    }
    if (file.celRead != KISS_READ) {
      Tell(reading, Cp932ShownAsUtf8(line.file), file.celRead,
           file.celRead == KISS_CEL_KIND ? std::to_string(file.cel.bits) : "");
      continue;
    }
    set.celFiles[i] = index;
  }
}

// The sound files FKiSS names, read as they are (the page plays them).
void ReadSounds(SetReading* reading) {
  KissSet& set = *reading->set;
  const auto& names = set.fkiss.sounds;
  set.soundFiles.assign(names.size(), -1);
  for (size_t i = 0; i < names.size() && !reading->fatal; ++i)
    set.soundFiles[i] = SetFile(reading, names[i], KissSoundCap);
}

bool HasCelLine(const KissConfiguration& configuration) {
  return !configuration.cels.empty();
}

}  // namespace

bool IsFatalKissReason(KissReason why) {
  switch (why) {
    case KISS_CONFIGURATION_UNREADABLE:
    case KISS_CONFIGURATION_TOO_LARGE:
    case KISS_CONFIGURATION_NOT_REGULAR:
    case KISS_NOT_CONFIGURATION:
    case KISS_NO_PALETTE:
    case KISS_SET_TOO_LARGE:
    case KISS_NO_MEMORY:
    case KISS_ARCHIVE_UNREADABLE:
    case KISS_ARCHIVE_MEMBER_UNREADABLE:
    case KISS_ARCHIVE_MEMBER_OUTSIDE:
    case KISS_ARCHIVE_MEMBER_LINK:
    case KISS_ARCHIVE_NO_CONFIGURATION:
    case KISS_ARCHIVE_CONFIGURATIONS:
    case KISS_ARCHIVE_NO_MEMBER:
      return true;
    default:
      return false;
  }
}

const KissPalette* LinePalette(const KissSet& set, size_t index) {
  if (index >= set.paletteFiles.size() || set.paletteFiles[index] < 0) return nullptr;
  return &set.files[set.paletteFiles[index]].palette;
}

const KissCel* LineCel(const KissSet& set, size_t index) {
  if (index >= set.celFiles.size() || set.celFiles[index] < 0) return nullptr;
  return &set.files[set.celFiles[index]].cel;
}

bool IsSetFile(const KissSet& set, const ReadIdentity& identity) {
  if (identity == set.configurationIdentity) return true;
  return std::any_of(set.files.begin(), set.files.end(),
                     [&](const KissSetFile& file) { return file.identity == identity; });
}

int ReadKissSetFrom(KissSource* source, const std::string& name, KissSet* set,
                    std::vector<KissProblem>* problems) {
  *set = KissSet();
  SetReading reading{source, set, problems, {}, {}, {}, false};
  const std::string subject = name;
  try {
    KissOpenFile open;
    std::string detail;
    KissReason why = OpenSetFile(source, name, &open, &detail);
    if (why == KISS_READ) {
      set->configurationIdentity = open.identity;
      why = TakeSetFile(source, &open, KissConfigurationCap, &set->configurationBytes, &detail);
    }
    switch (why) {
      case KISS_READ:
        break;
      case KISS_FILE_TOO_LARGE:
        why = KISS_CONFIGURATION_TOO_LARGE;
        break;
      case KISS_FILE_NOT_REGULAR:
        why = KISS_CONFIGURATION_NOT_REGULAR;
        break;
      case KISS_FILE_MISSING:
        detail = std::strerror(ENOENT);
        why = KISS_CONFIGURATION_UNREADABLE;
        break;
      case KISS_SET_TOO_LARGE:
      case KISS_NO_MEMORY:
        break;
      default:
        why = KISS_CONFIGURATION_UNREADABLE;
    }
    if (why != KISS_READ) {
      Tell(&reading, subject, why, detail);
      return 0;
    }
    ReadConfiguration(set->configurationBytes, &set->configuration);
    if (!HasCelLine(set->configuration)) {
      Tell(&reading, subject, KISS_NOT_CONFIGURATION);
      return 0;
    }
    ReadPalettes(&reading);
    if (reading.fatal) return 0;
    if (std::none_of(set->paletteFiles.begin(), set->paletteFiles.end(),
                     [](int index) { return index >= 0; })) {
      Tell(&reading, subject, KISS_NO_PALETTE);
      return 0;
    }
    ReadCels(&reading);
    if (reading.fatal) return 0;
    ReadFkiss(set->configuration, &set->fkiss);
    ReadSounds(&reading);
    if (reading.fatal) return 0;
  } catch (const std::bad_alloc&) {
    *set = KissSet();
    Tell(&reading, subject, KISS_NO_MEMORY);
    return 0;
  }
  return 1;
}

int ReadKissSet(const std::string& path, KissSet* set, std::vector<KissProblem>* problems) {
  *set = KissSet();
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
  const std::string folder = absolute.parent_path().string();
  const std::string name = absolute.filename().string();
  KissSource source;
  int openError = 0;
  if (error || name.empty() || !OpenSetFolder(folder, &source, &openError)) {
    problems->push_back(
        {path, KISS_CONFIGURATION_UNREADABLE, std::strerror(error ? error.value() : openError)});
    return 0;
  }
  const int read = ReadKissSetFrom(&source, name, set, problems);
  CloseSetSource(&source);
  // The subject of a problem of the configuration is the path as given.
  for (KissProblem& problem : *problems)
    if (IsFatalKissReason(problem.why) && problem.subject == name) problem.subject = path;
  return read;
}
