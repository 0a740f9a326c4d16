// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/text_lines.h"

#include <algorithm>
#include <limits>

#include "platform/file_error.h"
#include "platform/language.h"

namespace life {

// Splits a file's bytes into numbered lines, reads integers from them and words the messages that
// refuse a file. Lines and take_integer() consume their input by shortening a string_view, so
// nothing is copied and the returned lines point into the caller's bytes, which must outlive them.
std::optional<std::string_view> Lines::next() {
    if (rest_.empty()) {
        return std::nullopt;
    }
    const std::size_t end = rest_.find_first_of("\r\n");
    const std::string_view line = rest_.substr(0, end);
    std::size_t taken = end == std::string_view::npos ? rest_.size() : end + 1;
    // Takes CR LF as one line end; otherwise "a\r\nb" would yield an empty line between the two
    // and shift the numbering.
    if (end != std::string_view::npos && rest_[end] == '\r' && taken < rest_.size() &&
        rest_[taken] == '\n') {
        ++taken;
    }
    rest_.remove_prefix(taken);
    ++number_;
    return line;
}

std::string_view without_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// With no digits, `text` is left whole, sign included. `overflow` is only ever set here, so the
// caller must clear it beforehand.
std::optional<std::int64_t> take_integer(std::string_view& text, bool& overflow) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        ++i;
    }
    const std::size_t first_digit = i;
    std::int64_t value = 0;
    const std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping at 2^31 at each digit keeps the 64-bit product from overflowing however many
        // digits follow, and all of them are still consumed.
        if (value > limit) {
            value = limit;
            overflow = true;
        }
    }
    if (i == first_digit) {
        return std::nullopt;
    }
    text.remove_prefix(i);
    // 2^31 itself is in range only when negative: "-2147483648" passes, "2147483648" sets
    // overflow.
    if (!negative && value == limit) {
        overflow = true;
    }
    return negative ? -value : value;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it starts with a
// byte that begins none (a stray continuation byte, an overlong form, a cut-off sequence).
std::size_t utf8_length(std::string_view text) {
    // Needs a non-empty `text`, which the loop in shown_text() ensures.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

}  // namespace

std::string shown_text(std::string_view text, std::size_t limit, Shown how) {
    std::string shown;
    for (std::size_t count = 0; !text.empty() && count < limit; ++count) {
        const std::size_t length = how == Shown::utf8                           ? utf8_length(text)
                                   : static_cast<unsigned char>(text[0]) < 0x80 ? 1
                                                                                : 0;
        // Length 1 means an ASCII byte, so comparing a possibly signed char is sound here.
        const bool control = length == 1 && (text[0] < 0x20 || text[0] == 0x7F);
        if (length == 0 || control)
            shown += '?';
        else
            shown += text.substr(0, length);
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return shown;
}

std::string shown_byte(char c) {
    const auto code = static_cast<unsigned char>(c);
    // Space is left out, as it would be hard to see in quotes; it is shown by its code, 32.
    if (code > 0x20 && code < 0x7F) {
        return std::string("'") + c + "'";
    }
    return localized("с кодом ", "with code ") + std::to_string(code);
}

void refuse(std::string_view format, const std::string& what, std::int64_t line) {
    throw FileError(std::string(format) + localized(", строка ", ", line ") + std::to_string(line) +
                    ": " + what);
}

}  // namespace life
