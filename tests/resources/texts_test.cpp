// SPDX-License-Identifier: MIT
// The texts of both languages: every id has a text in each (the compiler
// checks the tables' order), each converts to CP932, and each keeps the
// Japanese text's "%s" in the same places; the language chosen is the one
// handed out; the Open dialogs' filter lists.
#include "resources/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "support/locale.h"

namespace {

// The formatting directives of a text, in order ("%s", "%d", ...).
std::vector<std::string> Directives(const std::string& text) {
  std::vector<std::string> found;
  for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 2))
    found.push_back(text.substr(at, 2));
  return found;
}

// Every text of the language that `lang` chooses, as stored (UTF-8): Said
// with nothing to fill in.
std::vector<std::string> TextsOf(const char* lang) {
  fixtures::ScopedLocale locale(lang);
  std::vector<std::string> texts;
  for (int i = 0; i < TEXT_COUNT; ++i) texts.push_back(Said(static_cast<TextId>(i)));
  return texts;
}

const char* const Locales[LanguageCount] = {"ja_JP.UTF-8", "en_US.UTF-8"};

TEST(Texts, EveryLanguageHasEveryTextWithTheSameBlanksToFill) {
  const std::vector<std::string> japanese = TextsOf(Locales[0]);
  for (const char* lang : Locales) {
    const std::vector<std::string> texts = TextsOf(lang);
    for (int i = 0; i < TEXT_COUNT; ++i) {
      SCOPED_TRACE(std::string(lang) + " text " + std::to_string(i) + ": " + texts[i]);
      EXPECT_FALSE(texts[i].empty());
      std::string cp932;
      EXPECT_TRUE(Utf8ToCp932(texts[i], cp932));
      EXPECT_EQ(Directives(texts[i]), Directives(japanese[i]));
    }
  }
}

// A Japanese screen shows no English of ours: every Japanese text but the
// title (a name) and the file types of the Open dialogs (as designed, "All
// Files(*.*)") holds Japanese, the idle screen's credit lines too.
TEST(Texts, JapaneseTextsAreJapanese) {
  const std::vector<std::string> japanese = TextsOf(Locales[0]);
  for (int i = 0; i < TEXT_COUNT; ++i) {
    const TextId id = static_cast<TextId>(i);
    if (id == TEXT_IDLE_TITLE || (id >= TEXT_FILTER_PICTURES && id <= TEXT_FILTER_LISTS)) continue;
    const std::string& text = japanese[i];
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }))
        << "text " << i << ": " << text;
  }
}

TEST(Texts, HandedOutInTheChosenLanguage) {
  struct Case {
    const char* lang;
    const char* utf8;
  };
  for (const Case& c :
       {Case{"C.UTF-8", "The cel is too small"}, Case{"en_US.UTF-8", "The cel is too small"},
        Case{"ja_JP.UTF-8", "セルが小さ過ぎます"}}) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    std::string cp932;
    ASSERT_TRUE(Utf8ToCp932(c.utf8, cp932));
    EXPECT_EQ(std::string(Text(TEXT_CEL_TOO_SMALL)), cp932);
    EXPECT_EQ(Said(TEXT_CEL_TOO_SMALL), c.utf8);
    EXPECT_EQ(Said({TEXT_NAME_TOO_LONG, {"x"}}), Said(TEXT_NAME_TOO_LONG, {"x"}));
    EXPECT_EQ(Shown({TEXT_CEL_TOO_SMALL, {}}), cp932);
    EXPECT_EQ(Said(Worded{}), "");
  }
}

// Each text and pattern ends with a NUL, the list with one more.
TEST(Texts, FilterListsAsTheOpenDialogTakesThem) {
  const FilterPair pairs[] = {{TEXT_FILTER_PICTURES, "*.DIB;*.BMP"}, {TEXT_FILTER_ALL, "*.*"}};
  const char japanese[] = "DIB & BMP(*.DIB *.BMP)\0*.DIB;*.BMP\0All Files(*.*)\0*.*\0";
  const char english[] = "Pictures (*.DIB *.BMP)\0*.DIB;*.BMP\0All files (*.*)\0*.*\0";
  char list[80];
  {
    fixtures::ScopedLocale locale("ja_JP.UTF-8");
    ASSERT_EQ(MakeFilterList(pairs, 2, list, sizeof list), 1);
    EXPECT_EQ(std::string(list, sizeof japanese), std::string(japanese, sizeof japanese));
    // Too small a buffer gives an empty list, never a list without its end.
    std::fill(list, list + sizeof list, 'x');
    EXPECT_EQ(MakeFilterList(pairs, 2, list, sizeof japanese - 1), 0);
    EXPECT_EQ(list[0], '\0');
  }
  fixtures::ScopedLocale locale("en_US.UTF-8");
  ASSERT_EQ(MakeFilterList(pairs, 2, list, sizeof list), 1);
  EXPECT_EQ(std::string(list, sizeof english), std::string(english, sizeof english));
}

}  // namespace

// A cap under a unit is never "0 KiB"; a size between units is rounded down.
TEST(Texts, SizesInWholeUnits) {
  const struct {
    uint64_t bytes;
    const char* said;
  } cases[] = {
      {0, "0 B"},           {800, "800 B"},         {1023, "1023 B"},
      {1024, "1 KiB"},      {64u << 10, "64 KiB"},  {(1u << 20) - 1, "1023 KiB"},
      {1u << 20, "1 MiB"},  {64u << 20, "64 MiB"},  {5ull << 30, "5120 MiB"},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeText(c.bytes), c.said) << c.bytes;
}
