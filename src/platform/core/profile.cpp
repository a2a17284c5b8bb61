// Profile (INI) files: reading an entry with its default, and writing one
// entry so that every other byte of the file stays as it was. The new file
// replaces the old one atomically through a "w+b" stream.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/core/files_internal.h"
#include "platform/core/profile_internal.h"
#include "platform/kernel.h"

namespace {

constexpr size_t MaxProfileBytes = size_t{64} << 20;

enum class FileState { Missing, Read, Unreadable };

// Only a regular file is read: a device or pipe could give bytes for ever,
// and a FIFO without a writer would hold the open itself if it blocked.
FileState ReadProfile(const char* file, std::string& bytes) {
  bytes.clear();
  std::string native;
  if (!files::NativeFilePath(file, native)) return FileState::Unreadable;
  int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  struct stat info;
  FileState state = FileState::Read;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > off_t(MaxProfileBytes))
    state = FileState::Unreadable;
  char chunk[65536];
  while (state == FileState::Read) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || bytes.size() + n > MaxProfileBytes) state = FileState::Unreadable;
    if (n <= 0) break;
    bytes.append(chunk, n);
  }
  close(fd);
  return state;
}

// The value of the entry as a C text (it ends at a NUL byte), or false.
// A file too large for the memory left reads as missing.
bool FindValue(const char* section, const char* entry, const char* file, std::string& value) {
  std::string bytes;
  if (section == nullptr || entry == nullptr) return false;
  try {
    if (ReadProfile(file, bytes) != FileState::Read) return false;
    std::vector<profile::Line> lines = profile::ParseLines(bytes);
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
  std::string bytes;
  std::string replaced;
  try {
    if (ReadProfile(file, bytes) == FileState::Unreadable) return FALSE;
    replaced = WithEntry(bytes, sectionName, entryName, text);
  } catch (const std::bad_alloc&) {
    return FALSE;  // a file too large for the memory left is not written
  }
  HSTREAM stream = StreamOpen(file, "w+b");
  if (stream == 0) return FALSE;
  bool written = replaced.empty() || StreamWrite(replaced.data(), replaced.size(), 1, stream) == 1;
  int closed = StreamClose(stream);
  return written && closed == 0 ? TRUE : FALSE;
}
