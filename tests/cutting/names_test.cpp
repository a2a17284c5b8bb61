// SPDX-License-Identifier: MIT
// The cel name list: line kinds, pieces of 79 bytes, default extensions,
// numbered names, the list's folder made current, failed openings.
#include "cutting/names.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <utility>

#include "cel_support.h"
#include "picture/display.h"
#include "platform/kernel.h"
#include "settings/store.h"
#include "support/text_lines.h"

namespace {

using celtest::Cp932;
using celtest::ProgramPath;
using fixtures::PrintTo;

// A yielded name and NextCelName's result.
using Yield = std::pair<std::string, int>;

class NamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCurrentDirectory(dir.path());
    CloseCelNameList();
    CelCounter = 0;
    lstrcpy(PaletteFileName, "");
    lstrcpy(PictureFileName, "");
  }
  void TearDown() override {
    CloseCelNameList();
    ResetCurrentDirectory(std::filesystem::current_path().string());
  }

  // Writes the list as `native` and points CelNameFile at it.
  void UseList(const std::string& native, const std::string& bytes,
               const std::string& prefix = "") {
    fixtures::WriteFile(native, bytes);
    lstrcpyn(Settings.CelNameFile, (prefix + ProgramPath(native)).c_str(), 81);
  }
  int OpenList(const std::string& bytes) {
    UseList(dir.file("LIST.CPN"), bytes);
    return OpenCelNameList();
  }
  // NextCelName until it gives 0, then `extra` more calls.
  std::vector<Yield> Drain(int extra = 0) {
    std::vector<Yield> yields;
    for (int i = 0; i < 1000; ++i) {
      int result = NextCelName();
      yields.push_back({CelName, result});
      if (result == 0 && extra-- == 0) break;
    }
    return yields;
  }
  std::string CurrentFolder() {
    char folder[512];
    EXPECT_NE(GetCurrentDirectory(folder, sizeof folder), 0);
    return folder;
  }

  fixtures::TempDir dir;
  celtest::BoxLog log;
};

TEST_F(NamesTest, ListExampleWithLfAndCrLf) {
  const std::vector<std::string> lines = {"# the doll", "%DOLL",   "<DOLL",     " \t ",
                                          "BODY",       "ARM.CEL", "PARTS\\LEG"};
  for (const char* end : {"\n", "\r\n"}) {
    std::string list;
    for (const auto& line : lines) list += line + end;
    ASSERT_EQ(OpenList(list), 1) << "line end " << (end[1] ? "CR LF" : "LF");
    EXPECT_EQ(Drain(1), (std::vector<Yield>{{"BODY.Cel", 1},
                                            {"ARM.CEL", 1},
                                            {"PARTS\\LEG.Cel", 1},
                                            {"Kiss0000.Cel", 0},
                                            {"Kiss0001.Cel", 0}}));
    EXPECT_STREQ(PaletteFileName, "DOLL.Kcf");
    EXPECT_STREQ(PictureFileName, "DOLL.DIB");
    CloseCelNameList();
    EXPECT_EQ(CelNameListStream, 0);
  }
  EXPECT_TRUE(log.boxes.empty());
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

struct LineCase {
  const char* name;
  std::string list;
  std::vector<std::string> names;  // from the list, before Kiss0000.Cel
  std::string palette = "Kiss.Kcf";
  std::string picture = "";
};

class LineKindsTest : public NamesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineKindsTest, YieldsNames) {
  const LineCase& c = GetParam();
  ASSERT_EQ(OpenList(c.list), 1);
  std::vector<Yield> expected;
  for (const auto& name : c.names) expected.push_back({name, 1});
  expected.push_back({"Kiss0000.Cel", 0});
  EXPECT_EQ(Drain(), expected);
  EXPECT_EQ(PaletteFileName, c.palette);
  EXPECT_EQ(PictureFileName, c.picture);
  EXPECT_TRUE(log.boxes.empty());
}

const std::string Line79 = std::string(40, 'A') + "." + std::string(38, 'B');
const std::string Tail21 = std::string(21, 'C');

