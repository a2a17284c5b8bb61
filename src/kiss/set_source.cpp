// SPDX-License-Identifier: MIT
// Finding and reading a set's files: names split at "\" and "/" (a CP932
// pair taken whole, so its second byte is never a separator), each part
// matched against its folder's index, and the file read once beneath the
// set's folder or taken from the archive.
#include "kiss/set_source.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/case_fold.h"
#include "platform/encoding.h"
#include "platform/kernel.h"

namespace {

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

void AddName(KissFolderIndex* index, const std::string& name) {
  if (!index->names.insert(name).second) return;
  auto [at, added] = index->folded.emplace(AsciiUpperText(name), name);
  if (!added && name < at->second) at->second = name;  // the first in byte order
}

const KissFolderIndex& IndexOf(KissSource* source, const std::string& folder) {
  auto found = source->indexes.find(folder);
  if (found != source->indexes.end()) return found->second;
  KissFolderIndex& index = source->indexes[folder];
  if (source->archive) {
    index.listed = READ_MISSING;  // a folder no member lies in
    return index;
  }
  std::vector<std::string> names;
  int error = 0;
  index.listed = ListBeneath(source->folder, folder, &names, &error);
  for (const std::string& name : names) AddName(&index, name);
  return index;
}

// The entry of `folder` that `part` (CP932) names: as written, as UTF-8,
// then either without letter case.
bool MatchEntry(const KissFolderIndex& index, const std::string& part, std::string* entry) {
  std::string utf8;
  const bool converts = Cp932ToUtf8(part, utf8) && utf8 != part;
  const std::string* spellings[] = {&part, converts ? &utf8 : nullptr};
  for (const std::string* each : spellings) {
    if (each != nullptr && index.names.count(*each)) {
      *entry = *each;
      return true;
    }
  }
  for (const std::string* each : spellings) {
    if (each == nullptr) continue;
    auto found = index.folded.find(AsciiUpperText(*each));
    if (found != index.folded.end()) {
      *entry = found->second;
      return true;
    }
  }
  return false;
}

}  // namespace

bool OpenSetFolder(const std::string& native, KissSource* source, int* error) {
  *source = KissSource();
  source->folder = OpenReadFolder(native, error);
  return source->folder >= 0;
}

void UseSetArchive(std::vector<KissArchiveMember> members, uint64_t bytesTaken,
                   KissSource* source) {
  *source = KissSource();
  source->archive = true;
  source->members = std::move(members);
  source->bytesTaken = bytesTaken;
  for (size_t i = 0; i < source->members.size(); ++i) {
    const KissArchiveMember& member = source->members[i];
    source->memberAt.emplace(member.name, i);
    // Each folder on the member's way, and the member itself, in its parent.
    std::string folder;
    size_t start = 0;
    while (true) {
      const size_t slash = member.name.find('/', start);
      const std::string part = member.name.substr(start, slash - start);
      if (!part.empty()) {
        KissFolderIndex& index = source->indexes[folder];
        AddName(&index, part);
        folder = Join(folder, part);
      }
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }
}

void CloseSetSource(KissSource* source) {
  CloseReadFolder(source->folder);
  source->folder = -1;
}

KissReason FindSetFile(KissSource* source, const std::string& name, std::string* relative) {
  relative->clear();
  if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
    return KISS_FILE_OUTSIDE;
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      if (part == "..") return KISS_FILE_OUTSIDE;
      if (!part.empty() && part != ".") parts.push_back(part);
      part.clear();
    } else {
      part += name[i];
      if (IsDBCSLeadByte(static_cast<BYTE>(name[i])) && i + 1 < name.size()) part += name[++i];
    }
  }
  if (parts.empty()) return KISS_FILE_MISSING;
  std::string folder;
  for (const std::string& each : parts) {
    const KissFolderIndex& index = IndexOf(source, folder);
    if (index.listed == READ_OUTSIDE) return KISS_FILE_OUTSIDE;
    std::string entry;
    if (index.listed != READ_TAKEN || !MatchEntry(index, each, &entry)) return KISS_FILE_MISSING;
    folder = Join(folder, entry);
  }
  *relative = folder;
  return KISS_READ;
}

KissReason OpenSetFile(KissSource* source, const std::string& relative, KissOpenFile* file,
                       std::string* detail) {
  *file = KissOpenFile();
  if (source->archive) {
    const auto found = source->memberAt.find(relative);
    if (found != source->memberAt.end()) {
      const size_t i = found->second;
      file->member = static_cast<int>(i);
      file->identity = {0, i + 1};
      file->size = source->members[i].bytes.size();
      return KISS_READ;
    }
    return source->indexes.count(relative) ? KISS_FILE_NOT_REGULAR : KISS_FILE_MISSING;
  }
  int error = 0;
  switch (OpenBeneathFile(source->folder, relative, &file->file, &error)) {
    case READ_TAKEN:
      file->identity = file->file.identity;
      file->size = file->file.size;
      return KISS_READ;
    case READ_OUTSIDE:
      return KISS_FILE_OUTSIDE;
    case READ_MISSING:
      return KISS_FILE_MISSING;
    case READ_NOT_REGULAR:
      return KISS_FILE_NOT_REGULAR;
    default:
      *detail = std::strerror(error);
      return KISS_FILE_UNREADABLE;
  }
}

KissReason TakeSetFile(KissSource* source, KissOpenFile* file, uint64_t cap, std::string* bytes,
                       std::string* detail) {
  bytes->clear();
  if (file->size > cap) {
    CloseSetFile(file);
    return KISS_FILE_TOO_LARGE;
  }
  if (source->archive) {
    // Counted when the archive was read; each member is taken once.
    bytes->swap(source->members[file->member].bytes);
    CloseSetFile(file);
    return KISS_READ;
  }
  if (file->size > source->byteCap - source->bytesTaken) {
    CloseSetFile(file);
    return KISS_SET_TOO_LARGE;
  }
  int error = 0;
  const uint64_t room = std::min(cap, source->byteCap - source->bytesTaken);
  switch (ReadBeneathFile(&file->file, room, bytes, &error)) {
    case READ_TAKEN:
      source->bytesTaken += bytes->size();
      return KISS_READ;
    case READ_TOO_LARGE:
      return room < cap ? KISS_SET_TOO_LARGE : KISS_FILE_TOO_LARGE;
    case READ_NO_MEMORY:
      return KISS_NO_MEMORY;
    default:
      *detail = std::strerror(error);
      return KISS_FILE_UNREADABLE;
  }
}

void CloseSetFile(KissOpenFile* file) {
  CloseBeneathFile(&file->file);
  file->member = -1;
}
