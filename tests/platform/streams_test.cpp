// SPDX-License-Identifier: MIT
// Buffered streams: the text-mode rules, the modes' refusals, and output that
// is never left half-written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/testing.h"
#include "support/fixtures.h"
#include "support/program_path.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;
using fixtures::ProgramPath;
using fixtures::ReadFile;
using fixtures::TempDir;
using fixtures::WriteFile;

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every piece StreamGets gives, reading with a buffer of `size` bytes.
std::vector<std::string> Pieces(const std::string& path, const char* mode, int size) {
  std::vector<std::string> pieces;
  HSTREAM stream = StreamOpen(ProgramPath(path).c_str(), mode);
  EXPECT_NE(stream, 0) << path;
  if (stream == 0) return pieces;
  std::vector<char> buffer(size + 1, 'x');
  while (StreamGets(buffer.data(), size, stream)) {
    pieces.emplace_back(buffer.data());
    EXPECT_EQ(buffer[size], 'x') << "wrote past the size";
  }
  EXPECT_EQ(StreamClose(stream), 0);
  return pieces;
}

struct TextCase {
  const char* name;
  std::string bytes;
  int size;
  std::vector<std::string> pieces;
};

class TextMode : public testing::TestWithParam<TextCase> {};

TEST_P(TextMode, Pieces) {
  TempDir dir;
  WriteFile(dir.file("list.cpn"), GetParam().bytes);
  EXPECT_EQ(Pieces(dir.file("list.cpn"), "r+t", GetParam().size), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMode,
    testing::Values(TextCase{"CrLf", "a\r\nb\r\n", 80, {"a\n", "b\n"}},
                    TextCase{"EveryCrDropped", "a\rb\r\r\n\rc", 80, {"ab\n", "c"}},
                    TextCase{"NoFinalLineFeed", "one\ntwo", 80, {"one\n", "two"}},
                    TextCase{"CtrlZEndsTheFile", "one\ntwo\x1Athree\nfour\n", 80, {"one\n", "two"}},
                    TextCase{"CtrlZFirst", "\x1A\nrest\n", 80, {}}, TextCase{"Empty", "", 80, {}},
                    TextCase{"PiecesOfAtMostSizeMinusOne", "abcdefgh\n", 4, {"abc", "def", "gh\n"}},
                    TextCase{"LineFeedFitsExactly", "abc\nd\n", 5, {"abc\n", "d\n"}},
                    TextCase{"CrDoesNotCountTowardsSize", "ab\r\r\rc\n", 4, {"abc", "\n"}},
                    TextCase{"SizeTwo", "ab\n", 2, {"a", "b", "\n"}}),
    [](const testing::TestParamInfo<TextCase>& p) { return std::string(p.param.name); });

TEST(Streams, BinaryModeKeepsCrAndCtrlZ) {
  TempDir dir;
  WriteFile(dir.file("p.bmp"), std::string("a\r\n\x1A\x00z", 6));
  std::vector<std::string> pieces = Pieces(dir.file("p.bmp"), "r+b", 80);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], "a\r\n");
  EXPECT_EQ(pieces[1], "\x1A") << "then a NUL, as fgets gives it";
}

// A line of CR LF pairs across the read-ahead's 64 KiB boundary.
TEST(Streams, TextModeAcrossTheReadAhead) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 30000; ++i) bytes += "ab\r\n";
  WriteFile(dir.file("long.cpn"), bytes);
  std::vector<std::string> pieces = Pieces(dir.file("long.cpn"), "r+t", 81);
  ASSERT_EQ(pieces.size(), 30000u);
  for (const std::string& piece : pieces) ASSERT_EQ(piece, "ab\n");
}

