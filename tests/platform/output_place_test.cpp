// SPDX-License-Identifier: MIT
// StreamCreate's rules for a set's files, with openat2 and with the walk of
// one component at a time that stands in for it, and StreamCreateNative's
// beneath a folder of its own: where each name lands, what is refused as
// outside or as a file that cannot be written, and the system's reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <tuple>

#include "platform/kernel.h"
#include "platform/testing.h"
#include "support/fixtures.h"
#include "support/program_path.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;
using fixtures::PrintTo;

struct PlaceCase {
  const char* name;
  const char* path;     // relative to the set's folder, as a list names it
  int refusal;          // OutputRefusal
  const char* landing;  // where the bytes land, relative to the set; "" when refused
  int error;            // OutputError after a refusal: the system's reason, 0 for the rules'
};

const PlaceCase PlaceCases[] = {
    {"Plain", "x.cel", OUTPUT_TAKEN, "x.cel"},
    {"InAFolder", "real\\x.cel", OUTPUT_TAKEN, "real/x.cel"},
    {"ThroughALinkedFolder", "sub\\x.cel", OUTPUT_TAKEN, "real/x.cel"},
    {"DotDotAfterALinkInside", "deeplink\\..\\x.cel", OUTPUT_TAKEN, "real/x.cel"},
    {"LinkToAFileInside", "link.cel", OUTPUT_TAKEN, "real/a.cel"},
    {"LinkToALinkInside", "link2.cel", OUTPUT_TAKEN, "real/a.cel"},
    {"DanglingLinkItself", "dangling.cel", OUTPUT_TAKEN, "dangling.cel"},
    {"DotDotOut", "..\\outside\\x.cel", OUTPUT_OUTSIDE, ""},
    {"FolderLinkedOut", "out\\x.cel", OUTPUT_OUTSIDE, ""},
    {"AbsoluteFolderLink", "abs\\x.cel", OUTPUT_OUTSIDE, ""},
    {"FileLinkedOut", "outlink.cel", OUTPUT_OUTSIDE, ""},
    {"LinkThroughDotDotOut", "real\\up.cel", OUTPUT_OUTSIDE, ""},
    {"LinkLoop", "loop\\x.cel", OUTPUT_CANNOT, "", ELOOP},
    {"FileAsFolder", "real\\a.cel\\x.cel", OUTPUT_CANNOT, "", ENOTDIR},
    {"MissingFolder", "none\\x.cel", OUTPUT_CANNOT, "", ENOENT},
    {"Folder", "real", OUTPUT_CANNOT, "", EISDIR},
    {"Pipe", "pipe.cel", OUTPUT_CANNOT, "", 0},
};

// Whether the walk stands in for openat2; whether the name goes to
// StreamCreateNative, confined to the set's folder while another is current.
using PlaceParam = std::tuple<bool, bool, PlaceCase>;

class OutputPlaceTest : public ::testing::TestWithParam<PlaceParam> {
 protected:
  void TearDown() override {
    UseComponentWalk(false);
    ResetCurrentDirectory("");
  }
};

