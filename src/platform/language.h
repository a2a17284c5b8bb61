// SPDX-License-Identifier: MIT
// The language the user interface speaks: the program's own Japanese where
// the user's locale is Japanese, English everywhere else. Chosen once from the
// environment when a task starts (RunTask), and the same everywhere after.
#pragma once

enum class Language { Japanese, English };
constexpr int LanguageCount = 2;

// The language chosen at start-up (chosen now if nothing has asked yet).
Language InterfaceLanguage();

// The rule: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set
// and not empty decides; Japanese when it begins with "ja", English for
// anything else (en, C, POSIX, de, ...) and when none is set. LANGUAGE is a list
// parted by ":" whose first entry counts. Null stands for a variable that is
// not set.
Language LanguageForLocale(const char* language, const char* lcAll, const char* lcMessages,
                           const char* lang);
