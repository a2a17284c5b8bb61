// SPDX-License-Identifier: MIT
// The KCF palette file writer: header, entries 0 and the background's
// exchanged, pictures of fewer colours, and failures that leave nothing.
#include "cutting/palette_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "cel_support.h"
#include "cutting/confinement.h"
#include "cutting/names.h"
#include "platform/gdi.h"
#include "platform/kernel.h"

namespace {

using celtest::Cp932;

// A logical palette whose entry i is (i, 255 - i, i * 7).
class TestPalette {
 public:
  explicit TestPalette(int count) {
    // LOGPALETTE already holds one entry, so count + 1 more leave room to spare. The vector starts
    // zeroed and lives only until the constructor returns; the handle is what the tests keep.
    std::vector<BYTE> record(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count + 1));
    auto* palette = reinterpret_cast<LOGPALETTE*>(record.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i) palette->palPalEntry[i] = Color(i);
    handle = CreatePalette(palette);
  }
  ~TestPalette() { DeleteObject(handle); }
  // The casts wrap modulo 256: entry 100 is (100, 155, 188), since 700 - 512 = 188. Red alone
  // tells entries 0 to 255 apart, so a misplaced entry cannot pass for another.
  static PALETTEENTRY Color(int i) {
    return {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
  }
  HPALETTE handle;
};

class PaletteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCurrentDirectory(dir.path());
    lstrcpy(PaletteFileName, "DOLL.KCF");
  }
  void TearDown() override { ResetCurrentDirectory(std::filesystem::current_path().string()); }

  // Entries follow a 32-byte header at three bytes each, so entry 7 starts at byte 53. substr
  // throws when the start lies past the end, so check the file's size first.
  std::string Entry(const std::string& file, int k) { return file.substr(32 + 3 * k, 3); }
  static std::string Rgb(int i) {
    PALETTEENTRY c = TestPalette::Color(i);
    return std::string{static_cast<char>(c.peRed), static_cast<char>(c.peGreen),
                       static_cast<char>(c.peBlue)};
  }

  fixtures::TempDir dir;
  celtest::BoxLog log;
};

struct PaletteCase {
  int colors;
  WORD background;
};

TEST_F(PaletteFileTest, EveryFileHoldsTwoHundredFiftySixEntries) {
  // Background 0 exchanges nothing, 7 lies inside the table, and 199 is the last of 200 colours,
  // next to the unused entries.
  for (PaletteCase c : {PaletteCase{256, 0}, PaletteCase{256, 7}, PaletteCase{16, 0},
                        PaletteCase{16, 7}, PaletteCase{200, 199}}) {
    SCOPED_TRACE(::testing::Message() << c.colors << " colours, background " << c.background);
    TestPalette palette(c.colors);
    ASSERT_EQ(WritePaletteFile(palette.handle, static_cast<WORD>(c.colors), c.background), 1);
    const std::string file = fixtures::ReadFile(dir.file("DOLL.KCF"));
    // 32 + 256 * 3 = 800, however few colours the picture has. Asserted, as the reads below rely
    // on it.
    ASSERT_EQ(file.size(), 800u);
    // The length is given because the literal holds zero bytes; without it the string would end
    // after six characters.
    std::string header("KiSS\x10\x18\0\0\0\x01\x01\0", 12);
    EXPECT_EQ(file.substr(0, 12), header);
    EXPECT_EQ(file.substr(12, 20), std::string(20, '\0'));
    for (int k = 0; k < 256; ++k) {
      // With background 7, place 0 holds colour 7, place 7 holds colour 0, and the rest keep their
      // own.
      int e = k == 0 ? c.background : k == c.background ? 0 : k;
      std::string expected = k < c.colors ? Rgb(e) : std::string(3, '\0');
      ASSERT_EQ(Entry(file, k), expected) << "entry " << k;
    }
  }
  EXPECT_TRUE(log.boxes.empty());
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

TEST_F(PaletteFileTest, FileThatCannotBeCreatedOrWrittenIsReported) {
  fixtures::WriteFile(dir.file("LOCKED.KCF"), "old");
  ASSERT_EQ(chmod(dir.file("LOCKED.KCF").c_str(), 0444), 0);
  TestPalette palette(16);
  // The first name lies in a folder that does not exist, the second is a read-only file.
  std::vector<const char*> names = {"NOFOLDER\\DOLL.KCF", "LOCKED.KCF"};
  // The full device stands outside the folder: this test is about the write.
  const std::string fullDevice = fixtures::FullDeviceProblem();
  if (fullDevice.empty()) names.push_back("\\dev\\full");
  WriteOutsideAllowed = 1;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    log.boxes.clear();
    lstrcpy(PaletteFileName, name);
    EXPECT_EQ(WritePaletteFile(palette.handle, 16, 0), 0);
    ASSERT_EQ(log.Texts(), std::vector<std::string>{Cp932("パレットファイルが開けません")});
    celtest::ExpectPlainBox(log.boxes[0]);
  }
  WriteOutsideAllowed = 0;
  EXPECT_EQ(fixtures::ReadFile(dir.file("LOCKED.KCF")), "old");
  EXPECT_FALSE(fixtures::Exists(dir.file("NOFOLDER")));
  EXPECT_EQ(GetLiveCounts().streams, 0);
  // Skipping comes last, so the other names are still checked on machines without a usable full
  // device.
  if (!fullDevice.empty()) GTEST_SKIP() << "not tried on the full device: " << fullDevice;
  struct stat info;
  // The device node must still be there, not replaced by a regular file.
  ASSERT_EQ(stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(PaletteFileTest, ExistingFileStaysWhenItsRewriteFails) {
  fixtures::WriteFile(dir.file("DOLL.KCF"), "the old palette");
  TestPalette palette(256);
  // The whole file needs 800 bytes, so a limit of 100 stops the write itself.
  int result =
      celtest::WithFileSizeLimit(100, [&] { return WritePaletteFile(palette.handle, 256, 0); });

  EXPECT_EQ(result, 0);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{Cp932("パレットファイルが開けません")});
  EXPECT_EQ(fixtures::ReadFile(dir.file("DOLL.KCF")), "the old palette");
  int files = 0;
  // DOLL.KCF is the one file expected; a leftover would make the count 2.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files += !entry.is_directory();
  EXPECT_EQ(files, 1) << "no temporary file left";
}

}  // namespace
