// The language of a first start: German on a system that prefers German, else English.
#pragma once

#include <string>
#include <vector>

// "ger" when the first of the preferred locales that names a language is German, else "eng".
// A locale is a code as SDL gives it ("de", "de_AT", "en-US") or a POSIX name ("de_DE.UTF-8",
// "C"); only when no preferred locale names a language does langVariable (LANG, may be null)
// decide.
[[nodiscard]] std::string languageForLocales(const std::vector<std::string>& preferred,
                                             const char* langVariable);
// The system's preferred locales (SDL_GetPreferredLocales), then LANG, through languageForLocales.
[[nodiscard]] std::string systemLanguage();
