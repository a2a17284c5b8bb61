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

TEST(Texts, EveryLanguageHasEveryTextWithTheSameBlanksToFill) {
  for (int i = 0; i < TEXT_COUNT; ++i) {
    const TextId id = static_cast<TextId>(i);
    const std::string japanese = StoredText(Language::Japanese, id);
    for (Language language : {Language::Japanese, Language::English}) {
      SCOPED_TRACE("text " + std::to_string(i) + ": " + StoredText(language, id));
      const std::string text = StoredText(language, id);
      EXPECT_FALSE(text.empty());
      std::string cp932;
      EXPECT_TRUE(Utf8ToCp932(text, cp932));
      EXPECT_EQ(Directives(text), Directives(japanese));
    }
  }
}

// A Japanese screen shows no English of ours: every Japanese text but the
// title (a name) and the file types of the Open dialogs (as designed, "All
// Files(*.*)") holds Japanese, the idle screen's credit lines too.
TEST(Texts, JapaneseTextsAreJapanese) {
  for (int i = 0; i < TEXT_COUNT; ++i) {
    const TextId id = static_cast<TextId>(i);
    if (id == TEXT_IDLE_TITLE || (id >= TEXT_FILTER_PICTURES && id <= TEXT_FILTER_LISTS)) continue;
    const std::string text = StoredText(Language::Japanese, id);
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
    EXPECT_STREQ(TextUtf8(TEXT_CEL_TOO_SMALL), c.utf8);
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
