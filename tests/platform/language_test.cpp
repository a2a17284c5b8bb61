// SPDX-License-Identifier: MIT
// Which language the interface speaks for a locale: the first of LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG that is set decides, English only for "en".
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
      {"nothing set", nullptr, nullptr, nullptr, nullptr, ja},
      {"C", nullptr, nullptr, nullptr, "C", ja},
      {"C.UTF-8", nullptr, nullptr, nullptr, "C.UTF-8", ja},
      {"POSIX", nullptr, nullptr, nullptr, "POSIX", ja},
      {"Japanese", nullptr, nullptr, nullptr, "ja_JP.UTF-8", ja},
      {"German", nullptr, nullptr, nullptr, "de_DE.UTF-8", ja},
      {"American", nullptr, nullptr, nullptr, "en_US.UTF-8", en},
      {"British", nullptr, nullptr, nullptr, "en_GB", en},
      {"bare en", nullptr, nullptr, nullptr, "en", en},
      {"LC_MESSAGES outranks LANG", nullptr, nullptr, "en_US.UTF-8", "ja_JP.UTF-8", en},
      {"LC_ALL outranks both", nullptr, "C", "en_US.UTF-8", "en_US.UTF-8", ja},
      {"LANGUAGE outranks all", "en_GB:ja", "ja_JP.UTF-8", nullptr, "ja_JP.UTF-8", en},
      {"only LANGUAGE's first entry", "ja:en", nullptr, nullptr, "en_US.UTF-8", ja},
      {"empty counts as not set", "", "", "", "en_US.UTF-8", en},
      {"LANGUAGE's empty entries skipped", ":en", nullptr, nullptr, "ja_JP.UTF-8", en},
      {"LANGUAGE of empty entries only", "::", nullptr, nullptr, "en_US.UTF-8", en},
      {"case matters, as in locale names", nullptr, nullptr, nullptr, "EN_US", ja},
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
  fixtures::ScopedLocale japanese(fixtures::LocaleVariables{"en_US.UTF-8", nullptr, "C"});
  EXPECT_EQ(InterfaceLanguage(), Language::Japanese);
}

}  // namespace
