// SPDX-License-Identifier: MIT
// Small fixtures for tests: temporary folders, files, tiny BMPs, and running
// the programs as a user would.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"

namespace fixtures {

// Bytes written as numbers, for file fixtures and expected contents.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// A little-endian number's bytes (platform/bytes.h): its low 16 or 32 bits.
inline std::string Le16(uint32_t value) {
  std::string s;
  AppendLe16(s, value);
  return s;
}

inline std::string Le32(uint32_t value) {
  std::string s;
  AppendLe32(s, value);
  return s;
}

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);  // empty when missing
bool Exists(const std::string& path);
// Makes a chain of folders under `base` (each name at most 100 bytes) so
// that the last one's path, "base/...", is exactly `length` bytes; returns
// that path, or "" when the folders cannot be made.
std::string MakeDeepFolder(const std::string& base, size_t length);
// Empty when /dev/full is the full character device (1, 7), that stands
// for a full disk; otherwise why not, for a test to skip with. A test that
// wrote to a missing /dev/full would make a regular file there.
std::string FullDeviceProblem();

struct Rgb {
  uint8_t r, g, b;
};

// An 8-bit BI_RGB BMP file (with its 14-byte file header) from rows of
// palette indices, row 0 at the top. `colors` is the colour table.
// `topDown` stores a negative height and the rows top first.
std::string MakeBmp8(const std::vector<std::vector<uint8_t>>& rows, const std::vector<Rgb>& colors,
                     bool topDown = false);
// The same from a flat index array of width x height.
std::string MakeBmp8(int width, int height, const std::vector<uint8_t>& indices,
                     const std::vector<Rgb>& colors, bool topDown = false);
// A 256-colour table where entry i is a distinct colour (i, 255 - i, i * 7).
std::vector<Rgb> DistinctColors(int count);

// A packed DIB (no file header) from raw parts, for drawing tests:
// header fields are written as given, then `table`, then `pixels`.
struct DibSpec {
  uint32_t headerSize = 40;
  int32_t width = 1;
  int32_t height = 1;
  uint16_t planes = 1;
  uint16_t bitCount = 8;
  uint32_t compression = 0;
  uint32_t sizeImage = 0;
  uint32_t clrUsed = 0;
  std::string table;   // raw bytes after the header (colour table or masks)
  std::string pixels;  // raw pixel bytes
};
std::string MakeDib(const DibSpec& spec);
// A BMP file: 14-byte file header + the DIB; `declaredSize` 0 means the true size.
std::string WithFileHeader(const std::string& dib, uint32_t declaredSize = 0);

// Runs a program with arguments in `workdir`; captures standard output and
// standard error separately. Returns the exit status (or -1).
struct ProgramResult {
  int status;
  std::string out;
  std::string err;
};
ProgramResult RunProgram(const std::string& exe, const std::vector<std::string>& args,
                         const std::string& workdir = "", const std::string& stdinText = "");

// Starts a program as RunProgram does but without waiting, its standard
// output and error going to the files named (or /dev/null when empty).
// Returns its process id, or -1.
int StartProgram(const std::string& exe, const std::vector<std::string>& args,
                 const std::string& workdir, const std::string& outPath = "",
                 const std::string& errPath = "");
// Waits for a started program; its wait status (see <sys/wait.h>), or -1.
int WaitProgram(int pid);

// pictrim-script on a script text; the script file is written into `dir`.
ProgramResult RunScript(const std::string& dir, const std::string& script);

// Quotes a path or text for a script line.
std::string Quote(const std::string& text);

// The test data that lies beside the source tree (../shared: BMP Suite, the
// KiSS sets), never copied here. A clone has none: a test that needs it
// asks SharedMissing first and is skipped with its one line.
std::string SharedDir();
// "" when SharedDir()/name is there; else the skip's line, naming the folder.
std::string SharedMissing(const std::string& name);

}  // namespace fixtures

// Skips the test when the shared folder `name` is missing.
#define SKIP_WITHOUT_SHARED(name)                                      \
  do {                                                                 \
    const std::string shared_missing_ = fixtures::SharedMissing(name); \
    if (!shared_missing_.empty()) GTEST_SKIP() << shared_missing_;     \
  } while (0)
