// SPDX-License-Identifier: MIT
// The interface language, read from the locale variables once.
#include "platform/language.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/testing.h"

namespace {

bool Chosen = false;
Language ChosenLanguage = Language::English;

bool IsSet(const char* value) {
  return value != nullptr && value[0] != '\0';
}

}  // namespace

Language LanguageForLocale(const char* language, const char* lcAll, const char* lcMessages,
                           const char* lang) {
  std::string first;
  if (IsSet(language)) {
    // Empty entries of the list are skipped, as gettext skips them.
    const std::string list = language;
    size_t start = list.find_first_not_of(':');
    if (start != std::string::npos) first = list.substr(start, list.find(':', start) - start);
  }
  if (first.empty()) {
    for (const char* value : {lcAll, lcMessages, lang}) {
      if (IsSet(value)) {
        first = value;
        break;
      }
    }
  }
  return first.compare(0, 2, "ja") == 0 ? Language::Japanese : Language::English;
}

void ChooseInterfaceLanguage() {
  ChosenLanguage = LanguageForLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                     std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  Chosen = true;
}

Language InterfaceLanguage() {
  if (!Chosen) ChooseInterfaceLanguage();
  return ChosenLanguage;
}