// StreamRead gives the bytes StreamGets gives, NULs and all, across the
// read-ahead's boundary; in text mode without the CRs and up to a Ctrl-Z.
TEST(Streams, ReadGivesWholeItemsAsTheModeReadsThem) {
  TempDir dir;
  std::string bytes(70000, 'q');
  bytes[3] = '\0', bytes[65540] = '\r';
  WriteFile(dir.file("big.bin"), bytes);
  HSTREAM stream = StreamOpen(ProgramPath(dir.file("big.bin")).c_str(), "rb");
  ASSERT_NE(stream, 0);
  std::string read(70004, 'x');
  EXPECT_EQ(StreamRead(read.data(), 1, 5, stream), 5u);
  EXPECT_EQ(StreamRead(read.data() + 5, 7, 10000, stream), 9999u) << "a part item is not counted";
  read.resize(70000);
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(StreamRead(read.data(), 1, 1, stream), 0u) << "at the end";
  EXPECT_EQ(StreamClose(stream), 0);

  WriteFile(dir.file("list.cpn"),
            "a\r\nb\x1A"
            "c");
  stream = StreamOpen(ProgramPath(dir.file("list.cpn")).c_str(), "rt");
  ASSERT_NE(stream, 0);
  char text[8] = {};
  EXPECT_EQ(StreamRead(text, 1, sizeof text, stream), 3u);
  EXPECT_EQ(std::string(text, 3), "a\nb");
  EXPECT_EQ(StreamClose(stream), 0);
  EXPECT_EQ(StreamRead(text, 1, 1, 999), 0u);
}

// The NUL byte is looked for in the file as it is on disk, wherever the
// stream stands, and the stream reads on as if nobody had looked.
struct NulCase {
  const char* name;
  std::string bytes;
  const char* mode;
  int readFirst;  // pieces StreamGets takes before the look
  int holds;
};

class NulInFile : public testing::TestWithParam<NulCase> {};

TEST_P(NulInFile, FoundAndTheReadingGoesOn) {
  TempDir dir;
  const NulCase& c = GetParam();
  WriteFile(dir.file("list.cpn"), c.bytes);
  std::vector<std::string> expected = Pieces(dir.file("list.cpn"), c.mode, 81);
  HSTREAM stream = StreamOpen(ProgramPath(dir.file("list.cpn")).c_str(), c.mode);
  ASSERT_NE(stream, 0);
  std::vector<std::string> pieces;
  char buffer[81];
  for (int i = 0; i < c.readFirst && StreamGets(buffer, sizeof buffer, stream); ++i)
    pieces.emplace_back(buffer);
  EXPECT_EQ(StreamFileHoldsNul(stream), c.holds);
  EXPECT_EQ(StreamFileHoldsNul(stream), c.holds) << "a second look";
  while (StreamGets(buffer, sizeof buffer, stream)) pieces.emplace_back(buffer);
  EXPECT_EQ(pieces, expected);
  EXPECT_EQ(StreamClose(stream), 0);
}

std::string LongList(size_t nulAt) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "name" + std::to_string(i) + "\r\n";
  if (nulAt < bytes.size()) bytes[nulAt] = '\0';
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NulInFile,
    testing::Values(NulCase{"Text", "a\r\nb\n", "rt", 0, 0}, NulCase{"Empty", "", "rt", 0, 0},
                    NulCase{"NulInALine", std::string("a\nb\0c\n", 6), "rt", 0, 1},
                    NulCase{"NulAfterCtrlZ", std::string("a\n\x1A\0", 4), "rt", 0, 1},
                    NulCase{"NulAfterCtrlZOnceRead", std::string("a\n\x1A\0", 4), "rt", 5, 1},
                    NulCase{"Binary", std::string("a\0", 2), "rb", 0, 1},
                    NulCase{"UnderTheMark",
                            std::string("\xEF\xBB\xBF"
                                        "a\0\n",
                                        6),
                            "rt", 0, 1},
                    NulCase{"PastTheReadAhead", LongList(150000), "rt", 0, 1},
                    NulCase{"BehindWhatWasRead", LongList(10), "rt", 10000, 1},
                    NulCase{"LongWithout", LongList(SIZE_MAX), "rt", 3, 0}),
    [](const testing::TestParamInfo<NulCase>& p) { return std::string(p.param.name); });

TEST(Streams, NulLookIsForReadingStreamsOnly) {
  TempDir dir;
  HSTREAM stream = StreamOpen(ProgramPath(dir.file("out.cel")).c_str(), "w+b");
  ASSERT_NE(stream, 0);
  EXPECT_EQ(StreamWrite("\0", 1, 1, stream), 1u);
  EXPECT_EQ(StreamFileHoldsNul(stream), 0);
  EXPECT_EQ(StreamClose(stream), 0);
  EXPECT_EQ(StreamFileHoldsNul(999), 0);
}

