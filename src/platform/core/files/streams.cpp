// SPDX-License-Identifier: MIT
// Buffered streams. "r+t" and "r+b" read (and write) an existing writable
// file, "rt" and "rb" read any existing file; text mode drops every CR and
// ends the file at Ctrl-Z. "w+b" (every StreamCreate) writes a temporary
// file beside its target, through the target folder's descriptor that
// output_place.cpp found, and renames it into place at the close, only when
// every write succeeded, so no output is ever left half-written.
// pictrim-cut's two switches (cutter_switches.h) live here too: a dry run's
// "w+b" streams, which check as a real open does and then discard, and text
// streams that read UTF-8 lists.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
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

// What a stream is, decided at its open.
enum class StreamKind {
  Read,      // "r+b", "rb"
  ReadText,  // "r+t", "rt": CRs dropped, Ctrl-Z ends the file
  ReadUtf8,  // "r+t", "rt" of a UTF-8 list: as ReadText, lines converted to CP932
  Replace,   // "w+b": a temporary file renamed over the target at the close
  Direct,    // "w+b" on the user's own device or pipe: written in place
  Discard,   // "w+b" in a dry run: no file at all
};

struct Stream {
  StreamKind kind = StreamKind::Read;
  int fd = -1;
  int folder = -1;              // Replace: the target's folder (O_PATH), owned or lent
  bool folderLent = false;      // Replace: `folder` is the run's memory's (ReleaseFolder)
  std::string target;           // Replace: the name to replace in `folder`
  std::string temporary;        // Replace: where the bytes go until the close, in `folder`
  std::string native;           // Replace: the path as written, for the run's memory
  bool failed = false;          // a write failed
  int error = 0;                // the system's reason for it (errno)
  bool atEnd = false;           // end of file, Ctrl-Z or a read error
  bool endAfterBuffer = false;  // the file was seen to end right after what `in` holds
  bool begun = false;           // a UTF-8 list's first part has been read
  std::unique_ptr<char[]> in;   // read-ahead, BufferSize bytes once a read needs it
  size_t inCount = 0;           // bytes of `in` read
  size_t inPos = 0;
  off_t inStart = 0;  // file offset of in[0]
  std::string out;    // "w+b": bytes not yet written
  std::string line;   // a UTF-8 list's line, converted, not yet read
  size_t linePos = 0;
};

bool IsOutput(const Stream& s) {
  return s.kind == StreamKind::Replace || s.kind == StreamKind::Direct ||
         s.kind == StreamKind::Discard;
}

bool IsText(const Stream& s) {
  return s.kind == StreamKind::ReadText || s.kind == StreamKind::ReadUtf8;
}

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

// False with errno set when the system took fewer bytes.
bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // took nothing, said nothing
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// Bytes of an output stream to its file (none for a dry run's), after what
// it holds buffered; the first failure is kept.
void Put(Stream& s, const char* bytes, size_t count) {
  if (s.kind == StreamKind::Discard) return;
  if (!s.failed && !WriteAll(s.fd, bytes, count)) {
    s.failed = true;
    s.error = errno;
    files::OutputErrno = errno;
  }
}

void Flush(Stream& s) {
  Put(s, s.out.data(), s.out.size());
  s.out.clear();
}

// ---- Opening ----------------------------------------------------------------

// The next part of the file into the read-ahead; false at its end (or a
// read error).
bool Refill(Stream& s) {
  s.inStart += static_cast<off_t>(s.inCount);
  if (!s.in) s.in.reset(new char[BufferSize]);
  s.inPos = 0;
  ssize_t n = 0;
  if (!s.endAfterBuffer) {
    do {
      n = read(s.fd, s.in.get(), BufferSize);
    } while (n < 0 && errno == EINTR);
  }
  s.endAfterBuffer = false;
  s.inCount = n > 0 ? static_cast<size_t>(n) : 0;
  if (n <= 0) s.atEnd = true;
  return n > 0;
}

// True when the stream's file begins with UTF-8's byte-order mark, read into
// the read-ahead as the stream's first part.
bool BeginsWithMark(Stream& s) {
  Refill(s);
  return s.inCount >= 3 && std::memcmp(s.in.get(), "\xEF\xBB\xBF", 3) == 0;
}

