// SPDX-License-Identifier: MIT
// Reading a set's archive with libarchive. Names are taken as CP932 (what
// the sets' LHA archives and Japanese ZIP archives hold, and what a
// configuration names files in) and handed on as UTF-8, which a
// configuration's names are matched against as well; a ZIP member marked
// UTF-8 stays so. libarchive converts to the current locale's character
// set, so the reading runs in a UTF-8 locale of its thread's own.
#include "kiss/archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "platform/case_fold.h"
#include "platform/encoding.h"

namespace {

constexpr size_t ChunkBytes = 64 << 10;

// The member's name with "/" between its parts and no empty or "." part:
// false for an absolute name, a drive, or a ".." part. "\" counts as "/"
// (the names are UTF-8 here, so it is never half of a CP932 pair).
bool MemberName(const std::string& stored, std::string* name) {
  name->clear();
  if (stored.empty() || stored[0] == '/' || stored[0] == '\\' ||
      (stored.size() > 1 && stored[1] == ':'))
    return false;
  std::string part;
  for (size_t i = 0; i <= stored.size(); ++i) {
    if (i < stored.size() && stored[i] != '/' && stored[i] != '\\') {
      part += stored[i];
      continue;
    }
    if (part == "..") return false;
    if (!part.empty() && part != ".") *name += (name->empty() ? "" : "/") + part;
    part.clear();
  }
  return true;
}

// The thread's locale switched to UTF-8 for as long as it stands.
struct Utf8Locale {
  locale_t utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0));
  locale_t before = utf8 != locale_t(0) ? uselocale(utf8) : locale_t(0);
  ~Utf8Locale() {
    if (utf8 == locale_t(0)) return;
    uselocale(before);
    freelocale(utf8);
  }
};

struct Reading {
  archive* handle;
  std::string subject;
  uint64_t cap;
  uint64_t taken = 0;
  std::vector<KissArchiveMember> members;
  KissProblem* problem;
};

KissReason Refuse(Reading* reading, const std::string& subject, KissReason why,
                  const std::string& detail = "") {
  *reading->problem = {subject, why, detail};
  return why;
}

KissReason Unreadable(Reading* reading) {
  const char* said = archive_error_string(reading->handle);
  return Refuse(reading, reading->subject, KISS_ARCHIVE_UNREADABLE,
                said != nullptr ? said : std::strerror(EINVAL));
}

// The bytes of the current member, counted against what the cap has left;
// the buffer grows no larger than that either.
KissReason ReadMember(Reading* reading, archive_entry* entry, const std::string& shown,
                      std::string* bytes) {
  const uint64_t room = reading->cap - reading->taken;
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) >= 0 &&
      static_cast<uint64_t>(archive_entry_size(entry)) > room)
    return Refuse(reading, reading->subject, KISS_SET_TOO_LARGE);
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0)
    bytes->reserve(static_cast<size_t>(archive_entry_size(entry)));
  char chunk[ChunkBytes];
  while (true) {
    const la_ssize_t got = archive_read_data(reading->handle, chunk, sizeof chunk);
    if (got < 0) {
      const char* said = archive_error_string(reading->handle);
      return Refuse(reading, shown, KISS_ARCHIVE_MEMBER_UNREADABLE,
                    said != nullptr ? said : std::strerror(EIO));
    }
    if (got == 0) break;
    const size_t n = static_cast<size_t>(got);
    if (n > room - bytes->size()) return Refuse(reading, reading->subject, KISS_SET_TOO_LARGE);
    if (bytes->size() + n > bytes->capacity())
      bytes->reserve(static_cast<size_t>(
          std::min<uint64_t>(room, std::max<uint64_t>(2 * bytes->capacity(), bytes->size() + n))));
    bytes->append(chunk, n);
  }
  // A member that held less than it claimed keeps no room it does not use.
  if (bytes->capacity() - bytes->size() > ChunkBytes) bytes->shrink_to_fit();
  reading->taken += bytes->size();
  return KISS_READ;
}

KissReason ReadMembers(Reading* reading) {
  archive* a = reading->handle;
  while (true) {
    archive_entry* entry = nullptr;
    const int next = archive_read_next_header(a, &entry);
    if (next == ARCHIVE_EOF) return KISS_READ;
    if (next != ARCHIVE_OK && next != ARCHIVE_WARN) return Unreadable(reading);
    const char* stored = archive_entry_pathname(entry);
    if (stored == nullptr) return Unreadable(reading);
    const std::string shown = stored;
    std::string name;
    if (!MemberName(shown, &name)) return Refuse(reading, shown, KISS_ARCHIVE_MEMBER_OUTSIDE);
    const mode_t type = archive_entry_filetype(entry);
    if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr ||
        (type != AE_IFREG && type != AE_IFDIR))
      return Refuse(reading, shown, KISS_ARCHIVE_MEMBER_LINK);
    if (type == AE_IFDIR || name.empty()) continue;
    KissArchiveMember member;
    member.name = name;
    const KissReason why = ReadMember(reading, entry, shown, &member.bytes);
    if (why != KISS_READ) return why;
    reading->members.push_back(std::move(member));
  }
}