TEST(Streams, ReadingModesNeedAnExistingWritableFile) {
  TempDir dir;
  WriteFile(dir.file("ro.cpn"), "a\n");
  chmod(dir.file("ro.cpn").c_str(), 0444);
  LiveCounts before = GetLiveCounts();
  for (const char* mode : {"r+t", "r+b"}) {
    EXPECT_EQ(StreamOpen(ProgramPath(dir.file("ro.cpn")).c_str(), mode), 0) << "read-only, as root";
    EXPECT_EQ(StreamOpen(ProgramPath(dir.file("missing")).c_str(), mode), 0);
    EXPECT_EQ(StreamOpen(ProgramPath(dir.path()).c_str(), mode), 0) << "a folder";
  }
  for (const char* mode : {"r", "wb", "w", "a", ""})
    EXPECT_EQ(StreamOpen(ProgramPath(dir.file("ro.cpn")).c_str(), mode), 0) << mode;
  EXPECT_EQ(StreamOpen(ProgramPath(dir.file("ro.cpn")).c_str(), nullptr), 0);
  EXPECT_EQ(GetLiveCounts(), before);
}

// "rt" and "rb" read a file whatever its write bits, and write nothing to it.
TEST(Streams, ReadOnlyModesReadAReadOnlyFile) {
  TempDir dir;
  WriteFile(dir.file("ro.cpn"),
            "a\r\nb\x1A"
            "c");
  chmod(dir.file("ro.cpn").c_str(), 0444);
  LiveCounts before = GetLiveCounts();
  const std::pair<const char*, std::vector<std::string>> cases[] = {{"rt", {"a\n", "b"}},
                                                                    {"rb",
                                                                     {"a\r\n",
                                                                      "b\x1A"
                                                                      "c"}}};
  for (const auto& [mode, pieces] : cases) {
    EXPECT_EQ(Pieces(dir.file("ro.cpn"), mode, 80), pieces) << mode;
    HSTREAM stream = StreamOpen(ProgramPath(dir.file("ro.cpn")).c_str(), mode);
    ASSERT_NE(stream, 0) << mode;
    EXPECT_EQ(StreamWrite("x", 1, 1, stream), 0u) << mode;
    StreamClose(stream);
    EXPECT_EQ(StreamOpen(ProgramPath(dir.file("missing")).c_str(), mode), 0) << mode;
    EXPECT_EQ(StreamOpen(ProgramPath(dir.path()).c_str(), mode), 0) << mode << ": a folder";
  }
  EXPECT_EQ(ReadFile(dir.file("ro.cpn")),
            "a\r\nb\x1A"
            "c");
  EXPECT_EQ(GetLiveCounts(), before);
}

TEST(Streams, BadHandles) {
  char buffer[8];
  EXPECT_EQ(StreamGets(buffer, sizeof buffer, 0), nullptr);
  EXPECT_EQ(StreamGets(buffer, sizeof buffer, 999), nullptr);
  EXPECT_EQ(StreamWrite("x", 1, 1, 999), 0u);
  EXPECT_NE(StreamClose(0), 0);
  EXPECT_NE(StreamClose(999), 0);
}

TEST(Streams, WriteReplacesTheTargetAtTheClose) {
  TempDir dir;
  std::string target = dir.file("arm.cel");
  WriteFile(target, "old bytes");
  chmod(target.c_str(), 0640);
  LiveCounts before = GetLiveCounts();
  HSTREAM stream = StreamOpen(ProgramPath(target).c_str(), "w+b");
  ASSERT_NE(stream, 0);
  EXPECT_EQ(GetLiveCounts().streams, before.streams + 1);
  EXPECT_EQ(StreamWrite("new", 1, 3, stream), 3u);
  EXPECT_EQ(StreamWrite("\r\n\x1A", 3, 1, stream), 1u);
  EXPECT_EQ(ReadFile(target), "old bytes") << "untouched until the close";
  EXPECT_EQ(StreamClose(stream), 0);
  EXPECT_EQ(ReadFile(target), "new\r\n\x1A");
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"arm.cel"});
  struct stat info;
  stat(target.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the old file's permissions";
  EXPECT_EQ(GetLiveCounts(), before);
}

TEST(Streams, ExistingTargetIsOverwrittenUnderItsOwnSpelling) {
  TempDir dir;
  WriteFile(dir.file("Arm.Cel"), "old");
  HSTREAM stream = StreamOpen((ProgramPath(dir.path()) + "\\ARM.CEL").c_str(), "w+b");
  ASSERT_NE(stream, 0);
  StreamWrite("new", 3, 1, stream);
  EXPECT_EQ(StreamClose(stream), 0);
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"Arm.Cel"});
  EXPECT_EQ(ReadFile(dir.file("Arm.Cel")), "new");
}