INSTANTIATE_TEST_SUITE_P(
    Lists, LineKindsTest,
    ::testing::Values(
        LineCase{"empty", "", {}}, LineCase{"comments only", "#one\n  # two\n#", {}},
        LineCase{"Ctrl-Z ends the list",
                 "BODY\n\x1a"
                 "ARM\n%LATE\n",
                 {"BODY.Cel"}},
        LineCase{"no line feed at the end", "BODY\nARM", {"BODY.Cel", "ARM.Cel"}},
        LineCase{"lone CR is dropped", "BO\rDY\r\nARM\n", {"BODY.Cel", "ARM.Cel"}},
        LineCase{"leading blanks kept", "   BODY\n", {"   BODY.Cel"}},
        LineCase{"# and blanks further on", "A # B\n", {"A # B.Cel"}},
        LineCase{"blank after %", "% DOLL\n", {}, " DOLL.Kcf"},
        LineCase{"% and < alone", "%\n<\nBODY\n", {"BODY.Cel"}, ".Kcf", ".DIB"},
        LineCase{"last palette and picture lines count",
                 "%ONE\n<ONE.BMP\nBODY\n%TWO\n<TWO\n",
                 {"BODY.Cel"},
                 "TWO.Kcf",
                 "TWO.DIB"},
        LineCase{
            "100 characters read as 79 + 21", Line79 + Tail21 + "\n", {Line79, Tail21 + ".Cel"}},
        LineCase{"79 characters then an empty piece", Line79 + "\nARM\n", {Line79, "ARM.Cel"}},
        LineCase{"dot in a folder, bare dot", "A.B\\ARM\nARM.\n", {"A.B\\ARM.Cel", "ARM."}},
        LineCase{"slash and colon are characters", "A.B/ARM\nC:DOLL\n", {"A.B/ARM", "C:DOLL.Cel"}},
        LineCase{"double-byte 0x5C is not a folder mark",
                 "A.\x95\x5C\n\x95\x5C\\ARM\n",
                 {"A.\x95\x5C", "\x95\x5C\\ARM.Cel"}}),
    [](const ::testing::TestParamInfo<LineCase>& param) {
      std::string name;
      for (const char* p = param.param.name; *p; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
      return name;
    });

TEST_F(NamesTest, NamesTooLongForTheirExtensionAreLeftOutWithAMessage) {
  const std::string cel76(76, 'N');  // 80 with ".Cel": fits
  const std::string cel77(77, 'M');
  const std::string palette77(77, 'P');
  ASSERT_EQ(OpenList(cel76 + "\n" + cel77 + "\n%" + palette77 + "\n<" + palette77 + "\nARM\n"), 1);
  EXPECT_EQ(Drain(),
            (std::vector<Yield>{{cel76 + ".Cel", 1}, {"ARM.Cel", 1}, {"Kiss0000.Cel", 0}}));
  // The palette and picture names keep their earlier values.
  EXPECT_STREQ(PaletteFileName, "Kiss.Kcf");
  EXPECT_STREQ(PictureFileName, "");
  std::string format = Cp932("名前が長過ぎます: ");
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{format + cel77, format + palette77, format + palette77}));
  for (const auto& box : log.boxes) celtest::ExpectPlainBox(box);
}

// A line read in many pieces tells once, with its first piece; the next
// line tells again. Read for the picture only, the list tells nothing.
TEST_F(NamesTest, LongLineTellsOnceAndTheReadingForThePictureNever) {
  const std::string huge(79 * 400, 'H');  // 400 pieces, none of which fits with ".Cel"
  const std::string long2(100, 'L');      // 79 that do not fit, then 21 that do
  const std::string list = huge + "\n" + long2 + "\nARM\n";
  const std::string format = Cp932("名前が長過ぎます: ");

  CelNameListQuiet = 1;
  ASSERT_EQ(OpenList(list), 1);
  Drain();
  CloseCelNameList();
  CelNameListQuiet = 0;
  EXPECT_TRUE(log.boxes.empty());

  ASSERT_EQ(OpenList(list), 1);
  EXPECT_EQ(Drain(), (std::vector<Yield>{
                         {std::string(21, 'L') + ".Cel", 1}, {"ARM.Cel", 1}, {"Kiss0000.Cel", 0}}));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{format + std::string(79, 'H'),
                                                   format + std::string(79, 'L')}));
}

