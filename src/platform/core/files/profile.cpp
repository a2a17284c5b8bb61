// SPDX-License-Identifier: MIT
// Profile (INI) files: reading an entry with its default, and writing one
// entry so that every other byte of the file stays as it was. The new file
// replaces the old one atomically through a "w+b" stream. The file read last
// is kept in memory while it stays the same.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "platform/core/files/files_internal.h"
#include "platform/core/files/profile_internal.h"
#include "platform/kernel.h"

namespace {

constexpr size_t MaxProfileBytes = size_t{64} << 20;

enum class FileState { Missing, Read, Unreadable };

// The profile file last read, kept until the layer writes it or the file
// changes (another file, size, modification or change time), as Windows
// keeps the profile it last read: start-up reads seven entries, and each
// would read and parse the whole file again. The file is held open while it
// is kept, so that no file made in its place can have its inode number.
struct ProfileMemory {
  bool valid = false;
  int fd = -1;
  std::string native;
  struct stat identity;
  std::string bytes;
  std::vector<profile::Line> lines;  // views into `bytes`
};

ProfileMemory& Memory() {
  static ProfileMemory memory;
  return memory;
}

// Between BeginProfileReads and EndProfileReads: the file as the first read
// found it (read, missing or unreadable), for the path as the caller wrote it.
struct HeldLook {
  bool holding = false;
  bool looked = false;
  std::string file;
  FileState state = FileState::Missing;
};

HeldLook& Held() {
  static HeldLook held;
  return held;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         SameTime(a.st_mtim, b.st_mtim) && SameTime(a.st_ctim, b.st_ctim);
}

void Forget(ProfileMemory& memory) {
  if (memory.fd >= 0) close(memory.fd);
  memory.fd = -1;
  memory.valid = false;
  Held().looked = false;
}

// Only a regular file is read: a device or pipe could give bytes for ever,
// and a FIFO without a writer would hold the open itself if it blocked. The
// file stays open in `kept` when it was read.
FileState ReadFile(const std::string& native, std::string& bytes, struct stat* info, int* kept) {
  bytes.clear();
  int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  FileState state = FileState::Read;
  if (fstat(fd, info) != 0 || !S_ISREG(info->st_mode) || info->st_size > off_t(MaxProfileBytes))
    state = FileState::Unreadable;
  // Read straight into `bytes`: room for the size the file has and a byte
  // more, so that one read takes it all and the next sees its end; a file
  // that grows meanwhile is read on.
  size_t room = state == FileState::Read ? static_cast<size_t>(info->st_size) + 1 : 0;
  while (state == FileState::Read) {
    const size_t had = bytes.size();
    bytes.resize(had + room);
    ssize_t n = read(fd, bytes.data() + had, room);
    bytes.resize(had + (n > 0 ? static_cast<size_t>(n) : 0));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || bytes.size() > MaxProfileBytes) state = FileState::Unreadable;
    if (n <= 0) break;
    room = std::max<size_t>(bytes.size(), 4096);
  }
  if (state == FileState::Read) {
    *kept = fd;
  } else {
    close(fd);
  }
  return state;
}

FileState LookAtProfile(const char* file, const ProfileMemory** memory);

// The profile's bytes and lines, from memory while the file is the one read
// last; `memory` holds them when the state is Read. While reads are held,
// the file is looked at once.
FileState ReadProfile(const char* file, const ProfileMemory** memory) {
  HeldLook& held = Held();
  if (held.holding && held.looked && file != nullptr && held.file == file) {
    *memory = &Memory();
    return held.state;
  }
  const FileState state = LookAtProfile(file, memory);
  if (held.holding && file != nullptr) {
    held.file = file;
    held.state = state;
    held.looked = true;
  }
  return state;
}

FileState LookAtProfile(const char* file, const ProfileMemory** memory) {
  ProfileMemory& kept = Memory();
  std::string native;
  struct stat info;
  bool tried = false;
  const auto stat_ = [&info, &tried](const std::string& at) {
    tried = true;
    return stat(at.c_str(), &info) == 0;
  };
  if (!files::ReachExisting(file, native, stat_)) {
    if (!tried) return FileState::Unreadable;  // a path that does not convert
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  }
  *memory = &kept;
  if (kept.valid && kept.native == native && SameFile(info, kept.identity)) return FileState::Read;
  Forget(kept);
  FileState state = ReadFile(native, kept.bytes, &kept.identity, &kept.fd);
  if (state != FileState::Read) return state;
  kept.native = native;
  kept.lines = profile::ParseLines(kept.bytes);
  kept.valid = true;
  return state;
}

