// SPDX-License-Identifier: MIT
// CP932 text helpers: lead bytes, blanks, the double-byte aware search, the
// l-string routines and the bounded wsprintf.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "platform/case_fold.h"
#include "platform/kernel.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;

TEST(Text, LeadBytesAndBlanksAreExactlyTheirRanges) {
  for (int b = 0; b < 256; ++b) {
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(IsDBCSLeadByte(static_cast<BYTE>(b)), lead) << b;
    bool blank = b == 0x20 || (b >= 0x09 && b <= 0x0D);
    EXPECT_EQ(IsBlankChar(static_cast<char>(b)), blank) << b;
  }
}

struct FindCase {
  const char* name;
  std::string text;  // may hold bytes after its NUL, which must never be looked at
  char ch;
  int expected;  // index, or -1 for none
};

class FindLastCharTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindLastCharTest, FindsTheLastSingleByteMatch) {
  const FindCase& c = GetParam();
  std::string buffer = c.text + std::string(1, '\0');
  const char* found = FindLastChar(buffer.c_str(), c.ch);
  EXPECT_EQ(found ? found - buffer.c_str() : -1, c.expected);
  char* mutableFound = FindLastChar(buffer.data(), c.ch);
  EXPECT_EQ(mutableFound, found);
}

// 表 is 0x95 0x5C in CP932: its trail byte is the value of "\".
INSTANTIATE_TEST_SUITE_P(
    Cases, FindLastCharTest,
    testing::Values(FindCase{"Plain", "a\\b\\c", '\\', 3}, FindCase{"NoMatch", "abc", '.', -1},
                    FindCase{"Empty", "", '\\', -1},
                    FindCase{"TrailByteIsNotABackslash", "\x95\x5C", '\\', -1},
                    FindCase{"TrailByteAfterFolder", "dir\\\x95\x5C.txt", '\\', 3},
                    FindCase{"DotAfterDoubleByte", "dir\\\x95\x5C.txt", '.', 6},
                    FindCase{"BackslashAfterDoubleByte", "\x95\x5C\\", '\\', 2},
                    FindCase{"HalfWidthKanaIsSingleByte", "\xB1\\", '\\', 1},
                    FindCase{"LeadByteAtEndEndsText", std::string("a\\\x81\0\\.", 6), '\\', 1},
                    FindCase{"LeadByteBeforeNulHidesRest", std::string("\x81\0.", 3), '.', -1}),
    [](const testing::TestParamInfo<FindCase>& p) { return std::string(p.param.name); });

TEST(Text, FindLastCharOfNoText) {
  EXPECT_EQ(FindLastChar(static_cast<const char*>(nullptr), '\\'), nullptr);
}

TEST(Text, CaseFoldChangesOnlyAsciiLetters) {
  EXPECT_EQ(AsciiUpper('a'), 'A');
  EXPECT_EQ(AsciiUpper('z'), 'Z');
  EXPECT_EQ(AsciiUpper('Q'), 'Q');
  EXPECT_EQ(AsciiUpper('1'), '1');
  EXPECT_EQ(AsciiUpper('\xE0'), '\xE0');
  EXPECT_EQ(AsciiUpper('{'), '{');
  EXPECT_EQ(AsciiUpper('`'), '`');
  EXPECT_TRUE(EqualIgnoringAsciiCase("Arm.Cel", "ARM.cel"));
  EXPECT_TRUE(EqualIgnoringAsciiCase("", ""));
  EXPECT_FALSE(EqualIgnoringAsciiCase("arm", "arms"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("[", "{"));        // 0x5B and 0x7B are no letters
  EXPECT_FALSE(EqualIgnoringAsciiCase("\xE0", "\xC0"));  // no letter above 0x7F
  EXPECT_TRUE(EqualIgnoringAsciiCase(std::string("a\0b", 3), std::string("A\0B", 3)));
}

TEST(Text, LStringRoutines) {
  char buffer[16];
  EXPECT_EQ(lstrcpy(buffer, "ab"), buffer);
  EXPECT_EQ(lstrcat(buffer, "cd"), buffer);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(lstrlen(buffer), 4);
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_EQ(lstrcmp("NoNo.", "NoNo."), 0);
  EXPECT_LT(lstrcmp("a", "b"), 0);
  EXPECT_GT(lstrcmp("ab", "a"), 0);
  EXPECT_GT(lstrcmp("\x81", "a"), 0);  // bytes compare unsigned
}

TEST(Text, LstrcpynCutsWithoutSplittingADoubleByteCharacter) {
  struct {
    const char* src;
    int size;
    const char* expected;
  } cases[] = {
      {"abcdef", 4, "abc"},
      {"abc", 10, "abc"},
      {"abc", 1, ""},
      {"ab\x95\x5C", 4, "ab"},
      {"ab\x95\x5C", 5, "ab\x95\x5C"},
      {"\x95\x5C\x95\x5C", 4, "\x95\x5C"},
  };
  for (const auto& c : cases) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    lstrcpyn(buffer, c.src, c.size);
    EXPECT_STREQ(buffer, c.expected) << c.src << " " << c.size;
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the size";
  }
}

