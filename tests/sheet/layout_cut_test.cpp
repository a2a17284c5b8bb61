// SPDX-License-Identifier: MIT
// pictrim-cut --layout on pictrim-sheet's sheets: every form of cel and
// palette file back byte for byte (two palette entries of one colour stay
// two), a sheet taller than 600 rows cut, and a sheet edited as a set
// builder edits it: one pixel repainted, a frame drawn wider, a new frame
// at the end, a 4-bit cel painted past 15; a layout that does not read or
// does not match its sheet refused with the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "kiss/kiss_set.h"
#include "sheet/sheet_png.h"
#include "sheet/sheet_support.h"
#include "sheet/sheets.h"
#include "support/fixtures.h"
#include "support/locale.h"
#include "support/png_file.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Bytes;
using fixtures::Le16;
using fixtures::PrintTo;
using kissfiles::CelHeader;

// A set of every form: a 12-bit palette of two groups whose entry 5 has
// entry 3's colour, with a spare nibble and bytes past its end; an old-form
// palette; an 8-bit cel with offsets and a header byte that uses 3 and 5, a
// 4-bit cel of odd width with its rows' unused nibbles and a tail, an
// old-form cel, a cel of one pixel, one too tall for a sheet of 600 rows.
std::map<std::string, std::string> LayoutSet() {
  std::string p = kissfiles::PaletteHeader(12, 16, 2);
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < 16; ++i) {
      const int c = i == 5 ? 3 : i;
      p += Bytes({(c << 4) | (15 - c), (i == 1 ? 0x90 : 0) | ((c + g) & 15)});
    }
  std::string tall = CelHeader(8, 1, 595);
  for (int i = 0; i < 595; ++i) tall += static_cast<char>(1 + i % 15);
  return {
      {"p.kcf", p + "end"},
      {"q.kcf", Bytes({0x0F, 0x00, 0x70, 0x07}) + std::string(28, '\x11')},
      {"a.cel", CelHeader(8, 3, 2, 5, 7).replace(16, 1, "\x01") + Bytes({3, 5, 3, 5, 0, 9})},
      {"b.cel", CelHeader(4, 3, 1) + Bytes({0x12, 0x3A}) + "zz"},
      {"o.cel", Le16(2) + Le16(2) + Bytes({0x78, 0x9A})},
      {"d.cel", CelHeader(8, 1, 1, 1, 1) + Bytes({9})},
      {"tall.cel", tall},
      {"e.cel", CelHeader(4, 2, 1) + Bytes({0x12})},
  };
}

const char LayoutCnf[] =
    "(300,700)\n%p.kcf\n%q.kcf\n#0 a.cel\n#1 b.cel\n#2 o.cel\n#3 d.cel\n#4 tall.cel\n"
    "#5 e.cel *1\n";

class LayoutCutTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, bytes] : LayoutSet()) fixtures::WriteFile(dir.file(name), bytes);
    fixtures::WriteFile(dir.file("set.cnf"), LayoutCnf);
    const fixtures::ProgramResult r = Run(PICTRIM_SHEET_EXE, {"-o", "s", "set.cnf"});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  fixtures::ProgramResult Run(const std::string& exe, const std::vector<std::string>& args) {
    return fixtures::RunProgram(exe, args, dir.path());
  }
  fixtures::ProgramResult Cut(const std::string& list) {
    return Run(PICTRIM_CUT_EXE, {"--layout", "s/" + list});
  }
  // The sheet that holds `cel`, as pictrim-sheet laid it out.
  void Plan(const std::string& cel, Sheet* found) {
    std::vector<KissProblem> problems;
    ASSERT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 1);
    std::vector<Sheet> sheets;
    std::vector<SheetNote> notes;
    PlanSheets(set, &sheets, &notes);
    for (const Sheet& sheet : sheets)
      for (const SheetCel& placed : sheet.cels)
        if (placed.name == cel) *found = sheet;
    ASSERT_FALSE(found->stem.empty());
  }
  // The sheet as an image editor saves it, its colour table filled up to
  // 256 entries so that any index may be painted.
  void WriteSheet(const Sheet& sheet, int width, int height, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> colours = SheetColours(set, sheet);
    colours.resize(256 * 3, 0);
    const std::string png = IndexedPng(width, height, pixels, colours);
    ASSERT_FALSE(png.empty());
    fixtures::WriteFile(dir.file("s/" + sheet.stem + ".png"), png);
  }
  std::string Back(const std::string& name) { return fixtures::ReadFile(dir.file("s/" + name)); }

  fixtures::TempDir dir;
  KissSet set;
};