// `info` is the file's at `native`, as a stat just gave it.
HSTREAM OpenExisting(const std::string& native, const struct stat& info, bool text,
                     bool forWriting) {
  if (!S_ISREG(info.st_mode)) return 0;
  if (forWriting && (info.st_mode & 0222) == 0) return 0;  // read-only, whoever asks
  int fd = open(native.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return 0;
  auto stream = std::make_unique<Stream>();
  stream->fd = fd;
  stream->kind = StreamKind::Read;
  // A text that begins with UTF-8's byte-order mark says it is UTF-8 and is
  // read as UTF-8, whatever the switch says: its first part is read now.
  if (text)
    stream->kind =
        ReadingUtf8 || BeginsWithMark(*stream) ? StreamKind::ReadUtf8 : StreamKind::ReadText;
  return AddStream(std::move(stream));
}

// The user's own device or pipe is written where it stands; a pipe without a
// reader is refused rather than waited for.
HSTREAM OpenDevice(const std::string& native) {
  int fd = open(native.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    files::OutputErrno = errno;
    return 0;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto stream = std::make_unique<Stream>();
  stream->fd = fd;
  stream->kind = StreamKind::Direct;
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

// Six letters or digits for a temporary name, from a generator seeded once,
// appended to it.
void AppendRandomSuffix(std::string* name) {
  static uint64_t state = [] {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<uint64_t>(now.tv_sec) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
           (static_cast<uint64_t>(getpid()) << 20) ^ 0x9E3779B97F4A7C15u;
  }();
  static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int i = 0; i < 6; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    *name += Letters[state % 62];
  }
}

// The temporary file that a "w+b" stream writes until its close: in its
// target's folder (through the folder's descriptor), named after it and its
// owner, locked while written (temp_files.cpp), made
// with the mode the file is to have (an existing file's own, else 0666 less
// the umask). -1 when it cannot be made.
int CreateTemporary(int folder, const std::string& target, mode_t mode, std::string* temporary) {
  *temporary = tempfiles::Stem(target);
  const size_t stem = temporary->size();
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary->resize(stem);
    AppendRandomSuffix(temporary);
    // Noted before it exists, so a signal never leaves it behind.
    if (!tempfiles::Note(folder, *temporary)) {
      files::OutputErrno = EMFILE;  // too many streams at once
      return -1;
    }
    int fd = openat(folder, temporary->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    mode);
    if (fd < 0) {
      files::OutputErrno = errno;
      tempfiles::Forget(folder, *temporary);
    }
    if (fd < 0 && files::OutputErrno == EEXIST) continue;
    if (fd < 0) return -1;
    tempfiles::Lock(fd);
    // The umask took bits from the mode, or the mode has bits open leaves out.
    if ((mode & Umask()) != 0 || (mode & ~0777) != 0) fchmod(fd, mode);
    return fd;
  }
  return -1;
}

// The buffer of the last output stream closed, kept for the next: a run
// writes one file after another, and each would otherwise allocate and free
// BufferSize bytes.
std::string& SpareOutput() {
  static std::string spare;
  return spare;
}

// The stream takes the place's folder descriptor, its name and its path.
HSTREAM OpenReplacement(files::OutputPlace& place) {
  auto stream = std::make_unique<Stream>();
  const mode_t mode = place.exists ? (place.info.st_mode & 07777) : (0666 & ~Umask());
  int fd = CreateTemporary(place.folder, place.name, mode, &stream->temporary);
  if (fd < 0) return 0;
  stream->fd = fd;
  stream->kind = StreamKind::Replace;
  stream->folder = place.folder;
  stream->folderLent = place.lent;
  place.folder = -1;
  stream->target = std::move(place.name);
  stream->native = std::move(place.native);
  stream->out.swap(SpareOutput());
  stream->out.reserve(BufferSize);  // appended to without growing
  return AddStream(std::move(stream));
}

// What a real open at the place would need: the user's device takes a
// write, or the folder takes a new file (the temporary one) and the name
// fits the file system.
bool CouldWrite(const files::OutputPlace& place) {
  bool could = false;
  if (!place.device.empty()) {
    could = access(place.device.c_str(), W_OK) == 0;
  } else if (place.name.size() > NAME_MAX) {
    errno = ENAMETOOLONG;
  } else {
    could = faccessat(place.folder, ".", W_OK | X_OK, 0) == 0;
  }
  if (!could) files::OutputErrno = errno;
  return could;
}

HSTREAM OpenDiscard() {
  auto stream = std::make_unique<Stream>();
  stream->kind = StreamKind::Discard;
  return AddStream(std::move(stream));
}

// Every "w+b" stream: the place found once, then one decision: a dry run
// discards what a real open would take, else the device or the temporary
// file.
// `tidy`: the folder is looked through first for the temporary files that
// killed runs left (a single write, whose folder no run's listing sees).
HSTREAM CreateStream(std::string native, files::Presence presence, int rules, int* refusal,
                     const std::string* confinedTo = nullptr, bool tidy = false) {
  files::OutputPlace place;
  int found = files::FindOutputPlace(std::move(native), presence, rules, &place, confinedTo);
  HSTREAM stream = 0;
  if (found == OUTPUT_TAKEN && tidy && !Discarding && place.folder >= 0)
    tempfiles::RemoveAbandonedIn(place.folder);
  if (found == OUTPUT_TAKEN) {
    if (Discarding) {
      stream = CouldWrite(place) ? OpenDiscard() : 0;
    } else {
      stream = place.device.empty() ? OpenReplacement(place) : OpenDevice(place.device);
    }
    if (stream == 0) found = OUTPUT_CANNOT;
  }
  if (refusal != nullptr) *refusal = found;
  return stream;
}

}  // namespace

