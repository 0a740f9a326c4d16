// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/language.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "tests/support/text_language.h"

namespace life {
namespace {

TEST(LocaleLanguage, TheLocaleVariablesChooseAsGettextDoes) {
    const struct {
        const char *language, *lc_all, *lc_messages, *lang, *expected;
    } cases[] = {
        {"", "", "", "", ""},
        {"", "", "", "en_US.UTF-8", "en"},
        {"", "", "", "en", "en"},
        {"", "", "", "EN_us", "en"},
        {"", "", "", "ru_RU.UTF-8", "ru"},
        {"", "", "", "de_DE@euro", "de"},
        {"", "ru_RU.UTF-8", "", "en_GB.UTF-8", "ru"},
        {"", "", "en_GB.UTF-8", "ru_RU.UTF-8", "en"},
        {"", "en_AU", "ru_RU", "ru_RU", "en"},
        {"en", "", "", "ru_RU.UTF-8", "en"},
        {"de:en:ru", "", "", "ru_RU.UTF-8", "en"},
        {"ru:en", "", "", "en_US.UTF-8", "ru"},
        {"fr", "", "", "en_US.UTF-8", "en"},
        {"fr:", "", "", "de_AT.UTF-8", "de"},
        {"en_GB:ru", "", "", "de_DE.UTF-8", "en"},
        // LANGUAGE counts only when the locale is not C or POSIX.
        {"en", "", "", "", ""},
        {"en", "C", "", "ru_RU.UTF-8", ""},
        {"en", "", "", "C.UTF-8", ""},
        {"en", "POSIX", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locale_language(c.language, c.lc_all, c.lc_messages, c.lang), c.expected)
            << c.language << " | " << c.lc_all << " | " << c.lc_messages << " | " << c.lang;
}

// The process's own variables, set and cleared around each case.
TEST(LocaleLanguage, TheEnvironmentGivesEnglishOnlyForAnEnglishLocale) {
    const struct {
        const char *language, *lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, Language::russian},       {nullptr, "en_US.UTF-8", Language::english},
        {nullptr, "ru_RU.UTF-8", Language::russian}, {nullptr, "de_DE.UTF-8", Language::russian},
        {"en", "de_DE.UTF-8", Language::english},    {"en", "C.UTF-8", Language::russian},
    };
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        ::unsetenv(name);
    for (const auto& c : cases) {
        if (c.language)
            ::setenv("LANGUAGE", c.language, 1);
        if (c.lang)
            ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(language_from_environment(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
        ::unsetenv("LANGUAGE");
        ::unsetenv("LANG");
    }
}

TEST(TextLanguage, RussianUntilEnglishIsChosen) {
    EXPECT_EQ(text_language(), Language::russian);
    EXPECT_STREQ(localized("да", "yes"), "да");
    {
        const testing::TextLanguage english(Language::english);
        EXPECT_STREQ(localized("да", "yes"), "yes");
    }
    EXPECT_STREQ(localized("да", "yes"), "да");
}

}  // namespace
}  // namespace life
