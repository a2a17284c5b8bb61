// SPDX-License-Identifier: MIT
// The edges between program texts (CP932, "\") and the outside (UTF-8, "/").
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/text/text_internal.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "support/fixtures.h"

namespace {

// 表示 in CP932: 表 has the trail byte 0x5C, the value of "\".
const std::string Hyouji = "\x95\x5C\x8E\xA6";

TEST(Encoding, Cp932AndUtf8BothWays) {
  std::string utf8;
  // Mixes the three widths: an ASCII byte, two double-byte characters and the single byte 0xB1, a
  // half-width katakana that takes three bytes in UTF-8.
  ASSERT_TRUE(Cp932ToUtf8("a" + Hyouji + "\xB1", utf8));
  EXPECT_EQ(utf8, "a表示ｱ");
  std::string back;
  ASSERT_TRUE(Utf8ToCp932(utf8, back));
  EXPECT_EQ(back, "a" + Hyouji + "\xB1");
  EXPECT_FALSE(Cp932ToUtf8("\x81", utf8)) << "a lead byte without its trail";
  EXPECT_FALSE(Cp932ToUtf8("\x80", utf8));
  EXPECT_FALSE(Utf8ToCp932("\xFF", utf8));
  EXPECT_FALSE(Utf8ToCp932("😀", utf8)) << "no CP932 form";
}

// A path is shown a UTF-8 character at a time; a byte that begins none
// (0xC0 and 0xC1 begin only overlong forms, 0xF5 and up nothing) is one "?"
// and the bytes after it are read again as leads.
TEST(Encoding, ShownProgramPathTakesOnlyLeadBytesAsLeads) {
  // Some literals are split in two because a hex escape takes in every hex digit after it: "\xC0b"
  // would be one escape. In the 0xF5 case "bcd" must survive, though a four-byte lead would have
  // swallowed it. 0xE8 0xA1 is a valid start of 表 without its last byte, so the two together give
  // one "?".
  const struct {
    std::string native;
    std::string shown;
  } cases[] = {
      {"/a/表b", "\\a\\" + Hyouji.substr(0, 2) + "b"},
      {"/a\xC0"
       "b",
       "\\a?b"},
      {"/a\xC1\xBF"
       "b",
       "\\a??b"},
      {"/\xF5"
       "bcd",
       "\\?bcd"},
      {"/\xF8"
       "bcd",
       "\\?bcd"},
      {"/\xFF"
       "b",
       "\\?b"},
      {"/\xBF"
       "b",
       "\\?b"},
      {"/\xE8\xA1", "\\?"},  // cut short at the end
  };
  for (const auto& c : cases) EXPECT_EQ(ShownProgramPath(c.native), c.shown) << c.native;
}

TEST(Encoding, DisplayTextShowsBackslashesAsSlashes) {
  EXPECT_EQ(DisplayText("C:\\KISS\\arm.cel"), "C:/KISS/arm.cel");
  // Only the outer two backslashes turn into slashes; the 0x5C inside 表 belongs to the character.
  EXPECT_EQ(DisplayText(("\\" + Hyouji + "\\").c_str()), "/表示/");
  EXPECT_EQ(DisplayText("a\x80z"), "a\xEF\xBF\xBDz") << "what does not convert shows as U+FFFD";
  EXPECT_EQ(DisplayText("a\x81"), "a\xEF\xBF\xBD");
  EXPECT_EQ(DisplayText(nullptr), "");
}

TEST(Encoding, TypedTextAndSystemPathsTakeSlashesAsBackslashes) {
  std::string cp932;
  ASSERT_TRUE(TypedText("a/表示/b\\c", cp932));
  EXPECT_EQ(cp932, "a\\" + Hyouji + "\\b\\c");
  ASSERT_TRUE(SystemPathToProgram("/tmp/表/x.cel", cp932));
  // Two 0x5C bytes in a row: the first is the trail of 表, the second the separator.
  EXPECT_EQ(cp932, "\\tmp\\\x95\x5C\\x.cel");
  EXPECT_FALSE(SystemPathToProgram("/tmp/\xFF", cp932)) << "not UTF-8";
}

// Makes a temporary folder the layer's current one, with names in mixed case for the letter case
// tests.
class NativePaths : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.file("Set/Cels"));
    fixtures::WriteFile(dir_.file("Set/Cels/arm.cel"), "");
    std::filesystem::create_directory(dir_.file("表"));
    std::string program;
    // ChangeDirectory takes a program text, so the system path is converted first.
    SystemPathToProgram(dir_.path(), program);
    GetCurrentDirectory(saved_, sizeof saved_);
    ChangeDirectory(program.c_str());
  }
  // Runs before dir_ is destroyed, so the current folder is no longer the temporary one when that
  // goes.
  void TearDown() override { ChangeDirectory(saved_); }
  std::string Native(const std::string& program) {
    std::string native;
    EXPECT_TRUE(ProgramPathToNative(program.c_str(), native)) << program;
    return native;
  }
  fixtures::TempDir dir_;
  char saved_[4096];
};

TEST_F(NativePaths, RelativeToTheLayersCurrentFolder) {
  EXPECT_EQ(Native("Set\\Cels\\arm.cel"), dir_.file("Set/Cels/arm.cel"));
  EXPECT_EQ(Native("Set/Cels\\arm.cel"), dir_.file("Set/Cels/arm.cel"));
  EXPECT_EQ(Native("new.cel"), dir_.file("new.cel"));
  EXPECT_EQ(Native("C:\\x.cel"), dir_.file("C:/x.cel")) << "a drive is part of the name";
  // An empty path stays empty and does not become the current folder.
  EXPECT_EQ(Native(""), "");
}

TEST_F(NativePaths, AbsolutePathsStayAbsolute) {
  EXPECT_EQ(Native("\\tmp"), "/tmp");
  EXPECT_EQ(Native("/"), "/");
}

TEST_F(NativePaths, LetterCaseMatchedUntilAComponentIsMissing) {
  EXPECT_EQ(Native("SET\\cels\\ARM.CEL"), dir_.file("Set/Cels/arm.cel"));
  EXPECT_EQ(Native("SET\\CELS\\LEG.CEL"), dir_.file("Set/Cels/LEG.CEL")) << "a new file";
  // NONE does not exist, so it and everything after it keep the case they were given, while SET
  // before it still becomes Set.
  EXPECT_EQ(Native("SET\\NONE\\ARM.CEL"), dir_.file("Set/NONE/ARM.CEL"));
  // The separator at the end is kept.
  EXPECT_EQ(Native("Set\\Cels\\"), dir_.file("Set/Cels/"));
}

TEST_F(NativePaths, DoubleByteTrailIsNoSeparator) {
  // Split at the first 0x5C, the path would lose half of 表; the separator is the second one.
  EXPECT_EQ(Native("\x95\x5C\\a.cel"), dir_.file("表/a.cel"));
  std::string native;
  // Called directly, because Native expects the conversion to succeed.
  EXPECT_FALSE(ProgramPathToNative("\x81", native)) << "cannot be converted";
}

}  // namespace
