// SPDX-License-Identifier: MIT
// pictrim-sheet as a user runs it: the sheets, lists and layouts it writes
// and where; each sheet's frames as pictrim-cut and the window cut them;
// what it leaves out and says, in Japanese and English; the set's own files
// never written; hostile sets told without an abort.
#include <gtest/gtest.h>

#include <filesystem>

#include "sheet/sheet_support.h"
#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;
using fixtures::PrintTo;
using fixtures::Quote;
using sheettest::ReadPngFacts;

fixtures::ProgramResult Sheet(const fixtures::TempDir& dir, const std::vector<std::string>& args) {
  return fixtures::RunProgram(PICTRIM_SHEET_EXE, args, dir.path());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The cel's indices as its frame's fixed area holds them: the cel at the
// top left of an area of at least 2 x 2, 0 around it.
std::vector<uint8_t> FixedArea(const sheettest::SetCel& cel) {
  const int w = std::max(cel.width, 2), h = std::max(cel.height, 2);
  std::vector<uint8_t> area(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < cel.height; ++y)
    for (int x = 0; x < cel.width; ++x) area[y * w + x] = cel.indices[y * cel.width + x];
  return area;
}

// The written sheets, lists and layouts, and their order on standard output.
TEST(SheetToolTest, WritesASheetListAndLayoutForEachSheet) {
  fixtures::TempDir dir;
  sheettest::WriteSet(dir);
  const fixtures::ProgramResult r = Sheet(dir, {"set.cnf"});
  EXPECT_EQ(r.status, 1) << r.err;  // a cel was left out
  const std::vector<std::string> expected = {
      "set-sheets/p-1.png", "set-sheets/p-1.cpn", "set-sheets/p-1.json",
      "set-sheets/p-2.png", "set-sheets/p-2.cpn", "set-sheets/p-2.json"};
  EXPECT_EQ(Lines(r.out), expected);
  // The tall cel has a sheet of its own, as large as it needs.
  const sheettest::PngFacts tall = ReadPngFacts(fixtures::ReadFile(dir.file("set-sheets/p-1.png")));
  EXPECT_EQ(tall.width, 2u + 6u);
  EXPECT_EQ(tall.height, 595u + 6u);
  EXPECT_EQ(fixtures::ReadFile(dir.file("set-sheets/p-1.cpn")),
            "<p-1.png\r\ntall.cel\r\n%p.kcf\r\n");
  const sheettest::PngFacts small = ReadPngFacts(fixtures::ReadFile(dir.file("set-sheets/p-2.png")));
  EXPECT_LE(small.height, 600u);
  EXPECT_LE(small.width, 2048u);
  // Indexed, the palette file's colours as its table.
  for (const sheettest::PngFacts& facts : {tall, small}) {
    EXPECT_EQ(facts.colorType, 3);
    EXPECT_EQ(facts.palette, sheettest::Palette16().substr(32));
  }
  // -o, in either spelling, and a folder that is there already.
  EXPECT_EQ(Lines(Sheet(dir, {"-o", "out", "set.cnf"}).out)[0], "out/p-1.png");
  EXPECT_EQ(Lines(Sheet(dir, {"--output=out", "set.cnf"}).out)[0], "out/p-1.png");
  EXPECT_EQ(fixtures::ReadFile(dir.file("out/p-2.json")),
            fixtures::ReadFile(dir.file("set-sheets/p-2.json")));
}

// pictrim-cut, without a layout, on the sheets that a window can cut: each
// frame in the list's order, its fixed area whole as an 8-bit cel.
TEST(SheetToolTest, ThePlainCutMeetsTheFramesInTheListsOrder) {
  fixtures::TempDir dir;
  sheettest::WriteSet(dir);
  Sheet(dir, {"set.cnf"});
  const fixtures::ProgramResult cut = fixtures::RunProgram(
      PICTRIM_CUT_EXE, {"--set", "bOffsetUse=0", "set-sheets/p-2.cpn"}, dir.path());
  ASSERT_EQ(cut.status, 0) << cut.err;
  for (const sheettest::SetCel& cel : sheettest::SetCels()) {
    if (cel.name == "tall.cel") continue;
    SCOPED_TRACE(cel.name);
    const std::string bytes = fixtures::ReadFile(dir.file("set-sheets/" + cel.name));
    const std::vector<uint8_t> area = FixedArea(cel);
    ASSERT_EQ(bytes.size(), 32 + area.size());
    EXPECT_EQ(bytes.substr(32), std::string(area.begin(), area.end()));
  }
}

// The window: File opens the sheet, Make cels cuts it as any sheet.
TEST(SheetToolTest, TheWindowOpensAndCutsASheet) {
  fixtures::TempDir dir;
  sheettest::WriteSet(dir);
  Sheet(dir, {"set.cnf"});
  const std::string sheets = dir.file("set-sheets");
  fixtures::WriteFile(dir.file("pictrim.Ini"),
                      "[0]\nCelNameFile=" + sheets + "/p-2.cpn" +
                          "\nbEraseFrame=1\nbWriteCelName=1\nbAddExtn=1\n"
                          "bOffsetUse=0\nbCPNDropMake=1\nbDropMakeDlg=0\n");
  const fixtures::ProgramResult run = fixtures::RunScript(
      dir.path(), "exe " + Quote(dir.file("pictrim.exe")) + "\nstart\nbox ok\nopen " +
                      Quote(sheets + "/p-2.png") + "\nmenu 1\nmenu 3\nclose\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(fixtures::LinesStartingWith(run.out, "box ").empty()) << run.out;
  const sheettest::SetCel a = sheettest::SetCels()[0];
  const std::vector<uint8_t> area = FixedArea(a);
  EXPECT_EQ(fixtures::ReadFile(sheets + "/a.cel").substr(32), std::string(area.begin(), area.end()));
  EXPECT_EQ(fixtures::ReadFile(sheets + "/p.kcf").substr(32, 48),
            sheettest::Palette16().substr(32));
}

struct MessageCase {
  const char* name;
  std::string cnf;
  std::vector<std::string> args;
  int status;
  const char* subject;
  const char* japanese;
  const char* english;
};

class SheetMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(SheetMessages, InBothLanguages) {
  const MessageCase& p = GetParam();
  for (const auto& [locale, text] : {std::pair{"ja_JP.UTF-8", p.japanese}, {"en_US.UTF-8", p.english}}) {
    SCOPED_TRACE(locale);
    fixtures::ScopedLocale language(locale);
    fixtures::TempDir dir;
    sheettest::WriteSet(dir);
    fixtures::WriteFile(dir.file("noext"), fixtures::ReadFile(dir.file("d.cel")));
    fixtures::WriteFile(dir.file("z.cel"), kissfiles::CelHeader(8, 0, 1));
    if (!p.cnf.empty()) fixtures::WriteFile(dir.file("set.cnf"), p.cnf);
    const fixtures::ProgramResult r = Sheet(dir, p.args);
    EXPECT_EQ(r.status, p.status);
    const std::string line = "pictrim-sheet: " + std::string(p.subject) + ": " + text;
    EXPECT_TRUE(fixtures::LinesStartingWith(r.err, line).size() == 1) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetMessages,
    testing::Values(
        MessageCase{"Missing", "", {"set.cnf"}, 1, "gone.cel",
                    "セットのフォルダにないので、シートから省きました",
                    "not in the set's folder; left out of the sheets"},
        MessageCase{"ThirtyTwoBits", "", {"set.cnf"}, 1, "c32.cel",
                    "32 ビットのセルはパレットの番号を持たないので、シートから省きました",
                    "a 32-bit cel holds no palette indices; left out of the sheets"},
        MessageCase{"Outside", "%p.kcf\n#0 ../a.cel\n#1 d.cel\n", {"set.cnf"}, 1, "../a.cel",
                    "セットのフォルダの外を指しているので、シートから省きました",
                    "names a file outside the set's folder; left out of the sheets"},
        MessageCase{"NoExtension", "%p.kcf\n#0 noext\n#1 d.cel\n", {"set.cnf"}, 1, "noext",
                    "セルの名前のリストに書けない名前なので、これを使うセルを省きました",
                    "a cel name list cannot hold this name; the cels it names are left out"},
        MessageCase{"NoCel", "%p.kcf\n#0 c32.cel\n", {"set.cnf"}, 1, "set.cnf",
                    "シートに置けるセルがありません: シートは書き込みませんでした",
                    "no cel to lay out: no sheet written"},
        MessageCase{"NotConfiguration", "just text\n", {"set.cnf"}, 1, "set.cnf",
                    "KiSS の CNF ファイルではありません: シートは書き込みませんでした",
                    "not a KiSS configuration: no sheet written"},
        MessageCase{"NoFolder", "", {"-o", "no/such", "set.cnf"}, 1, "no/such",
                    "フォルダを作れません (No such file or directory): シートは書き込みませんでした",
                    "cannot make the folder (No such file or directory): no sheet written"},
        MessageCase{"ZeroBitsCel", "%p.kcf\n#0 z.cel\n#1 d.cel\n", {"set.cnf"}, 1, "z.cel",
                    "KiSS のセルではないか壊れているので、シートから省きました",
                    "not a KiSS cel, or damaged; left out of the sheets"}),
    fixtures::CaseName<MessageCase>);

TEST(SheetToolTest, UsageErrorsGiveTwo) {
  fixtures::TempDir dir;
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"-o"},
                                               {"--output="},
                                               {"a.cnf", "b.cnf"},
                                               {"--what", "a.cnf"}}) {
    const fixtures::ProgramResult r = Sheet(dir, args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("Usage: pictrim-sheet"), std::string::npos);
  }
  EXPECT_EQ(Sheet(dir, {"--help"}).status, 0);
  EXPECT_EQ(Sheet(dir, {"--version"}).out.rfind("pictrim-sheet ", 0), 0u);
}

