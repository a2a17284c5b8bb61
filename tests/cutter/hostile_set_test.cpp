// SPDX-License-Identifier: MIT
// pictrim-cut on sets that try to write where they should not, or cannot be
// written: absolute names, "..", symbolic links out of the set, devices,
// pipes and sockets where a file should be, folders swapped during the run,
// and cels that cannot be created. For each: nothing outside the set
// changes, the message, the exit status, every old file byte for byte as it
// was unless the run was meant to write it, and no temporary file left
// anywhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;
using fixtures::PrintTo;

const std::string Outside = "Pictrim: フォルダの外には書き込めません: ";
const std::string NotWritten = " が書き込めません";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A twin pair on white: the first frame's marker pairs it with the equal
// frame to its right, so a run writes a cel and its twin, then the palette.
// When the first cel is not written, its twin goes with it, unwritten.
std::string TwinPicture() {
  std::vector<std::vector<uint8_t>> rows(14, std::vector<uint8_t>(30, 0));
  for (int left : {2, 14}) {
    for (int i = 0; i <= 7; ++i) {
      rows[2][left + i] = rows[9][left + i] = 1;
      rows[2 + i][left] = rows[2 + i][left + 7] = 1;
    }
    rows[3][left + 1] = 3;  // the twin marker, in both frames
  }
  rows[5][5] = 2;   // the first frame's content
  rows[5][17] = 3;  // the twin, painted in the marker's colour where it takes it
  return fixtures::MakeBmp8(rows, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {255, 0, 0}});
}

// Every entry under a folder: a file's bytes, a link's target, or a folder.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      entries[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[name] = "folder";
    } else if (!entry.is_regular_file()) {
      entries[name] = "special";  // a device, pipe or socket: never opened here
    } else {
      entries[name] = fixtures::ReadFile(entry.path().string());
    }
  }
  return entries;
}

// The set's folder and a folder beside it that the set must not touch.
struct Place {
  fixtures::TempDir root;
  fs::path set = fs::path(root.path()) / "set";
  fs::path outside = fs::path(root.path()) / "outside";
  Place() {
    fs::create_directories(set);
    fs::create_directories(outside / "deep");
    fixtures::WriteFile((outside / "victim.cel").string(), "the victim's own bytes");
    fixtures::WriteFile((set / "pic.bmp").string(), TwinPicture());
  }
  // "{out}" and "{out\}": the outside folder's path with "/" or "\";
  // "{set}": the set's.
  std::string Fill(std::string text) const {
    std::string out = outside.string(), back = out;
    for (char& c : back)
      if (c == '/') c = '\\';
    for (size_t at; (at = text.find("{set}")) != std::string::npos;)
      text.replace(at, 5, set.string());
    for (size_t at; (at = text.find("{out\\}")) != std::string::npos;) text.replace(at, 6, back);
    for (size_t at; (at = text.find("{out}")) != std::string::npos;) text.replace(at, 5, out);
    return text;
  }
};

struct HostileCase {
  const char* name;
  const char* line;  // the list's line after its "<pic.bmp": the first cel's name, or a "%" line
  std::function<void(const Place&)> prepare;
  std::vector<std::string> args;  // options before the list
  int status;
  std::string message;               // a line of standard error; empty: none at all
  std::vector<std::string> printed;  // in the set, in the order printed
};

void Nothing(const Place&) {}

// A character device (the null device's numbers) at the set's `name`; the
// test is skipped when the system refuses to make one.
void MakeDevice(const fs::path& path) {
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "mknod: " << std::strerror(errno);
}

void MakeSocket(const fs::path& path) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);  // the socket's file stays
}

const std::string NotOurs =
    "pictrim-cut: {set}/set.cnf: 置き換えませんでした: 1 行目が pictrim-cut "
    "の書いたものではないので、手を加えてあるかもしれません "
    "(書き直させるには、このファイルを消すか、その行を元に戻して下さい)";

class HostileSetTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSetTest, WritesOnlyInsideAndTellsWhatFailed) {
  const HostileCase& c = GetParam();
  fixtures::ScopedLocale japanese("ja_JP.UTF-8");
  Place place;
  fixtures::WriteFile((place.set / "set.cpn").string(), "<pic.bmp\n" + place.Fill(c.line) + "\n");
  c.prepare(place);
  if (::testing::Test::IsSkipped()) return;
  const auto setBefore = Snapshot(place.set);
  const auto outsideBefore = Snapshot(place.outside);

  std::vector<std::string> args = c.args;
  args.push_back("set.cpn");
  fixtures::ProgramResult r = fixtures::RunProgram(PICTRIM_CUT_EXE, args, place.set.string());