// The value of the entry as a C text (it ends at a NUL byte), or false.
// A file too large for the memory left reads as missing.
bool FindValue(const char* section, const char* entry, const char* file, std::string& value) {
  const ProfileMemory* memory = nullptr;
  if (section == nullptr || entry == nullptr) return false;
  try {
    if (ReadProfile(file, &memory) != FileState::Read) return false;
    const std::vector<profile::Line>& lines = memory->lines;
    int header = profile::FindSection(lines, profile::TrimBlanks(section));
    if (header < 0) return false;
    int line = profile::FindEntry(lines, header, profile::TrimBlanks(entry));
    if (line < 0) return false;
    std::string_view text = lines[line].value;
    value.assign(text.substr(0, text.find('\0')));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// CR LF unless the file's first line ends with a bare LF.
std::string LineEnd(const std::string& bytes) {
  size_t feed = bytes.find('\n');
  return feed != std::string::npos && (feed == 0 || bytes[feed - 1] != '\r') ? "\n" : "\r\n";
}

// The file's bytes with the entry set: replaced in place, added at the end of
// its section, or added with a new section at the end of the file.
std::string WithEntry(const std::string& bytes, std::string_view section, std::string_view entry,
                      std::string_view text) {
  std::vector<profile::Line> lines = profile::ParseLines(bytes);
  std::string eol = LineEnd(bytes);
  std::string entryLine = std::string(entry) + "=" + std::string(text);
  int header = profile::FindSection(lines, section);
  if (header >= 0) {
    int line = profile::FindEntry(lines, header, entry);
    if (line >= 0) {
      const profile::Line& found = lines[line];
      return bytes.substr(0, found.valueStart) + std::string(text) + bytes.substr(found.end);
    }
    const profile::Line& last = lines[profile::LastLineOfSection(lines, header)];
    if (last.next > last.start && bytes[last.next - 1] == '\n')
      return bytes.substr(0, last.next) + entryLine + eol + bytes.substr(last.next);
    return bytes + eol + entryLine;
  }
  std::string out = bytes;
  if (!out.empty() && out.back() != '\n') out += eol;
  return out + "[" + std::string(section) + "]" + eol + entryLine + eol;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

void BeginProfileReads() {
  Held() = HeldLook{.holding = true};
}

void EndProfileReads() {
  Held() = HeldLook{};
}

int GetPrivateProfileString(const char* section, const char* entry, const char* defaultText,
                            char* buffer, int size, const char* file) {
  if (buffer == nullptr || size <= 0) return 0;
  std::string value;
  if (!FindValue(section, entry, file, value)) value = defaultText ? defaultText : "";
  lstrcpyn(buffer, value.c_str(), size);
  return lstrlen(buffer);
}

UINT GetPrivateProfileInt(const char* section, const char* entry, int defaultValue,
                          const char* file) {
  std::string value;
  if (!FindValue(section, entry, file, value)) return static_cast<WORD>(defaultValue);
  const char* p = value.c_str();
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return static_cast<WORD>(defaultValue);
  unsigned number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) number = (number * 10 + (*p - '0')) & 0xFFFF;
  return static_cast<WORD>(negative ? 0u - number : number);
}

// Names and texts that would break the file's lines are refused.
BOOL WritePrivateProfileString(const char* section, const char* entry, const char* text,
                               const char* file) {
  if (section == nullptr || entry == nullptr || text == nullptr) return FALSE;
  std::string_view sectionName = profile::TrimBlanks(section);
  std::string_view entryName = profile::TrimBlanks(entry);
  if (sectionName.empty() || entryName.empty() || HasLineBreak(sectionName) ||
      HasLineBreak(entryName) || HasLineBreak(text) ||
      sectionName.find(']') != std::string_view::npos ||
      entryName.find('=') != std::string_view::npos || entryName.front() == '[' ||
      entryName.front() == ';')
    return FALSE;
  const ProfileMemory* memory = nullptr;
  std::string replaced;
  try {
    // Looked at afresh, held or not: a write keeps what the file holds now.
    FileState state = LookAtProfile(file, &memory);
    if (state == FileState::Unreadable) return FALSE;
    const std::string bytes = state == FileState::Read ? memory->bytes : std::string();
    replaced = WithEntry(bytes, sectionName, entryName, text);
  } catch (const std::bad_alloc&) {
    Forget(Memory());
    return FALSE;  // a file too large for the memory left is not written
  }
  Forget(Memory());
  HSTREAM stream = StreamOpen(file, "w+b");
  if (stream == 0) return FALSE;
  bool written = replaced.empty() || StreamWrite(replaced.data(), replaced.size(), 1, stream) == 1;
  int closed = StreamClose(stream);
  return written && closed == 0 ? TRUE : FALSE;
}