TEST_F(NamesTest, OpeningMakesTheListsFolderCurrent) {
  std::filesystem::create_directory(dir.file("SET"));
  UseList(dir.file("SET/DOLL.CPN"), "BODY\n", " \t ");  // leading blanks are skipped
  ASSERT_EQ(OpenCelNameList(), 1);
  EXPECT_EQ(CurrentFolder(), ProgramPath(dir.file("SET")));
  CloseCelNameList();

  // Without a folder: the list beside the current folder, which stays.
  fixtures::WriteFile(dir.file("SET/OTHER.CPN"), "ARM\n");
  lstrcpy(Settings.CelNameFile, "OTHER.CPN");
  ASSERT_EQ(OpenCelNameList(), 1);
  EXPECT_EQ(CurrentFolder(), ProgramPath(dir.file("SET")));
  EXPECT_EQ(Drain(), (std::vector<Yield>{{"ARM.Cel", 1}, {"Kiss0000.Cel", 0}}));
  CloseCelNameList();
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

TEST_F(NamesTest, DoubleByteNameIsNotCutAtItsSecondByte) {
  // 表 is 0x95 0x5C: its second byte is the value of "\".
  const std::string folder = dir.file("表");
  std::filesystem::create_directory(folder);
  UseList(folder + "/表.CPN", "BODY\n");
  ASSERT_EQ(OpenCelNameList(), 1);
  EXPECT_EQ(CurrentFolder(), ProgramPath(folder));
}

TEST_F(NamesTest, FailedOpeningChangesNothing) {
  ASSERT_EQ(OpenList("BODY\n"), 1);
  EXPECT_EQ(Drain(1).back(), Yield("Kiss0001.Cel", 0));
  CloseCelNameList();

  std::filesystem::create_directories(dir.file("RO/FOLDER.CPN"));
  const std::string before = CurrentFolder();
  for (const std::string& list : {ProgramPath(dir.file("RO/FOLDER.CPN")),
                                  ProgramPath(dir.file("RO/MISSING.CPN")), std::string("")}) {
    lstrcpy(Settings.CelNameFile, list.c_str());
    EXPECT_EQ(OpenCelNameList(), 0) << list;
    EXPECT_EQ(CelNameListStream, 0);
  }
  EXPECT_EQ(CurrentFolder(), before);
  EXPECT_STREQ(PaletteFileName, "Kiss.Kcf");
  // The numbered names go on from where they were.
  EXPECT_EQ(Drain(1), (std::vector<Yield>{{"Kiss0002.Cel", 0}, {"Kiss0003.Cel", 0}}));
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

// A list is text: one holding a NUL byte anywhere is no list at all.
TEST_F(NamesTest, ListHoldingNulDoesNotOpen) {
  for (const std::string& bytes :
       {std::string("BODY\nA\0M\n", 10), std::string("BODY\n\x1A\0", 7), std::string("\0", 1),
        std::string(254, 'A') + std::string("\0\x01\n", 3),  // at the end of a read's piece
        std::string(255, 'A') + std::string("\0", 1),        // at the start of the next
        std::string("\x01\x01\0\x01\n", 5)}) {
    UseList(dir.file("LIST.CPN"), bytes);
    EXPECT_EQ(CelNameListHoldsNul(), 1);
    EXPECT_EQ(OpenCelNameList(), 0);
    EXPECT_EQ(CelNameListStream, 0);
  }
  for (const std::string& bytes :
       {std::string("BODY\n\x01\x7F\n"), std::string(600, 'A'), std::string(255, 'A') + "\n\x01"}) {
    UseList(dir.file("LIST.CPN"), bytes);
    EXPECT_EQ(CelNameListHoldsNul(), 0);
  }
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

// The list is only read: one without a write bit opens, whoever asks.
TEST_F(NamesTest, ReadOnlyListOpens) {
  UseList(dir.file("LIST.CPN"), "BODY\n");
  ASSERT_EQ(chmod(dir.file("LIST.CPN").c_str(), 0444), 0);
  ASSERT_EQ(OpenCelNameList(), 1);
  EXPECT_EQ(Drain(1).front(), Yield("BODY.Cel", 1));
  CloseCelNameList();
}

TEST(NamesHelpers, SkipBlanksAndAddDefaultExtension) {
  EXPECT_EQ(SkipBlanks(static_cast<const char*>(nullptr)), nullptr);
  const char* blanks = "\t\n\v\f\r x";
  EXPECT_EQ(SkipBlanks(blanks), blanks + 6);
  const char* only = " \t";
  EXPECT_EQ(SkipBlanks(only), only + 2);
  const char* high = "\xA0x";  // no byte of 0x80 or above is a blank
  EXPECT_EQ(SkipBlanks(high), high);

  struct {
    std::string name, extension, expected;
  } cases[] = {
      {"ARM", ".Cel", "ARM.Cel"},
      {"ARM.", ".Cel", "ARM."},
      {"A.B\\ARM", ".Cel", "A.B\\ARM.Cel"},
      {"A\\B.C", ".Kcf", "A\\B.C"},
      {"", ".DIB", ".DIB"},
      {std::string(77, 'X'), ".Cel", std::string(77, 'X')},  // would pass 80: unchanged
  };
  for (const auto& c : cases) {
    char buffer[81];
    lstrcpy(buffer, c.name.c_str());
    AddDefaultExtension(buffer, c.extension.c_str());
    EXPECT_EQ(buffer, c.expected) << c.name;
  }
}

}  // namespace
