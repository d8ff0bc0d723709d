// The language of a first start: the system's preferred locales and LANG, and a stored language
// that always wins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "settings/game_settings.h"
#include "settings/settings_store.h"
#include "settings/system_language.h"

namespace {

// Checks how the language of a first start is derived and when it gives way to a stored one. The
// first test passes locale lists and LANG values directly to languageForLocales, the second goes
// through the real environment, and the third sets a fallback beside a stored or absent
// Text/Language entry. The last two change process-wide state, so they end by restoring the
// environment or resetting gSettings and the fallback.
struct LocaleCase {
    std::vector<std::string> preferred;
    const char* lang;
    const char* expected;
};

TEST(SystemLanguageTest, GermanOnlyWhenTheMostPreferredLocaleIsGerman) {
    const LocaleCase cases[] = {
        {{"de"}, nullptr, "ger"},
        {{"de_DE"}, nullptr, "ger"},
        {{"de_AT"}, "en_US.UTF-8", "ger"},  // SDL's list comes before LANG
        {{"de-CH"}, nullptr, "ger"},
        {{"DE"}, nullptr, "ger"},
        {{"deu"}, nullptr, "ger"},
        {{"de_DE", "en_US"}, nullptr, "ger"},
        {{"en_US", "de_DE"}, nullptr, "eng"},  // the first choice decides
        {{"fr_FR"}, "de_DE.UTF-8", "eng"},
        {{"en"}, nullptr, "eng"},
        {{"dex"}, nullptr, "eng"},
        {{"d"}, nullptr, "eng"},
        {{"C"}, nullptr, "eng"},
        {{"C", "de"}, nullptr, "ger"},  // "C" names no language: the next one decides
        {{"POSIX"}, "de_DE", "ger"},
        {{}, "de_DE.UTF-8", "ger"},
        {{}, "de_DE@euro", "ger"},
        {{}, "de", "ger"},
        {{}, "en_GB.UTF-8", "eng"},
        {{}, "C.UTF-8", "eng"},
        {{}, "", "eng"},
        {{}, nullptr, "eng"},
        {{""}, "de_DE.UTF-8", "ger"},
    };
    for (const LocaleCase& c : cases) {
        std::string list;
        // The brackets tell an empty list, printed as nothing, from a list with one empty name,
        // printed as [].
        for (const std::string& l : c.preferred) list += "[" + l + "]";
        EXPECT_EQ(languageForLocales(c.preferred, c.lang), c.expected)
            << list << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

TEST(SystemLanguageTest, SystemLanguageReadsTheEnvironment) {
    const char* oldLang = std::getenv("LANG");
    // The text is copied because setenv may invalidate what getenv returned. The old pointer then
    // serves only to tell an unset variable from an empty one.
    const std::string savedLang = oldLang ? oldLang : "";
    const char* oldLanguage = std::getenv("LANGUAGE");
    const std::string savedLanguage = oldLanguage ? oldLanguage : "";
    // LANGUAGE can name locales too, so it is removed to let the LANG values below decide.
    unsetenv("LANGUAGE");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(systemLanguage(), "ger");
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(systemLanguage(), "eng");
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(systemLanguage(), "eng");
    if (oldLang)
        setenv("LANG", savedLang.c_str(), 1);
    else
        unsetenv("LANG");
    // No else is needed: if LANGUAGE was unset before, it still is.
    if (oldLanguage) setenv("LANGUAGE", savedLanguage.c_str(), 1);
}

TEST(SystemLanguageTest, AStoredLanguageAlwaysWins) {
    struct Case {
        const char* stored;  // null: no Text/Language in the file
        const char* system;
        const char* expected;
    };
    // A stored "" counts as stored and comes back as "", and "fra" passes through unchanged.
    const Case cases[] = {
        {nullptr, "ger", "ger"}, {nullptr, "eng", "eng"}, {"eng", "ger", "eng"},
        {"ger", "eng", "ger"},   {"fra", "ger", "fra"},   {"", "ger", ""},
    };
    for (const Case& c : cases) {
        // Rows with a null stored value need the entry of the row before to be gone.
        gSettings.clearSettings();
        if (c.stored) gSettings.setString("Text", "Language", c.stored);
        setLanguageFallback(c.system);
        EXPECT_EQ(languageSetting(), c.expected) << (c.stored ? c.stored : "(none)") << " on " << c.system;
        // The system's choice is not written into the file.
        EXPECT_EQ(gSettings.getString("Text", "Language", "absent"), c.stored ? c.stored : "absent");
    }
    setLanguageFallback("eng");
    gSettings.clearSettings();
}

}  // namespace
