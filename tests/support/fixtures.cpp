// SPDX-License-Identifier: MIT
// Test fixtures: temporary folders, files, tiny BMPs and program runs.
#include "support/fixtures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/bytes.h"

namespace fixtures {

namespace {

// In a child, with its standard files set: the program in `workdir`.
[[noreturn]] void ExecProgram(const std::string& exe, const std::vector<std::string>& args,
                              const std::string& workdir) {
  if (!workdir.empty() && chdir(workdir.c_str()) != 0) _exit(126);
  // Settings the user saved must not reach a test: unless a test chose a
  // settings folder, the program gets an empty one of the test's own.
  if (std::getenv("XDG_CONFIG_HOME") == nullptr) {
    const std::string config = (workdir.empty() ? std::string("/tmp") : workdir) + "/.config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(exe.c_str(), argv.data());
  _exit(127);
}

std::string ReadFd(int fd) {
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  return out;
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pictrim-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Read-only files and folders made by tests must not stop the clean-up.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
    chmod(entry.path().c_str(), 0755);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

std::string MakeDeepFolder(const std::string& base, size_t length) {
  std::string path = base;
  for (char letter = 'a'; path.size() < length; letter = letter == 'z' ? 'a' : letter + 1) {
    const size_t left = length - path.size() - 1;  // after the "/"
    // Never leave a rest of one byte that needs a "/" of its own.
    const size_t name = left <= 100 ? left : (left - 100 < 2 ? 90 : 100);
    path += "/" + std::string(name, letter);
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return "";
  }
  return path.size() == length ? path : "";
}

std::string FullDeviceProblem() {
  struct stat info;
  if (stat("/dev/full", &info) != 0) return "/dev/full is missing";
  if (!S_ISCHR(info.st_mode) || major(info.st_rdev) != 1 || minor(info.st_rdev) != 7)
    return "/dev/full is not the full character device (1, 7)";
  return "";
}

std::vector<Rgb> DistinctColors(int count) {
  std::vector<Rgb> colors;
  for (int i = 0; i < count; ++i)
    colors.push_back(
        {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)});
  return colors;
}

std::string MakeDib(const DibSpec& spec) {
  std::string s;
  AppendLe32(s, spec.headerSize);
  AppendLe32(s, static_cast<uint32_t>(spec.width));
  AppendLe32(s, static_cast<uint32_t>(spec.height));
  AppendLe16(s, spec.planes);
  AppendLe16(s, spec.bitCount);
  AppendLe32(s, spec.compression);
  AppendLe32(s, spec.sizeImage);
  AppendLe32(s, 2835);
  AppendLe32(s, 2835);
  AppendLe32(s, spec.clrUsed);
  AppendLe32(s, 0);
  while (s.size() < spec.headerSize) s.push_back('\0');
  return s + spec.table + spec.pixels;
}

std::string WithFileHeader(const std::string& dib, uint32_t declaredSize) {
  std::string s = "BM";
  AppendLe32(s, declaredSize != 0 ? declaredSize : static_cast<uint32_t>(dib.size() + 14));
  AppendLe32(s, 0);
  // Pixel offset: after the header and table, when they are standard.
  uint32_t headerSize = dib.size() >= 4 ? static_cast<uint8_t>(dib[0]) : 40;
  AppendLe32(s, 14 + headerSize);
  return s + dib;
}

std::string MakeBmp8(int width, int height, const std::vector<uint8_t>& indices,
                     const std::vector<Rgb>& colors, bool topDown) {
  DibSpec spec;
  spec.width = width;
  spec.height = topDown ? -height : height;
  spec.bitCount = 8;
  spec.clrUsed = static_cast<uint32_t>(colors.size());
  for (const Rgb& c : colors) {
    spec.table.push_back(static_cast<char>(c.b));
    spec.table.push_back(static_cast<char>(c.g));
    spec.table.push_back(static_cast<char>(c.r));
    spec.table.push_back('\0');
  }
  const int stride = (width + 3) & ~3;
  spec.pixels.assign(static_cast<size_t>(stride) * height, '\0');
  for (int y = 0; y < height; ++y) {
    const int stored = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x)
      spec.pixels[static_cast<size_t>(stored) * stride + x] =
          static_cast<char>(indices[static_cast<size_t>(y) * width + x]);
  }
  spec.sizeImage = static_cast<uint32_t>(spec.pixels.size());
  std::string dib = MakeDib(spec);
  std::string file = WithFileHeader(dib);
  // Pixel offset after the colour table.
  uint32_t offset = 14 + 40 + static_cast<uint32_t>(spec.table.size());
  for (int i = 0; i < 4; ++i) file[10 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
  return file;
}

std::string MakeBmp8(const std::vector<std::vector<uint8_t>>& rows, const std::vector<Rgb>& colors,
                     bool topDown) {
  const int height = static_cast<int>(rows.size());
  const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
  std::vector<uint8_t> flat;
  for (const auto& row : rows) flat.insert(flat.end(), row.begin(), row.end());
  return MakeBmp8(width, height, flat, colors, topDown);
}

int StartProgram(const std::string& exe, const std::vector<std::string>& args,
                 const std::string& workdir, const std::string& outPath,
                 const std::string& errPath) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  int in = open("/dev/null", O_RDONLY);
  int out =
      open(outPath.empty() ? "/dev/null" : outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err =
      open(errPath.empty() ? "/dev/null" : errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  for (int fd : {in, out, err})
    if (fd > 2) close(fd);
  ExecProgram(exe, args, workdir);
}

int WaitProgram(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

ProgramResult RunProgram(const std::string& exe, const std::vector<std::string>& args,
                         const std::string& workdir, const std::string& stdinText) {
  // Output goes to temporary files, so no pipe can fill up and stall the child.
  FILE* outFile = tmpfile();
  FILE* errFile = tmpfile();
  FILE* inFile = tmpfile();
  if (outFile == nullptr || errFile == nullptr || inFile == nullptr) return {-1, "", ""};
  fwrite(stdinText.data(), 1, stdinText.size(), inFile);
  fflush(inFile);
  rewind(inFile);
  pid_t pid = fork();
  if (pid < 0) return {-1, "", ""};
  if (pid == 0) {
    dup2(fileno(inFile), 0);
    dup2(fileno(outFile), 1);
    dup2(fileno(errFile), 2);
    ExecProgram(exe, args, workdir);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  rewind(outFile);
  rewind(errFile);
  std::string out = ReadFd(fileno(outFile));
  std::string err = ReadFd(fileno(errFile));
  fclose(outFile);
  fclose(errFile);
  fclose(inFile);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err};
}

ProgramResult RunScript(const std::string& dir, const std::string& script) {
  const std::string path = dir + "/test.script";
  WriteFile(path, script);
  return RunProgram(PICTRIM_SCRIPT_EXE, {path}, dir);
}

std::string Quote(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') q.push_back('\\');
    q.push_back(c);
  }
  return q + "\"";
}

std::string SharedDir() {
  return PICTRIM_SHARED_DIR;
}

std::string SharedMissing(const std::string& name) {
  const std::string folder = SharedDir() + "/" + name;
  struct stat info;
  if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return "";
  return "skipped: " + folder + " is missing (test data kept beside the source, not in it)";
}

}  // namespace fixtures