KissReason ReadArchive(archive* a, const std::string& subject, uint64_t cap, int opened,
                       KissSource* source, KissProblem* problem) {
  Reading reading{a, subject, cap, 0, {}, problem};
  KissReason why = opened == ARCHIVE_OK ? KISS_READ : Unreadable(&reading);
  try {
    if (why == KISS_READ) why = ReadMembers(&reading);
  } catch (const std::bad_alloc&) {
    why = Refuse(&reading, subject, KISS_NO_MEMORY);
  }
  archive_read_free(a);
  if (why != KISS_READ) return why;
  UseSetArchive(std::move(reading.members), reading.taken, source);
  source->byteCap = cap;
  return KISS_READ;
}

// A reader of LHA and ZIP whose names are taken as CP932; 0 without memory.
archive* NewReader() {
  archive* a = archive_read_new();
  if (a == nullptr) return nullptr;
  archive_read_support_format_lha(a);
  archive_read_support_format_zip(a);
  archive_read_set_options(a, "hdrcharset=CP932");
  return a;
}

}  // namespace

bool IsSetArchiveName(const std::string& path) {
  return EndsWithIgnoringAsciiCase(path, ".lzh") || EndsWithIgnoringAsciiCase(path, ".lha") ||
         EndsWithIgnoringAsciiCase(path, ".zip");
}

KissReason ReadArchiveBytes(const std::string& bytes, const std::string& subject, uint64_t byteCap,
                            KissSource* source, KissProblem* problem) {
  *source = KissSource();
  Utf8Locale utf8;
  archive* a = NewReader();
  if (a == nullptr) {
    *problem = {subject, KISS_NO_MEMORY, ""};
    return KISS_NO_MEMORY;
  }
  const int opened = archive_read_open_memory(a, bytes.data(), bytes.size());
  return ReadArchive(a, subject, byteCap, opened, source, problem);
}

KissReason OpenSetArchive(const std::string& path, KissSource* source, ReadIdentity* identity,
                          KissProblem* problem) {
  *source = KissSource();
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
  int failure = error ? error.value() : 0;
  const int folder = error ? -1 : OpenReadFolder(absolute.parent_path().string(), &failure);
  BeneathFile file;
  int opened = folder < 0 ? READ_FAILED
                          : OpenBeneathFile(folder, absolute.filename().string(), &file, &failure);
  CloseReadFolder(folder);
  switch (opened) {
    case READ_TAKEN:
      break;
    case READ_NOT_REGULAR:
      *problem = {path, KISS_CONFIGURATION_NOT_REGULAR, ""};
      return problem->why;
    case READ_MISSING:
      failure = ENOENT;
      [[fallthrough]];
    default:
      *problem = {path, KISS_CONFIGURATION_UNREADABLE, std::strerror(failure ? failure : EINVAL)};
      return problem->why;
  }
  *identity = file.identity;
  Utf8Locale utf8;
  archive* a = NewReader();
  if (a == nullptr) {
    CloseBeneathFile(&file);
    *problem = {path, KISS_NO_MEMORY, ""};
    return KISS_NO_MEMORY;
  }
  const int read = archive_read_open_fd(a, file.fd, ChunkBytes);
  const KissReason why = ReadArchive(a, path, KissSetByteCap, read, source, problem);
  CloseBeneathFile(&file);
  return why;
}

KissReason ChooseArchiveConfiguration(KissSource* source, const std::string& archiveName,
                                      const std::string& member, std::string* relative,
                                      std::string* detail) {
  relative->clear();
  detail->clear();
  if (!member.empty()) {
    // A configuration's names are CP932; so is the one asked for, where it can be.
    std::string cp932;
    if (!Utf8ToCp932(member, cp932)) cp932 = member;
    return FindSetFile(source, cp932, relative) == KISS_READ ? KISS_READ : KISS_ARCHIVE_NO_MEMBER;
  }
  std::vector<std::string> found, named;
  const std::string stem = std::filesystem::path(archiveName).stem().string() + ".cnf";
  for (const KissArchiveMember& each : source->members) {
    if (!EndsWithIgnoringAsciiCase(each.name, ".cnf")) continue;
    found.push_back(each.name);
    const size_t slash = each.name.rfind('/');
    const std::string base = slash == std::string::npos ? each.name : each.name.substr(slash + 1);
    if (EqualIgnoringAsciiCase(base, stem)) named.push_back(each.name);
  }
  if (found.size() == 1) *relative = found[0];
  if (found.size() > 1 && named.size() == 1) *relative = named[0];
  if (!relative->empty()) return KISS_READ;
  if (found.empty()) return KISS_ARCHIVE_NO_CONFIGURATION;
  for (const std::string& each : found) *detail += (detail->empty() ? "" : ", ") + each;
  return KISS_ARCHIVE_CONFIGURATIONS;
}

int ReadKissArchive(const std::string& path, const std::string& member, KissSet* set,
                    std::vector<KissProblem>* problems, ReadIdentity* archive,
                    std::string* configuration) {
  *set = KissSet();
  configuration->clear();
  KissSource source;
  KissProblem problem;
  if (OpenSetArchive(path, &source, archive, &problem) != KISS_READ) {
    problems->push_back(problem);
    return 0;
  }
  std::string detail;
  const KissReason chosen = ChooseArchiveConfiguration(
      &source, std::filesystem::path(path).filename().string(), member, configuration, &detail);
  if (chosen != KISS_READ) {
    problems->push_back({chosen == KISS_ARCHIVE_NO_MEMBER ? member : path, chosen, detail});
    return 0;
  }
  return ReadKissSetFrom(&source, *configuration, set, problems);
}
