// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/language.h"

#include <atomic>
#include <cstdlib>

namespace life {

namespace {

std::atomic<Language> chosen{Language::russian};

// "en_GB.UTF-8" → "en", "ru@latin" → "ru", "EN" → "en".
std::string language_of(std::string_view locale) {
    std::string name(locale.substr(0, locale.find_first_of("_.@")));
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

bool is_c_locale(std::string_view locale) {
    return locale.empty() || locale == "POSIX" || language_of(locale) == "c";
}

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string locale_language(std::string_view language, std::string_view lc_all,
                            std::string_view lc_messages, std::string_view lang) {
    std::string_view locale = lc_all;
    if (locale.empty())
        locale = lc_messages;
    if (locale.empty())
        locale = lang;
    if (is_c_locale(locale))
        return {};
    while (true) {
        const std::size_t colon = language.find(':');
        const std::string name = language_of(language.substr(0, colon));
        if (name == "en" || name == "ru")
            return name;
        if (colon == std::string_view::npos)
            break;
        language.remove_prefix(colon + 1);
    }
    return language_of(locale);
}

Language language_from_environment() {
    return locale_language(variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"),
                           variable("LANG")) == "en"
               ? Language::english
               : Language::russian;
}

Language text_language() { return chosen.load(std::memory_order_relaxed); }

void set_text_language(Language language) { chosen.store(language, std::memory_order_relaxed); }

}  // namespace life