TEST_F(LayoutCutTest, EveryFormComesBackByteForByte) {
  std::vector<std::string> lists;
  for (const auto& entry : fs::directory_iterator(dir.file("s")))
    if (entry.path().extension() == ".cpn") lists.push_back(entry.path().filename().string());
  ASSERT_EQ(lists.size(), 3u);  // the tall cel's sheet, the rest of p's, q's
  for (const std::string& list : lists) {
    const fixtures::ProgramResult r = Cut(list);
    EXPECT_EQ(r.status, 0) << list << r.err;
  }
  for (const auto& [name, bytes] : LayoutSet()) EXPECT_EQ(Back(name), bytes) << name;
  EXPECT_GT(sheettest::ReadPngFacts(fixtures::ReadFile(dir.file("s/p-1.png"))).height, 600u);
}

// A set builder's edits, each on the sheet as laid out.
TEST_F(LayoutCutTest, EditsOfTheSheetBecomeTheCels) {
  Sheet sheet;
  Plan("a.cel", &sheet);
  const SheetCel* a = nullptr;
  const SheetCel* rightmost = nullptr;
  for (const SheetCel& placed : sheet.cels) {
    if (placed.name == "a.cel") a = &placed;
    if (rightmost == nullptr || placed.frame.right > rightmost->frame.right) rightmost = &placed;
  }
  const std::vector<uint8_t> laidOut = SheetPixels(set, sheet);
  const std::string list = sheet.stem + ".cpn";
  const auto others = [&](const std::string& except) {
    for (const auto& [name, bytes] : LayoutSet())
      if (name != except && name != "tall.cel" && name != "e.cel" && name != "q.kcf") {
        EXPECT_EQ(Back(name), bytes) << name;
      }
  };

  // One pixel repainted: that byte of that cel, and no other file.
  std::vector<uint8_t> pixels = laidOut;
  pixels[(a->frame.top + 3) * sheet.width + a->frame.left + 4] = 12;
  WriteSheet(sheet, sheet.width, sheet.height, pixels);
  ASSERT_EQ(Cut(list).status, 0);
  std::string expected = LayoutSet()["a.cel"];
  expected[32 + 3 + 2] = 12;
  EXPECT_EQ(Back("a.cel"), expected);
  others("a.cel");

  // The rightmost frame drawn three columns wider on a wider sheet: the same
  // offsets, the cel grown to the right.
  const int wider = sheet.width + 3;
  pixels.assign(static_cast<size_t>(wider) * sheet.height, 0);
  for (int y = 0; y < sheet.height; ++y)
    std::copy_n(&laidOut[y * sheet.width], sheet.width, &pixels[y * wider]);
  const SheetFrame f = rightmost->frame;
  const uint8_t border = static_cast<uint8_t>(sheet.border);
  for (int y = f.top + 1; y < f.bottom; ++y) pixels[y * wider + f.right] = 0;
  for (int x = f.right; x <= f.right + 3; ++x)
    pixels[f.top * wider + x] = pixels[f.bottom * wider + x] = border;
  for (int y = f.top; y <= f.bottom; ++y) pixels[y * wider + f.right + 3] = border;
  WriteSheet(sheet, wider, sheet.height, pixels);
  ASSERT_EQ(Cut(list).status, 0);
  KissCel before, after;
  const std::string original = LayoutSet()[rightmost->name];
  const std::string grown = Back(rightmost->name);
  ASSERT_EQ(ReadCelHeader(original, &before), KISS_READ);
  ASSERT_EQ(ReadCelHeader(grown, &after), KISS_READ) << rightmost->name;
  EXPECT_EQ(after.width, std::max(before.width, 2) + 3) << rightmost->name;
  EXPECT_EQ(after.height, before.height);
  EXPECT_EQ(after.xOffset, before.xOffset);
  EXPECT_EQ(after.yOffset, before.yOffset);
  EXPECT_EQ(after.bits, before.bits);

  // A new frame at the end, its name added to the list: a new cel, cut as
  // any frame is (cropped to its content without the offset mark).
  const int taller = sheet.height + 10;
  pixels.assign(static_cast<size_t>(sheet.width) * taller, 0);
  std::copy(laidOut.begin(), laidOut.end(), pixels.begin());
  const int top = sheet.height;
  for (int i = 0; i < 8; ++i) {
    pixels[top * sheet.width + 1 + i] = pixels[(top + 7) * sheet.width + 1 + i] = border;
    pixels[(top + i) * sheet.width + 1] = pixels[(top + i) * sheet.width + 8] = border;
  }
  pixels[(top + 4) * sheet.width + 5] = 7;
  WriteSheet(sheet, sheet.width, taller, pixels);
  std::string cpn = fixtures::ReadFile(dir.file("s/" + list));
  cpn.insert(cpn.find("%"), "new.cel\r\n");
  fixtures::WriteFile(dir.file("s/" + list), cpn);
  ASSERT_EQ(Cut(list).status, 0);
  EXPECT_EQ(Back("new.cel"), CelHeader(8, 1, 1) + Bytes({7}));
  EXPECT_EQ(Back("a.cel"), LayoutSet()["a.cel"]);
  EXPECT_EQ(Back("p.kcf"), LayoutSet()["p.kcf"]);
}

