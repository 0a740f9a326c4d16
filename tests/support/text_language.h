// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "platform/language.h"

namespace life::testing {

// The language of the program's texts for as long as this lives; the one before comes back after.
class TextLanguage {
public:
    explicit TextLanguage(Language language) : before_(text_language()) {
        set_text_language(language);
    }
    ~TextLanguage() { set_text_language(before_); }
    TextLanguage(const TextLanguage&) = delete;
    TextLanguage& operator=(const TextLanguage&) = delete;

private:
    Language before_;
};

// Whether `text` (UTF-8) holds a Cyrillic letter (U+0400 to U+04FF: the lead bytes D0 to D3).
inline bool has_cyrillic(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xD0 && byte <= 0xD3)
            return true;
    }
    return false;
}

}  // namespace life::testing