  EXPECT_EQ(r.status, c.status) << r.err;
  if (c.message.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    const std::vector<std::string> err = Lines(r.err);
    EXPECT_NE(std::find(err.begin(), err.end(), place.Fill(c.message)), err.end()) << r.err;
  }
  std::vector<std::string> printed;
  std::set<std::string> written;  // set entries the run was meant to change
  for (const std::string& name : c.printed) {
    const fs::path path = place.set / name;
    printed.push_back(path.string());
    written.insert(name);
    if (fs::is_symlink(path)) written.insert(fs::read_symlink(path).string());
    EXPECT_EQ(fixtures::ReadFile(path.string()).substr(0, 4), "KiSS") << name;
  }
  EXPECT_EQ(Lines(r.out), printed);

  const auto setAfter = Snapshot(place.set);
  for (const auto& [name, bytes] : setBefore) {
    if (written.count(name) != 0) continue;
    ASSERT_EQ(setAfter.count(name), 1u) << name << " is gone";
    EXPECT_TRUE(setAfter.at(name) == bytes) << name << " changed";
  }
  for (const auto& [name, bytes] : setAfter)
    EXPECT_TRUE(setBefore.count(name) != 0 || written.count(name) != 0) << name << " is new";
  const bool allowed = std::find(c.args.begin(), c.args.end(), "--allow-outside") != c.args.end();
  if (!allowed) {
    EXPECT_TRUE(Snapshot(place.outside) == outsideBefore) << "outside changed";
  }
  for (const auto& entry : fs::recursive_directory_iterator(place.root.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSetTest,
    ::testing::Values(
        HostileCase{"AbsoluteNameWithBackslashes",
                    "{out\\}\\x.cel",
                    Nothing,
                    {},
                    1,
                    Outside + "{out}/x.cel",
                    {"Kiss.Kcf"}},
        HostileCase{"AbsoluteNameWithSlashes",
                    "{out}/victim.cel",
                    Nothing,
                    {},
                    1,
                    Outside + "{out}/victim.cel",
                    {"Kiss.Kcf"}},
        HostileCase{"DotDotClimbsOut",
                    "..\\outside\\victim.cel",
                    Nothing,
                    {},
                    1,
                    Outside + "../outside/victim.cel",
                    {"Kiss.Kcf"}},
        HostileCase{"CelLinkedOut",
                    "link.cel",
                    [](const Place& p) {
                      fs::create_symlink(p.outside / "victim.cel", p.set / "link.cel");
                    },
                    {},
                    1,
                    Outside + "link.cel",
                    {"Kiss.Kcf"}},
        HostileCase{"FolderLinkedOut",
                    "sub\\victim.cel",
                    [](const Place& p) { fs::create_directory_symlink(p.outside, p.set / "sub"); },
                    {},
                    1,
                    Outside + "sub/victim.cel",
                    {"Kiss.Kcf"}},
        // ".." after a linked folder climbs from where the link leads.
        HostileCase{
            "DotDotAfterLinkedFolder",
            "sub\\..\\victim.cel",
            [](const Place& p) { fs::create_directory_symlink(p.outside / "deep", p.set / "sub"); },
            {},
            1,
            Outside + "sub/../victim.cel",
            {"Kiss.Kcf"}},
        HostileCase{"LinkInsideToInside",
                    "link.cel",
                    [](const Place& p) {
                      fixtures::WriteFile((p.set / "real.cel").string(), "old");
                      fs::create_symlink("real.cel", p.set / "link.cel");
                    },
                    {},
                    0,
                    "",
                    {"link.cel", "link_.Cel", "Kiss.Kcf"}},
        HostileCase{
            "TwinLinkedOut",
            "t",
            [](const Place& p) { fs::create_symlink(p.outside / "victim.cel", p.set / "t_.Cel"); },
            {},
            1,
            Outside + "t_.Cel",
            {"t.Cel", "Kiss.Kcf"}},
        HostileCase{"PaletteOut",
                    "%..\\outside\\evil",
                    Nothing,
                    {},
                    1,
                    Outside + "../outside/evil.Kcf",
                    {"Kiss0000.Cel", "Kiss0000_.Cel"}},
        HostileCase{"NameCp932Lacks",
                    "bad\x80",
                    Nothing,
                    {},
                    1,
                    "Pictrim: ファイルの bad\xEF\xBF\xBD.Cel" + NotWritten,
                    {"Kiss.Kcf"}},
        HostileCase{"ReadOnlyCel",
                    "ro",
                    [](const Place& p) {
                      fixtures::WriteFile((p.set / "ro.Cel").string(), "old cel");
                      chmod((p.set / "ro.Cel").c_str(), 0444);
                    },
                    {},
                    1,
                    "Pictrim: ファイルの ro.Cel" + NotWritten,
                    {"Kiss.Kcf"}},
        HostileCase{"FolderAsCel",
                    "dir.cel",
                    [](const Place& p) { fs::create_directory(p.set / "dir.cel"); },
                    {},
                    1,
                    "Pictrim: ファイルの dir.cel" + NotWritten,
                    {"Kiss.Kcf"}},
        HostileCase{"MissingFolder",
                    "nofolder\\x",
                    Nothing,
                    {},
                    1,
                    "Pictrim: ファイルの nofolder/x.Cel" + NotWritten,
                    {"Kiss.Kcf"}},
        // What a set names replaces only a regular file.
        HostileCase{"DeviceAsCel",
                    "dev.cel",
                    [](const Place& p) { MakeDevice(p.set / "dev.cel"); },
                    {},
                    1,
                    "Pictrim: ファイルの dev.cel" + NotWritten,
                    {"Kiss.Kcf"}},
        HostileCase{"DeviceAsTwin",
                    "t",
                    [](const Place& p) { MakeDevice(p.set / "t_.Cel"); },
                    {},
                    1,
                    "Pictrim: ファイルの t_.Cel" + NotWritten,
                    {"t.Cel", "Kiss.Kcf"}},
        HostileCase{"DeviceAsCelAllowedOutside",
                    "dev.cel",
                    [](const Place& p) { MakeDevice(p.set / "dev.cel"); },
                    {"--allow-outside"},
                    1,
                    "Pictrim: ファイルの dev.cel" + NotWritten,
                    {"Kiss.Kcf"}},
        HostileCase{"CelLinkedToDevice",
                    "link.cel",
                    [](const Place& p) {
                      MakeDevice(p.set / "dev");
                      fs::create_symlink("dev", p.set / "link.cel");
                    },
                    {},
                    1,
                    "Pictrim: ファイルの link.cel" + NotWritten,
                    {"Kiss.Kcf"}},
        HostileCase{
            "PipeAsCel",
            "pipe.cel",
            [](const Place& p) { ASSERT_EQ(mkfifo((p.set / "pipe.cel").c_str(), 0666), 0); },
            {},
            1,
            "Pictrim: ファイルの pipe.cel" + NotWritten,
            {"Kiss.Kcf"}},
        HostileCase{"SocketAsCel",
                    "sock.cel",
                    [](const Place& p) { MakeSocket(p.set / "sock.cel"); },
                    {},
                    1,
                    "Pictrim: ファイルの sock.cel" + NotWritten,
                    {"Kiss.Kcf"}},
        // A link whose target is missing is replaced by the cel itself.
        HostileCase{"DanglingLinkInside",
                    "link.cel",
                    [](const Place& p) { fs::create_symlink("missing.cel", p.set / "link.cel"); },
                    {},
                    0,
                    "",
                    {"link.cel", "link_.Cel", "Kiss.Kcf"}},
        HostileCase{"DanglingLinkOut",
                    "link.cel",
                    [](const Place& p) {
                      fs::create_symlink("../outside/missing.cel", p.set / "link.cel");
                    },
                    {},
                    1,
                    Outside + "link.cel",
                    {"Kiss.Kcf"}},
        // An absolute link leads out, wherever it points.
        HostileCase{"AbsoluteLinkInside",
                    "link.cel",
                    [](const Place& p) {
                      fixtures::WriteFile((p.set / "real.cel").string(), "old");
                      fs::create_symlink(p.set / "real.cel", p.set / "link.cel");
                    },
                    {},
                    1,
                    Outside + "link.cel",
                    {"Kiss.Kcf"}},
        // --cnf reads no more than the marker line, and only of a regular file.
        HostileCase{"ConfigurationIsPipe",
                    "a",
                    [](const Place& p) { ASSERT_EQ(mkfifo((p.set / "set.cnf").c_str(), 0666), 0); },
                    {"--cnf"},
                    1,
                    NotOurs,
                    {"a.Cel", "a_.Cel", "Kiss.Kcf"}},
        HostileCase{"ConfigurationIsDevice",
                    "a",
                    [](const Place& p) { MakeDevice(p.set / "set.cnf"); },
                    {"--cnf"},
                    1,
                    NotOurs,
                    {"a.Cel", "a_.Cel", "Kiss.Kcf"}},
        HostileCase{"ConfigurationLinkedToZero",
                    "a",
                    [](const Place& p) { fs::create_symlink("/dev/zero", p.set / "set.cnf"); },
                    {"--cnf", "--allow-outside"},
                    1,
                    NotOurs,
                    {"a.Cel", "a_.Cel", "Kiss.Kcf"}},
        HostileCase{"ConfigurationLinkedOut",
                    "a",
                    [](const Place& p) { fs::create_symlink("/dev/zero", p.set / "set.cnf"); },
                    {"--cnf"},
                    1,
                    Outside + "{set}/set.cnf",
                    {"a.Cel", "a_.Cel", "Kiss.Kcf"}},
        // --allow-outside lifts the limit: the cel lands beside the set.
        HostileCase{"AllowedOutside",
                    "..\\outside\\x.cel",
                    Nothing,
                    {"--allow-outside"},
                    0,
                    "",
                    {"../outside/x.cel", "../outside/x_.Cel", "Kiss.Kcf"}}),
    fixtures::CaseName<HostileCase>);

// A dry run of --cnf looks at a pipe in the configuration's place without
// opening it.
TEST(HostileConfigurationTest, DryRunRefusesAPipeAtOnce) {
  fixtures::ScopedLocale japanese("ja_JP.UTF-8");
  Place place;
  fixtures::WriteFile((place.set / "set.cpn").string(), "<pic.bmp\na\n");
  ASSERT_EQ(mkfifo((place.set / "set.cnf").c_str(), 0666), 0);
  fixtures::ProgramResult r =
      fixtures::RunProgram(PICTRIM_CUT_EXE, {"--dry-run", "--cnf", "set.cpn"}, place.set.string());
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> err = Lines(r.err);
  EXPECT_NE(std::find(err.begin(), err.end(), place.Fill(NotOurs)), err.end()) << r.err;
  EXPECT_TRUE(fs::is_fifo(place.set / "set.cnf"));
}

// Frames of 8 x 8 side by side, ten pixels apart, each with one cell of
// content.
std::string RowOfFrames(int count) {
  std::vector<std::vector<uint8_t>> rows(14, std::vector<uint8_t>(4 + 10 * count, 0));
  for (int n = 0; n < count; ++n) {
    const int left = 2 + 10 * n;
    for (int i = 0; i <= 7; ++i) {
      rows[2][left + i] = rows[9][left + i] = 1;
      rows[2 + i][left] = rows[2 + i][left + 7] = 1;
    }
    rows[5][left + 3] = 2;
  }
  return fixtures::MakeBmp8(rows, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}});
}