HSTREAM files::OpenNativeOutput(const std::string& native) {
  return CreateStream(native, files::Presence::Unknown, OUTPUT_ANY_FILE, nullptr);
}

HSTREAM StreamCreate(const char* path, int rules, int* refusal) {
  std::string native;
  files::Presence presence = files::Presence::Unknown;
  if (!files::NativeFilePath(path, native, &presence)) {
    files::OutputErrno = path == nullptr || *path == '\0' ? ENOENT : EILSEQ;
    if (refusal != nullptr) *refusal = OUTPUT_CANNOT;
    return 0;
  }
  return CreateStream(std::move(native), presence, rules, refusal);
}

HSTREAM StreamCreateNative(const char* folder, const char* path, int rules, int* refusal) {
  // Absolute, as given: the folder and the path are joined, nothing else.
  std::string base = folder != nullptr ? folder : "";
  if (base.empty() || base[0] != '/') {
    const std::string& current = files::CurrentFolder();
    base = base.empty() ? current : (current == "/" ? "" : current) + "/" + base;
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string given = path != nullptr ? path : "";
  if (given.empty()) {
    files::OutputErrno = ENOENT;
    if (refusal != nullptr) *refusal = OUTPUT_CANNOT;
    return 0;
  }
  std::string native = given[0] == '/' ? given : (base == "/" ? "" : base) + "/" + given;
  return CreateStream(std::move(native), files::Presence::Unknown, rules, refusal, &base, true);
}

int PeekOutput(const char* path, int rules, char* head, int size, int* count) {
  std::string native;
  files::Presence presence = files::Presence::Unknown;
  *count = 0;
  if (!files::NativeFilePath(path, native, &presence)) return OUTPUT_STANDS_UNREADABLE;
  files::OutputPlace place;
  const int found = files::FindOutputPlace(native, presence, rules, &place);
  if (found == OUTPUT_OUTSIDE) return OUTPUT_STANDS_OUTSIDE;
  if (found != OUTPUT_TAKEN) {
    // Refused as it stands: a folder, a read-only file or something else.
    if (place.exists && S_ISDIR(place.info.st_mode)) return OUTPUT_STANDS_FOLDER;
    if (place.exists && S_ISLNK(place.info.st_mode)) return OUTPUT_STANDS_UNREADABLE;  // a loop
    if (place.exists && !S_ISREG(place.info.st_mode)) return OUTPUT_STANDS_OTHER;
    if (!place.exists) return OUTPUT_STANDS_UNREADABLE;
  }
  if (!place.device.empty()) return OUTPUT_STANDS_OTHER;
  if (!place.exists) return OUTPUT_STANDS_NOTHING;
  int fd = openat(place.folder, place.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return OUTPUT_STANDS_UNREADABLE;
  struct stat info;
  int standing = OUTPUT_STANDS_FILE;
  if (fstat(fd, &info) != 0) {
    standing = OUTPUT_STANDS_UNREADABLE;
  } else if (S_ISDIR(info.st_mode)) {
    standing = OUTPUT_STANDS_FOLDER;
  } else if (!S_ISREG(info.st_mode)) {
    standing = OUTPUT_STANDS_OTHER;
  } else {
    while (*count < size) {
      ssize_t n = read(fd, head + *count, static_cast<size_t>(size - *count));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) standing = OUTPUT_STANDS_UNREADABLE;
      if (n <= 0) break;
      *count += static_cast<int>(n);
    }
  }
  close(fd);
  return standing;
}

namespace {

// ---- Reading ----------------------------------------------------------------

// The next byte of the file as text mode reads it, or -1 at the end.
int NextFileByte(Stream& s) {
  while (!s.atEnd) {
    if (s.inPos == s.inCount && !Refill(s)) break;
    char c = s.in[s.inPos++];
    if (IsText(s) && c == '\r') continue;
    if (IsText(s) && c == '\x1A') {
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

// The part converted a character at a time, each one CP932 lacks (or a byte
// that begins no whole character) read as DEL: with no one told of the line,
// it stays a line, so the names after it keep their places, and the program
// refuses the name for its control byte.
std::string MarkedConversion(const std::string& part) {
  std::string line, converted;
  for (size_t i = 0; i < part.size();) {
    size_t length = Utf8Length(static_cast<unsigned char>(part[i]));
    if (length == 0 || i + length > part.size()) length = 1;
    for (size_t k = 1; k < length; ++k)
      if (!IsContinuation(static_cast<unsigned char>(part[i + k]))) length = 1;
    const bool whole = Utf8ToCp932(part.substr(i, length), converted) && !converted.empty();
    line += whole ? converted : std::string("\x7F");
    i += length;
  }
  return line;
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
      if (TellUnconverted != nullptr) {
        TellUnconverted(part);
        s.line.clear();
      } else {
        s.line = MarkedConversion(part);
      }
    }
    if (lineFeed) s.line += '\n';
  }
  return true;
}

// The next byte the reader sees, or -1 at the end.
int NextByte(Stream& s) {
  if (s.kind != StreamKind::ReadUtf8) return NextFileByte(s);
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
  if (IsText(s)) {
    data.clear();
    for (size_t i = 0; i < count; ++i)
      data += bytes[i] == '\n' ? std::string("\r\n") : std::string(1, bytes[i]);
  }
  bool ok = WriteAll(s.fd, data.data(), data.size());
  s.endAfterBuffer = false;
  s.inCount = 0;
  s.inPos = 0;
  s.inStart = lseek(s.fd, 0, SEEK_CUR);
  s.atEnd = false;
  return ok;
}

}  // namespace

HSTREAM StreamOpen(const char* path, const char* mode) {
  std::string native;
  if (mode == nullptr) return 0;
  if (std::strcmp(mode, "w+b") == 0) {
    files::Presence presence = files::Presence::Unknown;
    if (!files::NativeFilePath(path, native, &presence)) {
      files::OutputErrno = path == nullptr || *path == '\0' ? ENOENT : EILSEQ;
      return 0;
    }
    return CreateStream(std::move(native), presence, OUTPUT_ANY_FILE, nullptr);
  }
  const bool text = std::strcmp(mode, "r+t") == 0 || std::strcmp(mode, "rt") == 0;
  const bool forWriting = std::strcmp(mode, "r+t") == 0 || std::strcmp(mode, "r+b") == 0;
  if (!text && !forWriting && std::strcmp(mode, "rb") != 0) return 0;
  struct stat info;
  const auto stat_ = [&info](const std::string& at) { return stat(at.c_str(), &info) == 0; };
  if (!files::ReachExisting(path, native, stat_)) return 0;
  return OpenExisting(native, info, text, forWriting);
}

// Like fgets; a buffer with no room for a byte besides the NUL gives nullptr.
char* StreamGets(char* buffer, int size, HSTREAM stream) {
  Stream* s = FindStream(stream);
  if (s == nullptr || IsOutput(*s) || buffer == nullptr || size < 2) return nullptr;
  int n = 0;
  while (n < size - 1) {
    // The bytes up to the next one that is read otherwise (the line's end;
    // in text mode a CR or a Ctrl-Z) are taken from the buffer as they are.
    if (s->kind != StreamKind::ReadUtf8 && !s->atEnd && s->inPos < s->inCount) {
      const char* from = s->in.get() + s->inPos;
      const size_t room =
          std::min<size_t>(static_cast<size_t>(size - 1 - n), s->inCount - s->inPos);
      size_t run = 0;
      while (run < room && from[run] != '\n' &&
             !(IsText(*s) && (from[run] == '\r' || from[run] == '\x1A')))
        ++run;
      std::memcpy(buffer + n, from, run);
      n += static_cast<int>(run);
      s->inPos += run;
      if (n == size - 1) break;
    }
    int c = NextByte(*s);
    if (c < 0) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (n == 0) return nullptr;
  buffer[n] = '\0';
  return buffer;
}

size_t StreamRead(void* data, size_t size, size_t count, HSTREAM stream) {
  Stream* s = FindStream(stream);
  if (s == nullptr || IsOutput(*s) || data == nullptr || size == 0 || count == 0) return 0;
  if (count > SIZE_MAX / size) return 0;
  char* bytes = static_cast<char*>(data);
  const size_t wanted = size * count;
  size_t done = 0;
  while (done < wanted) {
    if (s->kind == StreamKind::Read && !s->atEnd && s->inPos < s->inCount) {
      // A binary stream's bytes straight from its buffer.
      const size_t run = std::min(wanted - done, s->inCount - s->inPos);
      std::memcpy(bytes + done, s->in.get() + s->inPos, run);
      s->inPos += run;
      done += run;
      continue;
    }
    int c = NextByte(*s);
    if (c < 0) break;
    bytes[done++] = static_cast<char>(c);
  }
  return done / size;
}

size_t StreamWrite(const void* data, size_t size, size_t count, HSTREAM stream) {
  Stream* s = FindStream(stream);
  if (s == nullptr || data == nullptr || size == 0 || count == 0) return 0;
  if (count > SIZE_MAX / size) return 0;
  const char* bytes = static_cast<const char*>(data);
  if (!IsOutput(*s)) {
    if (WriteInPlace(*s, bytes, size * count)) return count;
    s->failed = true;
    return 0;
  }
  if (s->failed) {
    files::OutputErrno = s->error;
    return 0;
  }
  // What is buffered goes first when these bytes would not fit beside it,
  // and bytes as many as the buffer holds go straight on: the buffer never
  // grows, nor is what it holds moved.
  const size_t total = size * count;
  if (s->out.size() + total > BufferSize) Flush(*s);
  if (total >= BufferSize) {
    Put(*s, bytes, total);
  } else {
    s->out.append(bytes, total);
    if (s->out.size() >= BufferSize) Flush(*s);
  }
  return s->failed ? 0 : count;
}

int StreamFileHoldsNul(HSTREAM stream) {
  Stream* s = FindStream(stream);
  if (s == nullptr || IsOutput(*s)) return 0;
  // A stream that has read nothing yet reads its first part now, as it
  // would at its first read; the read-ahead counts when it begins the file.
  if (s->inStart == 0 && s->inCount == 0 && !s->atEnd) Refill(*s);
  off_t offset = 0;
  if (s->inStart == 0) {
    if (s->inCount > 0 && std::memchr(s->in.get(), '\0', s->inCount) != nullptr) return 1;
    offset = static_cast<off_t>(s->inCount);
  }
  // Most lists end within the read-ahead: a small part on the stack asks
  // whether the file goes on, and a larger one is had only when it does.
  char first[64];
  std::unique_ptr<char[]> larger;
  char* part = first;
  size_t size = sizeof first;
  for (;;) {
    ssize_t n = pread(s->fd, part, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 && s->inStart == 0 && offset == static_cast<off_t>(s->inCount) && !s->atEnd)
      s->endAfterBuffer = true;  // the next refill need not ask
    if (n <= 0) return 0;
    if (std::memchr(part, '\0', static_cast<size_t>(n)) != nullptr) return 1;
    offset += n;
    if (!larger) {
      larger.reset(new char[BufferSize]);
      part = larger.get();
      size = BufferSize;
    }
  }
}

int StreamClose(HSTREAM stream) {
  Stream* s = FindStream(stream);
  if (s == nullptr) return -1;
  if (IsOutput(*s)) Flush(*s);
  bool ok = !s->failed;
  int error = s->error;
  if (s->kind != StreamKind::Discard && close(s->fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (s->kind == StreamKind::Replace) {
    if (!tempfiles::Finish(s->folder, s->temporary, ok ? s->target : std::string()) && ok) {
      ok = false;
      error = errno;
    }
    files::ReleaseFolder(s->folder, s->folderLent);
    if (ok) files::NoteCreated(s->native);
  }
  if (!ok && IsOutput(*s)) files::OutputErrno = error;
  if (s->out.capacity() > SpareOutput().capacity()) SpareOutput().swap(s->out);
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
