// The system's language from SDL's preferred locales and the LANG variable.
#include "settings/system_language.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace {

// The language part of a locale in lower case: the letters before "_", "-", "." or "@"; empty
// for the POSIX locales "C" and "POSIX", which name none.
std::string languageOf(const std::string& locale) {
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language == "c" || language == "posix") return std::string();
    return language;
}

bool isGerman(const std::string& language) {
    return language == "de" || language == "deu" || language == "ger";
}

}  // namespace

std::string languageForLocales(const std::vector<std::string>& preferred, const char* langVariable) {
    for (const std::string& locale : preferred) {
        const std::string language = languageOf(locale);
        if (!language.empty()) return isGerman(language) ? "ger" : "eng";
    }
    if (langVariable && isGerman(languageOf(langVariable))) return "ger";
    return "eng";
}

std::string systemLanguage() {
    std::vector<std::string> preferred;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language; ++l) {
            preferred.push_back(l->country ? std::string(l->language) + "_" + l->country
                                           : std::string(l->language));
        }
        SDL_free(locales);
    }
    return languageForLocales(preferred, std::getenv("LANG"));
}
