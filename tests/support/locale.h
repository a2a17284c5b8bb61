// SPDX-License-Identifier: MIT
// A desktop's locale for a test: the locale variables set as given (the rest
// unset) for the life of the object, the interface language chosen from
// them, and the old values and language back afterwards. Programs the test
// starts meanwhile get the same variables. Header-only: only the tests that
// use it need the platform layer.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/testing.h"

namespace fixtures {

// What every test executable does first: a Japanese locale, so that the
// interface speaks its designed Japanese whatever the desktop running the
// tests speaks (the locale need not be installed: only the name counts). A
// test of another language sets its own (ScopedLocale).
inline void UseTheTestsLocale() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
  setenv("LANG", "ja_JP.UTF-8", 1);
  ChooseInterfaceLanguage();
}

struct LocaleVariables {
  const char* lang = nullptr;  // nullptr: not set
  const char* language = nullptr;
  const char* lcAll = nullptr;
  const char* lcMessages = nullptr;
};

class ScopedLocale {
 public:
  explicit ScopedLocale(const LocaleVariables& set) {
    const char* values[4] = {set.lang, set.language, set.lcAll, set.lcMessages};
    for (int i = 0; i < 4; ++i) {
      if (const char* before = std::getenv(Names[i])) saved_[i] = before;
      if (values[i] != nullptr) {
        setenv(Names[i], values[i], 1);
      } else {
        unsetenv(Names[i]);
      }
    }
    ChooseInterfaceLanguage();
  }
  // LANG alone, as most desktops set it.
  explicit ScopedLocale(const char* lang) : ScopedLocale(LocaleVariables{lang}) {}
  ~ScopedLocale() {
    for (int i = 0; i < 4; ++i) {
      if (saved_[i]) {
        setenv(Names[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(Names[i]);
      }
    }
    ChooseInterfaceLanguage();
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  static constexpr const char* Names[4] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
  std::optional<std::string> saved_[4];
};

}  // namespace fixtures
