// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace life {

// The language of the program's own texts (its messages, the identification's lines, the batch
// tool's usage): Russian, the language of the code, or English under an English locale. Both
// programs choose it once at start-up from the locale variables; until then, and in any other
// locale or with none, it is Russian and every text is exactly the Russian one.
enum class Language { russian, english };

// The language ("en", "ru", "de", …) the locale variables ask for, in gettext's order: the locale
// is the first non-empty of LC_ALL, LC_MESSAGES and LANG; a C or POSIX locale (or none) gives an
// empty language and LANGUAGE is then ignored; otherwise the first entry of LANGUAGE's list that
// names a language the program has (English or Russian) decides, and failing that the locale's
// own language.
std::string locale_language(std::string_view language, std::string_view lc_all,
                            std::string_view lc_messages, std::string_view lang);

// English when this process's locale variables ask for it (locale_language gives "en"), else
// Russian.
Language language_from_environment();

// The language chosen for the texts, and its choice (the programs at start-up, tests around a
// case).
Language text_language();
void set_text_language(Language language);

// The text of the chosen language.
inline const char* localized(const char* russian, const char* english) {
    return text_language() == Language::english ? english : russian;
}

}  // namespace life