// A sheet whose name is one of the set's own files is not written, none of
// its three files; the other sheets are.
TEST(SheetToolTest, NeverWritesOverTheSetsOwnFiles) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::TempDir dir;
  sheettest::WriteSet(dir);
  // A cel of the set named as the tall cel's sheet's list.
  fixtures::WriteFile(dir.file("p-1.cpn"), fixtures::ReadFile(dir.file("d.cel")));
  fixtures::WriteFile(dir.file("set.cnf"),
                      fixtures::ReadFile(dir.file("set.cnf")) + "#13 p-1.cpn\n");
  const std::string before = fixtures::ReadFile(dir.file("p-1.cpn"));
  const fixtures::ProgramResult r = Sheet(dir, {"-o", ".", "set.cnf"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(fixtures::LinesStartingWith(r.err, "pictrim-sheet: ./p-1.cpn: one of the set's own "
                                                 "files: not replaced")
                  .size() == 1)
      << r.err;
  EXPECT_EQ(fixtures::ReadFile(dir.file("p-1.cpn")), before);
  EXPECT_FALSE(fixtures::Exists(dir.file("p-1.png")));
  EXPECT_FALSE(fixtures::Exists(dir.file("p-1.json")));
  EXPECT_TRUE(fixtures::Exists(dir.file("p-2.png")));
}

#if defined(__SANITIZE_ADDRESS__)
#define PICTRIM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PICTRIM_ASAN 1
#endif
#endif

// Sizes, counts and names that a hostile set may hold: each told, within
// the reader's caps, and under a small address space a message, never an
// abort.
TEST(SheetToolTest, HostileSetsAreToldNotAborted) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::TempDir dir;
  sheettest::WriteSet(dir);
  // A header that claims 65535 x 65535 pixels, a name leading out, and one
  // cel named by 100,000 lines.
  fixtures::WriteFile(dir.file("huge.cel"), kissfiles::CelHeader(8, 65535, 65535) + "x");
  std::string cnf = "%p.kcf\n#0 huge.cel\n#1 /etc/passwd\n";
  for (int i = 0; i < 100000; ++i) cnf += "#2 a.cel\n";
  fixtures::WriteFile(dir.file("set.cnf"), cnf);
  fixtures::ProgramResult r = Sheet(dir, {"set.cnf"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(fixtures::LinesStartingWith(r.err, "pictrim-sheet: huge.cel: not a KiSS cel").size(),
            1u)
      << r.err;
  EXPECT_EQ(
      fixtures::LinesStartingWith(r.err, "pictrim-sheet: /etc/passwd: names a file outside").size(),
      1u)
      << r.err;
  EXPECT_EQ(fixtures::ReadFile(dir.file("set-sheets/p-1.cpn")), "<p-1.png\r\na.cel\r\n%p.kcf\r\n");

#ifdef PICTRIM_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limits leave";
#endif
  // A 4-bit cel of 4,000 x 4,000 (8 MB) spreads to 16 MB of sheet.
  fixtures::WriteFile(dir.file("big.cel"), kissfiles::CelHeader(4, 4000, 4000) +
                                               std::string(2000 * 4000, '\x12'));
  fixtures::WriteFile(dir.file("big.cnf"), "%p.kcf\n#0 big.cel\n");
  for (int megabytes : {24, 32, 48, 256}) {
    SCOPED_TRACE(::testing::Message() << megabytes << " MB");
    fs::remove_all(dir.file("big-sheets"));
    r = fixtures::RunProgram(
        "/bin/sh",
        {"-c", "ulimit -v " + std::to_string(megabytes * 1024) + "; exec \"$0\" \"$@\"",
         PICTRIM_SHEET_EXE, "big.cnf"},
        dir.path());
    ASSERT_TRUE(r.status == 0 || r.status == 1) << "ended by a signal or aborted: " << r.err;
    if (r.status == 1) {
      EXPECT_NE(r.err.find("pictrim-sheet: "), std::string::npos) << r.err;
    }
    // Nothing half-written: each file is there whole or not at all.
    if (fixtures::Exists(dir.file("big-sheets/p-1.png"))) {
      const sheettest::PngFacts facts =
          ReadPngFacts(fixtures::ReadFile(dir.file("big-sheets/p-1.png")));
      EXPECT_EQ(facts.width, 4006u);
    }
    if (megabytes == 256) {
      EXPECT_EQ(r.status, 0) << r.err;
    }
  }
}

}  // namespace
