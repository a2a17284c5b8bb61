// SPDX-License-Identifier: MIT
// Which language the interface speaks for a locale: the first of LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG that is set decides, Japanese only for "ja".
#include "platform/language.h"

#include <gtest/gtest.h>

#include "support/locale.h"

namespace {

struct LocaleCase {
  const char* name;
  const char* language;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  Language expected;
};

TEST(Language, FirstSetVariableDecides) {
  const Language ja = Language::Japanese, en = Language::English;
  const LocaleCase cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, nullptr, en},
      {"C", nullptr, nullptr, nullptr, "C", en},
      {"C.UTF-8", nullptr, nullptr, nullptr, "C.UTF-8", en},
      {"POSIX", nullptr, nullptr, nullptr, "POSIX", en},
      {"Japanese", nullptr, nullptr, nullptr, "ja_JP.UTF-8", ja},
      {"bare ja", nullptr, nullptr, nullptr, "ja", ja},
      {"German", nullptr, nullptr, nullptr, "de_DE.UTF-8", en},
      {"French", nullptr, nullptr, nullptr, "fr_FR", en},
      {"American", nullptr, nullptr, nullptr, "en_US.UTF-8", en},
      {"LC_MESSAGES outranks LANG", nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", ja},
      {"LC_ALL outranks both", nullptr, "C", "ja_JP.UTF-8", "ja_JP.UTF-8", en},
      {"LANGUAGE outranks all", "ja:en", "en_US.UTF-8", nullptr, "en_US.UTF-8", ja},
      {"only LANGUAGE's first entry", "en_GB:ja", nullptr, nullptr, "ja_JP.UTF-8", en},
      {"empty counts as not set", "", "", "", "ja_JP.UTF-8", ja},
      {"LANGUAGE's empty entries skipped", ":ja", nullptr, nullptr, "en_US.UTF-8", ja},
      {"LANGUAGE of empty entries only", "::", nullptr, nullptr, "ja_JP.UTF-8", ja},
      {"case matters, as in locale names", nullptr, nullptr, nullptr, "JA_JP", en},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LanguageForLocale(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
  }
}

// Chosen once: a changed environment counts only when chosen again.
TEST(Language, ChosenFromTheEnvironmentOnce) {
  {
    fixtures::ScopedLocale english("en_US.UTF-8");
    EXPECT_EQ(InterfaceLanguage(), Language::English);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(InterfaceLanguage(), Language::English);
    ChooseInterfaceLanguage();
    EXPECT_EQ(InterfaceLanguage(), Language::Japanese);
  }
  fixtures::ScopedLocale english(fixtures::LocaleVariables{"ja_JP.UTF-8", nullptr, "C"});
  EXPECT_EQ(InterfaceLanguage(), Language::English);
}

}  // namespace