// Another process's thread swaps the folder the cels go into with a link out
// of the set (renameat2's RENAME_EXCHANGE) as fast as it can, all through
// many runs: whatever each run finds, nothing lands outside and no temporary
// file stays. (A cel refused as outside shows a box, after which the run
// opens its folders anew: so each run meets many swaps.)
TEST(FolderSwapTest, NothingLandsOutsideWhateverTheSwaps) {
  Place place;
  fs::create_directory(place.set / "sub");
  fs::create_directory_symlink("../outside", place.set / "swap");
  std::string list = "<pic.bmp\n";
  for (int n = 0; n < 40; ++n) list += "sub\\c" + std::to_string(n) + "\n";
  fixtures::WriteFile((place.set / "pic.bmp").string(), RowOfFrames(40));
  fixtures::WriteFile((place.set / "set.cpn").string(), list);
  const auto outsideBefore = Snapshot(place.outside);
  const std::string sub = (place.set / "sub").string(), swap = (place.set / "swap").string();

  std::atomic<bool> stop{false};
  std::atomic<long> swaps{0};
  std::thread swapper([&] {
    while (!stop.load())
      if (renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE) == 0) ++swaps;
  });
  int refused = 0, written = 0;
  for (int round = 0; round < 40; ++round) {
    fixtures::ProgramResult r =
        fixtures::RunProgram(PICTRIM_CUT_EXE, {"set.cpn"}, place.set.string());
    refused += r.status != 0;
    written += static_cast<int>(Lines(r.out).size());
  }
  stop.store(true);
  swapper.join();

  EXPECT_GT(swaps.load(), 0);
  EXPECT_TRUE(Snapshot(place.outside) == outsideBefore) << "cels landed outside";
  int left = 0;
  for (const auto& entry : fs::recursive_directory_iterator(place.root.path()))
    left += entry.path().filename().string()[0] == '.';
  EXPECT_EQ(left, 0) << "temporary files left";
  RecordProperty("refused_runs", refused);
  RecordProperty("files_written", written);
}

}  // namespace