// A 4-bit cel painted with an index past 15 is written with 8 bits and
// says so; an old-form one becomes a KiSS/GS cel.
TEST_F(LayoutCutTest, AFourBitCelPaintedPastFifteenBecomesEightBit) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  Sheet sheet;
  Plan("b.cel", &sheet);
  std::vector<uint8_t> pixels = SheetPixels(set, sheet);
  for (const SheetCel& placed : sheet.cels)
    if (placed.name == "b.cel" || placed.name == "o.cel")
      pixels[(placed.frame.top + 2) * sheet.width + placed.frame.left + 2] = 200;
  WriteSheet(sheet, sheet.width, sheet.height, pixels);
  const fixtures::ProgramResult r = Cut(sheet.stem + ".cpn");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fixtures::LinesStartingWith(r.err, "pictrim-cut: ").size(), 2u) << r.err;
  EXPECT_NE(r.err.find("b.cel: uses colour indices above 15: written with 8 bits a pixel"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Back("b.cel"), CelHeader(8, 3, 1) + Bytes({200, 2, 3}) + "zz");
  EXPECT_EQ(Back("o.cel"), CelHeader(8, 2, 2) + Bytes({200, 8, 9, 10}));
}

struct RefusalCase {
  const char* name;
  const char* layout;  // the layout's new text; nullptr: removed
  const char* english;
};

class LayoutCutRefusals : public LayoutCutTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(LayoutCutRefusals, TellWhyAndWriteNothing) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  const RefusalCase& p = GetParam();
  const std::string layout = dir.file("s/q-1.json");
  if (p.layout == nullptr) {
    fs::remove(layout);
  } else if (std::string(p.layout).rfind("replace:", 0) == 0) {
    // "replace:FROM|TO" in the layout as written.
    const std::string edit = std::string(p.layout).substr(8);
    const size_t bar = edit.find('|');
    std::string text = fixtures::ReadFile(layout);
    const size_t at = text.find(edit.substr(0, bar));
    ASSERT_NE(at, std::string::npos);
    text.replace(at, bar, edit.substr(bar + 1));
    fixtures::WriteFile(layout, text);
  } else {
    fixtures::WriteFile(layout, p.layout);
  }
  const fixtures::ProgramResult r = Cut("q-1.cpn");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(p.english), std::string::npos) << r.err;
  EXPECT_FALSE(fixtures::Exists(dir.file("s/e.cel")));
  EXPECT_FALSE(fixtures::Exists(dir.file("s/q.kcf")));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutCutRefusals,
    testing::Values(
        RefusalCase{"Missing", nullptr, "q-1.json: the layout cannot be read (No such file"},
        RefusalCase{"NotJson", "{\"frames\": ", "the layout is not JSON (from byte 12 on)"},
        RefusalCase{"WrongMember", "replace:\"bits\": 4|\"bits\": 7",
                    "the layout's frames[\"e.cel\"].kiss.bits is missing or wrong"},
        RefusalCase{"OtherSheet", "replace:\"q-1.png\"|\"p-2.png\"",
                    "the layout is for p-2.png, not for this list's picture"},
        RefusalCase{"OldFormOfOtherColours", "replace:\"colors\": 16|\"colors\": 200",
                    "the layout's meta.kiss.colors is missing or wrong"}),
    fixtures::CaseName<RefusalCase>);

