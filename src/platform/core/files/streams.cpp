// SPDX-License-Identifier: MIT
// Buffered streams. "r+t" and "r+b" read (and write) an existing writable
// file, "rt" and "rb" read any existing file; text mode drops every CR and
// ends the file at Ctrl-Z. "w+b" writes a
// temporary file beside its target and renames it into place at the close,
// only when every write succeeded, so no output is ever left half-written.
// pictrim-cut's two switches (cutter_switches.h) live here too: a dry run's
// "w+b" streams, which check as a real open does and then discard, and text
// streams that read UTF-8 lists.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/files/files_internal.h"
#include "platform/core/task/accounting.h"
#include "platform/cutter_switches.h"
#include "platform/encoding.h"
#include "platform/kernel.h"

namespace {

constexpr size_t BufferSize = 64 * 1024;
constexpr size_t Utf8Part = 4096;  // a UTF-8 line is converted in parts of at most this

bool Discarding = false;
bool ReadingUtf8 = false;
void (*TellUnconverted)(const std::string& line) = nullptr;

struct Stream {
  int fd = -1;
  bool text = false;           // "r+t", "rt": CRs dropped, Ctrl-Z ends the file
  bool output = false;         // "w+b"
  bool direct = false;         // "w+b" on a device: written in place, no rename
  bool discard = false;        // "w+b" in a dry run: no file at all
  bool utf8 = false;           // a text stream of a UTF-8 list: lines converted to CP932
  bool failed = false;         // a write failed
  bool atEnd = false;          // end of file, Ctrl-Z or a read error
  std::string target;          // "w+b": the file to replace
  std::string temporary;       // "w+b": where the bytes go until the close
  std::unique_ptr<char[]> in;  // read-ahead, BufferSize bytes once a read needs it
  size_t inCount = 0;          // bytes of `in` read
  size_t inPos = 0;
  off_t inStart = 0;  // file offset of in[0]
  std::string out;    // "w+b": bytes not yet written
  std::string line;   // a UTF-8 list's line, converted, not yet read
  size_t linePos = 0;
  bool begun = false;  // a UTF-8 list's first part has been read
};

std::vector<std::unique_ptr<Stream>>& Streams() {
  static std::vector<std::unique_ptr<Stream>> streams;
  return streams;
}

Stream* FindStream(HSTREAM handle) {
  auto& streams = Streams();
  if (handle < 1 || static_cast<size_t>(handle) > streams.size()) return nullptr;
  return streams[handle - 1].get();
}

HSTREAM AddStream(std::unique_ptr<Stream> stream) {
  auto& streams = Streams();
  Live().streams++;
  for (size_t i = 0; i < streams.size(); ++i) {
    if (!streams[i]) {
      streams[i] = std::move(stream);
      return static_cast<HSTREAM>(i + 1);
    }
  }
  streams.push_back(std::move(stream));
  return static_cast<HSTREAM>(streams.size());
}

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

void Flush(Stream& s) {
  if (s.discard) {
    s.out.clear();
    return;
  }
  if (!s.failed && !WriteAll(s.fd, s.out.data(), s.out.size())) s.failed = true;
  s.out.clear();
}

// ---- Opening ----------------------------------------------------------------

HSTREAM OpenExisting(const std::string& native, bool text, bool forWriting) {
  struct stat info;
  if (stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  if (forWriting && (info.st_mode & 0222) == 0) return 0;  // read-only, whoever asks
  int fd = open(native.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return 0;
  auto stream = std::make_unique<Stream>();
  stream->fd = fd;
  stream->text = text;
  stream->utf8 = text && ReadingUtf8;
  return AddStream(std::move(stream));
}

// A device or pipe is written where it stands; a pipe without a reader is
// refused rather than waited for.
HSTREAM OpenDevice(const std::string& native) {
  int fd = open(native.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto stream = std::make_unique<Stream>();
  stream->fd = fd;
  stream->output = true;
  stream->direct = true;
  return AddStream(std::move(stream));
}

// The process's umask, read once: the program never changes it, and reading
// it means setting it twice.
mode_t Umask() {
  static const mode_t mask = [] {
    mode_t m = umask(0);
    umask(m);
    return m;
  }();
  return mask;
}

// Six letters or digits for a temporary name, from a generator seeded once.
std::string RandomSuffix() {
  static uint64_t state = [] {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<uint64_t>(now.tv_sec) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
           (static_cast<uint64_t>(getpid()) << 20) ^ 0x9E3779B97F4A7C15u;
  }();
  static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    suffix += Letters[state % 62];
  }
  return suffix;
}

// The temporary file that a "w+b" stream writes until its close: beside its
// target, named after it, made with the mode the file is to have (an
// existing file's own, else 0666 less the umask). -1 when it cannot be made.
int CreateTemporary(const std::string& target, mode_t mode, std::string* temporary) {
  const size_t slash = target.rfind('/');
  const std::string stem =
      target.substr(0, slash) + "/." + target.substr(slash + 1).substr(0, 200) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporary = stem + RandomSuffix();
    // Noted before it exists, so a signal never leaves it behind.
    if (!tempfiles::Note(*temporary)) return -1;
    int fd = open(temporary->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) tempfiles::Forget(*temporary);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    // The umask took bits from the mode, or the mode has bits open leaves out.
    if ((mode & Umask()) != 0 || (mode & ~0777) != 0) fchmod(fd, mode);
    return fd;
  }
  return -1;
}

HSTREAM OpenReplacement(const std::string& target, const struct stat* existing) {
  std::string temporary;
  const mode_t mode = existing ? (existing->st_mode & 07777) : (0666 & ~Umask());
  int fd = CreateTemporary(target, mode, &temporary);
  if (fd < 0) return 0;
  auto stream = std::make_unique<Stream>();
  stream->fd = fd;
  stream->output = true;
  stream->target = target;
  stream->temporary = temporary;
  stream->out.reserve(BufferSize);  // appended to without growing
  return AddStream(std::move(stream));
}

// ---- A dry run's stream ---------------------------------------------------------

// What a real open of the target would need: its folder takes a new file
// (the temporary one), and the name fits the file system.
bool CouldReplace(const std::string& target) {
  size_t slash = target.rfind('/');
  std::string folder = slash == 0 ? "/" : target.substr(0, slash);
  struct stat info;
  return target.size() - slash - 1 <= NAME_MAX && stat(folder.c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode) && access(folder.c_str(), W_OK | X_OK) == 0;
}

HSTREAM OpenDiscard() {
  auto stream = std::make_unique<Stream>();
  stream->output = true;
  stream->discard = true;
  return AddStream(std::move(stream));
}

// ---- Opening for writing ----------------------------------------------------------

HSTREAM OpenNew(const std::string& target) {
  if (Discarding) return CouldReplace(target) ? OpenDiscard() : 0;
  return OpenReplacement(target, nullptr);
}

// A name that the run's memory of its folder does not hold is a new file;
// otherwise the file (or a link's target, every link followed) is looked at
// first.
HSTREAM OpenForWriting(const std::string& native, files::Presence presence) {
  if (native.empty() || native.back() == '/') return 0;
  if (presence == files::Presence::Absent) return OpenNew(native);
  std::string target = native;
  struct stat info;
  if (lstat(native.c_str(), &info) != 0) return OpenNew(target);
  if (S_ISLNK(info.st_mode)) {
    target = files::WriteTarget(native);
    if (target.empty() || target.back() == '/') return 0;
    if (stat(target.c_str(), &info) != 0) return OpenNew(target);
  }
  if (S_ISDIR(info.st_mode) || (info.st_mode & 0222) == 0) return 0;
  if (!S_ISREG(info.st_mode)) {
    if (Discarding) return access(target.c_str(), W_OK) == 0 ? OpenDiscard() : 0;
    return OpenDevice(target);
  }
  if (Discarding) return CouldReplace(target) ? OpenDiscard() : 0;
  return OpenReplacement(target, &info);
}

}  // namespace

HSTREAM files::OpenNativeOutput(const std::string& native) {
  if (native.empty() || native[0] != '/') return 0;
  return OpenForWriting(native, files::Presence::Unknown);
}

namespace {

// ---- Reading ----------------------------------------------------------------

bool Refill(Stream& s) {
  s.inStart += static_cast<off_t>(s.inCount);
  if (!s.in) s.in.reset(new char[BufferSize]);
  s.inPos = 0;
  ssize_t n;
  do {
    n = read(s.fd, s.in.get(), BufferSize);
  } while (n < 0 && errno == EINTR);
  s.inCount = n > 0 ? static_cast<size_t>(n) : 0;
  if (n <= 0) s.atEnd = true;
  return n > 0;
}

// The next byte of the file as text mode reads it, or -1 at the end.
int NextFileByte(Stream& s) {
  while (!s.atEnd) {
    if (s.inPos == s.inCount && !Refill(s)) break;
    char c = s.in[s.inPos++];
    if (s.text && c == '\r') continue;
    if (s.text && c == '\x1A') {
      s.atEnd = true;
      break;
    }
    return static_cast<unsigned char>(c);
  }
  return -1;
}

// ---- A UTF-8 list ------------------------------------------------------------------

bool IsContinuation(int c) {
  return (c & 0xC0) == 0x80;
}

// True when the part ends inside a character.
bool EndsInsideCharacter(const std::string& part) {
  size_t start = part.size();
  while (start > 0 && part.size() - start < 3 &&
         IsContinuation(static_cast<unsigned char>(part[start - 1])))
    --start;
  if (start == 0) return false;
  return part.size() - (start - 1) < Utf8Length(static_cast<unsigned char>(part[start - 1]));
}

// The next line of the file (or part of a long line), as read; empty at the end.
std::string NextUtf8Part(Stream& s) {
  std::string part;
  while (part.size() < Utf8Part || EndsInsideCharacter(part)) {
    int c = NextFileByte(s);
    if (c < 0) break;
    part += static_cast<char>(c);
    if (c == '\n') break;
  }
  return part;
}

// Converts the next line that has anything to give into s.line.
bool DecodeUtf8Line(Stream& s) {
  s.line.clear();
  s.linePos = 0;
  while (s.line.empty()) {
    std::string part = NextUtf8Part(s);
    if (part.empty()) return false;
    if (!s.begun && part.rfind("\xEF\xBB\xBF", 0) == 0) part.erase(0, 3);  // the byte-order mark
    s.begun = true;
    const bool lineFeed = !part.empty() && part.back() == '\n';
    if (lineFeed) part.pop_back();
    if (!Utf8ToCp932(part, s.line)) {
      if (TellUnconverted != nullptr) TellUnconverted(part);
      s.line.clear();
    }
    if (lineFeed) s.line += '\n';
  }
  return true;
}

// The next byte the reader sees, or -1 at the end.
int NextByte(Stream& s) {
  if (!s.utf8) return NextFileByte(s);
  if (s.linePos == s.line.size() && !DecodeUtf8Line(s)) return -1;
  return static_cast<unsigned char>(s.line[s.linePos++]);
}

// ---- Writing to an "r+" stream ------------------------------------------------

// Writes at the reading position, as a C stream does after a seek; text mode
// writes each LF as CR LF.
bool WriteInPlace(Stream& s, const char* bytes, size_t count) {
  off_t position = s.inStart + static_cast<off_t>(s.inPos);
  if (lseek(s.fd, position, SEEK_SET) < 0) return false;
  std::string data(bytes, count);
  if (s.text) {
    data.clear();
    for (size_t i = 0; i < count; ++i)
      data += bytes[i] == '\n' ? std::string("\r\n") : std::string(1, bytes[i]);
  }
  bool ok = WriteAll(s.fd, data.data(), data.size());
  s.inCount = 0;
  s.inPos = 0;
  s.inStart = lseek(s.fd, 0, SEEK_CUR);
  s.atEnd = false;
  return ok;
}

}  // namespace

HSTREAM StreamOpen(const char* path, const char* mode) {
  std::string native;
  files::Presence presence = files::Presence::Unknown;
  if (mode == nullptr) return 0;
  const bool writing = std::strcmp(mode, "w+b") == 0;
  if (!files::NativeFilePath(path, native, writing ? &presence : nullptr)) return 0;
  if (std::strcmp(mode, "r+t") == 0) return OpenExisting(native, true, true);
  if (std::strcmp(mode, "r+b") == 0) return OpenExisting(native, false, true);
  if (std::strcmp(mode, "rt") == 0) return OpenExisting(native, true, false);
  if (std::strcmp(mode, "rb") == 0) return OpenExisting(native, false, false);
  if (writing) return OpenForWriting(native, presence);
  return 0;
}

// Like fgets; a buffer with no room for a byte besides the NUL gives nullptr.
char* StreamGets(char* buffer, int size, HSTREAM stream) {
  Stream* s = FindStream(stream);
  if (s == nullptr || s->output || buffer == nullptr || size < 2) return nullptr;
  int n = 0;
  while (n < size - 1) {
    int c = NextByte(*s);
    if (c < 0) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (n == 0) return nullptr;
  buffer[n] = '\0';
  return buffer;
}

size_t StreamWrite(const void* data, size_t size, size_t count, HSTREAM stream) {
  Stream* s = FindStream(stream);
  if (s == nullptr || data == nullptr || size == 0 || count == 0) return 0;
  if (count > SIZE_MAX / size) return 0;
  const char* bytes = static_cast<const char*>(data);
  if (!s->output) {
    if (WriteInPlace(*s, bytes, size * count)) return count;
    s->failed = true;
    return 0;
  }
  if (s->failed) return 0;
  s->out.append(bytes, size * count);
  if (s->out.size() >= BufferSize) Flush(*s);
  return s->failed ? 0 : count;
}

int StreamClose(HSTREAM stream) {
  Stream* s = FindStream(stream);
  if (s == nullptr) return -1;
  if (s->output) Flush(*s);
  bool ok = !s->failed;
  if (!s->discard && close(s->fd) != 0) ok = false;
  if (s->output && !s->direct && !s->discard) {
    if (!tempfiles::Finish(s->temporary, ok ? s->target : std::string())) ok = false;
    if (ok) files::NoteCreated(s->target);
  }
  Streams()[stream - 1].reset();
  Live().streams--;
  return ok ? 0 : -1;
}

void SetOutputDiscarded(int on) {
  Discarding = on != 0;
}

int OutputDiscarded() {
  return Discarding ? 1 : 0;
}

void SetTextStreamsUtf8(int on, void (*unconverted)(const std::string& line)) {
  ReadingUtf8 = on != 0;
  TellUnconverted = unconverted;
}
