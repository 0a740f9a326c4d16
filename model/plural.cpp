// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/plural.h"

#include <cmath>

#include "platform/language.h"

namespace life {

const char* plural(std::int64_t n, const NounForms& forms) {
    const std::uint64_t magnitude =
        n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    if (text_language() == Language::english)
        return magnitude == 1 ? forms.english_one : forms.english_other;
    const std::uint64_t last = magnitude % 10;
    const std::uint64_t last_two = magnitude % 100;
    if (last_two >= 11 && last_two <= 14)
        return forms.many;
    if (last == 1)
        return forms.one;
    if (last >= 2 && last <= 4)
        return forms.few;
    return forms.many;
}

const char* plural_after_fraction(double value, const NounForms& forms) {
    // Written with three places, the number is whole when its thousandths are.
    const double thousandths = std::round(std::fabs(value) * 1000);
    if (std::fmod(thousandths, 1000) != 0)
        return localized(forms.few, forms.english_other);
    return plural(static_cast<std::int64_t>(thousandths / 1000), forms);
}

}  // namespace life