TEST_P(OutputPlaceTest, LandsInsideOrIsRefused) {
  const auto& [walk, native, c] = GetParam();
  fixtures::TempDir root;
  const fs::path set = fs::path(root.path()) / "set", outside = fs::path(root.path()) / "outside";
  fs::create_directories(set / "real" / "deep");
  fs::create_directories(outside);
  fixtures::WriteFile((set / "real" / "a.cel").string(), "old");
  fs::create_directory_symlink("real", set / "sub");
  fs::create_directory_symlink("real/deep", set / "deeplink");
  fs::create_directory_symlink("../outside", set / "out");
  fs::create_directory_symlink(set / "real", set / "abs");
  fs::create_directory_symlink("loop", set / "loop");
  fs::create_symlink("real/a.cel", set / "link.cel");
  fs::create_symlink("link.cel", set / "link2.cel");
  fs::create_symlink("missing.cel", set / "dangling.cel");
  fs::create_symlink(outside / "v.cel", set / "outlink.cel");
  fs::create_symlink("../../outside/v.cel", set / "real" / "up.cel");
  ASSERT_EQ(mkfifo((set / "pipe.cel").c_str(), 0666), 0);
  UseComponentWalk(walk);
  int refusal = -1;
  HSTREAM stream = 0;
  const int rules = OUTPUT_INSIDE | OUTPUT_REGULAR_ONLY;
  if (native) {
    std::string path = c.path;
    for (char& ch : path)
      if (ch == '\\') ch = '/';
    ResetCurrentDirectory(root.path());
    stream = StreamCreateNative(set.c_str(), path.c_str(), rules, &refusal);
  } else {
    ResetCurrentDirectory(set.string());
    stream = StreamCreate(c.path, rules, &refusal);
  }
  EXPECT_EQ(refusal, c.refusal);
  if (c.refusal != OUTPUT_TAKEN) {
    EXPECT_EQ(stream, 0);
    EXPECT_EQ(OutputError(), c.refusal == OUTPUT_CANNOT ? c.error : 0);
  } else {
    ASSERT_NE(stream, 0);
    EXPECT_EQ(StreamWrite("new", 3, 1, stream), 1u);
    EXPECT_EQ(StreamClose(stream), 0);
    EXPECT_EQ(fixtures::ReadFile((set / c.landing).string()), "new");
    EXPECT_FALSE(fs::is_symlink(set / c.landing));
  }
  EXPECT_TRUE(fs::is_empty(outside)) << "written outside";
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

std::string CaseName(const ::testing::TestParamInfo<PlaceParam>& info) {
  return std::string(std::get<2>(info.param).name) +
         (std::get<0>(info.param) ? "Walk" : "Openat2") + (std::get<1>(info.param) ? "Native" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputPlaceTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(),
                                            ::testing::ValuesIn(PlaceCases)),
                         CaseName);

// StreamCreateNative takes the name as given: bytes that are no UTF-8, a
// character CP932 cannot spell, a relative folder; a failed write says why.
TEST(OutputPlace, NativeNamesAreTakenAsGiven) {
  fixtures::TempDir root;
  fs::create_directory(fs::path(root.path()) / "sub");
  ResetCurrentDirectory(root.path());
  for (const char* name : {"\xFF\xFE.cel", "\xF0\x9F\x98\x80.cel", "A.CEL", "a.cel"}) {
    SCOPED_TRACE(name);
    int refusal = -1;
    HSTREAM stream = StreamCreateNative("sub", name, OUTPUT_INSIDE | OUTPUT_REGULAR_ONLY, &refusal);
    ASSERT_NE(stream, 0);
    EXPECT_EQ(StreamWrite(name, 1, 1, stream), 1u);
    EXPECT_EQ(StreamClose(stream), 0);
    EXPECT_EQ(fixtures::ReadFile(root.file(std::string("sub/") + name)), std::string(name, 1));
  }
  EXPECT_EQ(StreamCreateNative("", "sub/../../x.cel", OUTPUT_INSIDE, nullptr), 0);
  EXPECT_EQ(StreamCreateNative("", "sub/", OUTPUT_ANY_FILE, nullptr), 0);
  EXPECT_EQ(OutputError(), EISDIR);
  EXPECT_EQ(StreamCreateNative("", "", OUTPUT_ANY_FILE, nullptr), 0);
  EXPECT_EQ(OutputError(), ENOENT);
  ResetCurrentDirectory("");
  if (std::string why = fixtures::FullDeviceProblem(); !why.empty()) GTEST_SKIP() << why;
  HSTREAM full = StreamCreateNative("", "/dev/full", OUTPUT_ANY_FILE, nullptr);
  ASSERT_NE(full, 0);
  StreamWrite("x", 1, 1, full);
  EXPECT_NE(StreamClose(full), 0);
  EXPECT_EQ(OutputError(), ENOSPC);
}

// The user's own path (no rules) may be a device, written where it stands.
TEST(OutputPlace, UsersOwnDeviceIsWrittenInPlace) {
  int refusal = -1;
  HSTREAM stream = StreamCreate("\\dev\\null", OUTPUT_ANY_FILE, &refusal);
  ASSERT_NE(stream, 0);
  EXPECT_EQ(refusal, OUTPUT_TAKEN);
  EXPECT_EQ(StreamWrite("x", 1, 1, stream), 1u);
  EXPECT_EQ(StreamClose(stream), 0);
  EXPECT_EQ(StreamCreate("\\dev\\null", OUTPUT_REGULAR_ONLY, &refusal), 0);
  EXPECT_EQ(refusal, OUTPUT_CANNOT);
  struct stat info;
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