// A sheet that is no picture of 8-bit indices, and more colours than the
// sheet's table, and --preview: told, nothing written.
TEST_F(LayoutCutTest, ASheetThatDoesNotMatchIsRefused) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  Sheet sheet;
  Plan("e.cel", &sheet);
  const std::vector<uint8_t> pixels = SheetPixels(set, sheet);
  const std::vector<uint8_t> rgb = SheetColours(set, sheet);
  std::vector<fixtures::Rgb> colours;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) colours.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
  const std::string png = dir.file("s/" + sheet.stem + ".png");
  // A 4-bit BMP under the sheet's name: two pixels a byte, rows bottom first.
  fixtures::DibSpec dib;
  dib.width = sheet.width;
  dib.height = sheet.height;
  dib.bitCount = 4;
  for (int i = 0; i < 16; ++i) dib.table += Bytes({rgb[i * 3 + 2], rgb[i * 3 + 1], rgb[i * 3], 0});
  const int stride = ((sheet.width + 1) / 2 + 3) / 4 * 4;
  for (int y = sheet.height - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int x = 0; x < sheet.width; ++x)
      row[x / 2] |= static_cast<char>((pixels[y * sheet.width + x] & 15) << (x % 2 ? 0 : 4));
    dib.pixels += row;
  }
  fixtures::WriteFile(png, fixtures::WithFileHeader(fixtures::MakeDib(dib)));
  fixtures::ProgramResult r = Cut(sheet.stem + ".cpn");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("a picture cut by its layout must hold 8-bit palette indices"),
            std::string::npos)
      << r.err;
  colours.resize(4);
  std::vector<uint8_t> few = pixels;
  for (uint8_t& index : few) index = index > 3 ? 3 : index;
  fixtures::WriteFile(png, fixtures::MakePng(sheet.width, sheet.height, few, colours, {}));
  r = Cut(sheet.stem + ".cpn");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the picture's colour table holds 4 colours; the layout's palette file "
                       "needs 16"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fixtures::Exists(dir.file("s/e.cel")));
  r = Run(PICTRIM_CUT_EXE, {"--layout", "--preview", "x.bmp", "s/q-1.cpn"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--layout takes no --preview"), std::string::npos) << r.err;
}

// python3-pil's putpixel, as a set builder's script repaints: it keeps the
// palette (and may save fewer bits a pixel); that one byte changes.
TEST_F(LayoutCutTest, APixelRepaintedByPillowIsThatByte) {
  if (access("/usr/bin/python3", X_OK) != 0 ||
      Run("/usr/bin/python3", {"-c", "import PIL"}).status != 0)
    GTEST_SKIP() << "python3-pil is not installed";
  Sheet sheet;
  Plan("a.cel", &sheet);
  const SheetCel* a = nullptr;
  for (const SheetCel& placed : sheet.cels)
    if (placed.name == "a.cel") a = &placed;
  const std::string script = "from PIL import Image\nim = Image.open('s/" + sheet.stem +
                             ".png')\nim.putpixel((" + std::to_string(a->frame.left + 2) + ", " +
                             std::to_string(a->frame.top + 3) + "), 14)\nim.save('s/" +
                             sheet.stem + ".png')\n";
  ASSERT_EQ(Run("/usr/bin/python3", {"-c", script}).status, 0);
  ASSERT_EQ(Cut(sheet.stem + ".cpn").status, 0);
  std::string expected = LayoutSet()["a.cel"];
  expected[32 + 3] = 14;
  EXPECT_EQ(Back("a.cel"), expected);
  for (const char* name : {"b.cel", "o.cel", "d.cel", "p.kcf"})
    EXPECT_EQ(Back(name), LayoutSet()[name]) << name;
}

}  // namespace