TEST(Streams, LargeOutputGoesThroughWhole) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 31);
  HSTREAM stream = StreamOpen(ProgramPath(dir.file("big.cel")).c_str(), "w+b");
  for (size_t at = 0; at < bytes.size(); at += 1000)
    ASSERT_EQ(StreamWrite(bytes.data() + at, 1000, 1, stream), 1u);
  EXPECT_EQ(StreamClose(stream), 0);
  EXPECT_EQ(ReadFile(dir.file("big.cel")), bytes);
}

TEST(Streams, ReadOnlyTargetIsRefusedAndNothingIsMade) {
  TempDir dir;
  WriteFile(dir.file("ro.cel"), "old");
  chmod(dir.file("ro.cel").c_str(), 0444);
  EXPECT_EQ(StreamOpen(ProgramPath(dir.file("ro.cel")).c_str(), "w+b"), 0);
  EXPECT_EQ(StreamOpen(ProgramPath(dir.path()).c_str(), "w+b"), 0) << "a folder";
  EXPECT_EQ(StreamOpen(ProgramPath(dir.file("no/such/folder.cel")).c_str(), "w+b"), 0);
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"ro.cel"});
  EXPECT_EQ(ReadFile(dir.file("ro.cel")), "old");
}

// A full device: its write fails, and the close says so.
TEST(Streams, WriteToAFullDeviceIsReported) {
  if (std::string why = fixtures::FullDeviceProblem(); !why.empty()) GTEST_SKIP() << why;
  LiveCounts before = GetLiveCounts();
  HSTREAM stream = StreamOpen("\\dev\\full", "w+b");
  ASSERT_NE(stream, 0);
  StreamWrite("x", 1, 1, stream);
  EXPECT_NE(StreamClose(stream), 0);
  EXPECT_EQ(GetLiveCounts(), before);
}

// A disk that fills up mid-way, made with the file-size limit.
TEST(Streams, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  std::string target = dir.file("kiss.kcf");
  WriteFile(target, "old palette");
  HSTREAM stream = StreamOpen(ProgramPath(target).c_str(), "w+b");
  ASSERT_NE(stream, 0);
  sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit oldLimit;
  getrlimit(RLIMIT_FSIZE, &oldLimit);
  rlimit small = oldLimit;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string bytes(200000, 'k');
  StreamWrite(bytes.data(), bytes.size(), 1, stream);
  EXPECT_EQ(StreamWrite("more", 4, 1, stream), 0u) << "after a failed write";
  int closed = StreamClose(stream);
  setrlimit(RLIMIT_FSIZE, &oldLimit);
  signal(SIGXFSZ, oldHandler);
  EXPECT_NE(closed, 0);
  EXPECT_EQ(ReadFile(target), "old palette");
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"kiss.kcf"});
}

TEST(Streams, PipeWithoutReaderIsRefusedNotAwaited) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0666), 0);
  EXPECT_EQ(StreamOpen(ProgramPath(dir.file("pipe")).c_str(), "w+b"), 0);
  EXPECT_EQ(StreamOpen(ProgramPath(dir.file("pipe")).c_str(), "r+t"), 0);
}

TEST(Streams, WriteThroughASymbolicLinkReplacesItsTarget) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  WriteFile(dir.file("real/a.cel"), "old");
  std::filesystem::create_symlink("real/a.cel", dir.file("link.cel"));
  HSTREAM stream = StreamOpen(ProgramPath(dir.file("link.cel")).c_str(), "w+b");
  StreamWrite("new", 3, 1, stream);
  EXPECT_EQ(StreamClose(stream), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.cel")));
  EXPECT_EQ(ReadFile(dir.file("real/a.cel")), "new");
}

// "r+" writes where reading stands, text mode writing LF as CR LF.
TEST(Streams, ReadingStreamsWriteInPlace) {
  TempDir dir;
  WriteFile(dir.file("t.cpn"), "one\r\ntwo\r\n");
  HSTREAM stream = StreamOpen(ProgramPath(dir.file("t.cpn")).c_str(), "r+t");
  char line[16];
  ASSERT_NE(StreamGets(line, sizeof line, stream), nullptr);
  EXPECT_EQ(StreamWrite("TW\n", 3, 1, stream), 1u);
  EXPECT_EQ(StreamClose(stream), 0);
  EXPECT_EQ(ReadFile(dir.file("t.cpn")), "one\r\nTW\r\n\n");
}

}  // namespace