template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[64];
  wsprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

TEST(Text, WsprintfConversions) {
  struct {
    std::string got;
    const char* expected;
  } cases[] = {
      {Format("%d", -7), "-7"},
      {Format("%d", 32767), "32767"},
      {Format("%5d|", 42), "   42|"},
      {Format("%-5d|", 42), "42   |"},
      {Format("%05d", -42), "-0042"},
      {Format("%+d", 3), "+3"},
      {Format("%u", 3000000000u), "3000000000"},
      {Format("%x %X", 255u, 255u), "ff FF"},
      {Format("%04x", 0x1Au), "001a"},
      {Format("%#x", 16u), "0x10"},
      {Format("%hd", 65535), "-1"},
      {Format("%ld", 1234567890L), "1234567890"},
      {Format("Kiss%04d.Cel", 7), "Kiss0007.Cel"},
      {Format("%s|%5s|%-4s|%.2s", "a", "bc", "d", "xyz"), "a|   bc|d   |xy"},
      {Format("%*d", 4, 1), "   1"},
      {Format("%c%c", 'O', 'K'), "OK"},
      {Format("%d%%", 100), "100%"},
      {Format("%s", "\x95\x5C"), "\x95\x5C"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Text, WsprintfNeverWritesPastItsBuffer) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(wsprintf(buffer, 5, "%s-%d", "abcdef", 12345), 4);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(buffer[5], 'x');
  EXPECT_EQ(wsprintf(buffer, 0, "%d", 1), 0);
  EXPECT_EQ(buffer[0], 'a');
  std::string wide(300, 'w');
  char small[10];
  EXPECT_EQ(wsprintf(small, sizeof small, "%s", wide.c_str()), 9);
  EXPECT_EQ(std::string(small), std::string(9, 'w'));
}

// A text cut short never ends in half a double-byte character; one that fits
// is kept as it stands, a lead byte at its end too.
TEST(Text, WsprintfCutsAtAWholeCharacter) {
  struct {
    const char* text;
    size_t size;
    const char* expected;
  } cases[] = {
      {"ab\x95\x5C", 4, "ab"},                      // 表 would lose its trail byte
      {"ab\x95\x5C", 5, "ab\x95\x5C"},              // fits
      {"\x95\x5C\xB1\x95\x5C", 5, "\x95\x5C\xB1"},  // half-width ｱ is one byte
      {"\x95\x5C\x95\x5C", 2, ""},
      {"a\x95", 8, "a\x95"},
  };
  for (const auto& c : cases) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    int written = wsprintf(buffer, c.size, "%s", c.text);
    EXPECT_STREQ(buffer, c.expected) << c.text << " " << c.size;
    EXPECT_EQ(written, static_cast<int>(std::strlen(c.expected)));
  }
}

}  // namespace
