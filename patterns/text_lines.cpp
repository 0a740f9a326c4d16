// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/text_lines.h"

#include <limits>

#include "platform/file_error.h"

namespace life {

std::optional<std::string_view> Lines::next() {
    if (rest_.empty()) {
        return std::nullopt;
    }
    const std::size_t end = rest_.find_first_of("\r\n");
    const std::string_view line = rest_.substr(0, end);
    std::size_t taken = end == std::string_view::npos ? rest_.size() : end + 1;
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
        if (value > limit) {
            value = limit;
            overflow = true;
        }
    }
    if (i == first_digit) {
        return std::nullopt;
    }
    text.remove_prefix(i);
    if (!negative && value == limit) {
        overflow = true;
    }
    return negative ? -value : value;
}

std::string shown_byte(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code > 0x20 && code < 0x7F) {
        return std::string("'") + c + "'";
    }
    return "с кодом " + std::to_string(code);
}

void refuse(std::string_view format, const std::string& what, std::int64_t line) {
    throw FileError(std::string(format) + ", строка " + std::to_string(line) + ": " + what);
}

}  // namespace life
