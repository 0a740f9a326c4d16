// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/integer_text.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace life {
namespace {

enum class Base { decimal = 10, hexadecimal = 16 };

// Reads the whole of `digits` as an unsigned number in `base`. Nothing when a byte is not a digit
// of that base, when there is no digit at all, or when the value exceeds `limit`.
std::optional<std::uint64_t> read_digits(std::string_view digits, Base base, std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* end = digits.data() + digits.size();
    // from_chars on an unsigned type takes no sign, so a second sign is rejected here too.
    auto [stop, error] = std::from_chars(digits.data(), end, value, static_cast<int>(base));
    if (error != std::errc() || stop != end || value > limit) {
        return std::nullopt;
    }
    return value;
}

// Strips a hexadecimal prefix; false when `text` starts with none.
bool strip_hex_prefix(std::string_view& text) {
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::int32_t> parse_integer(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (strip_hex_prefix(text)) {
        auto bits = read_digits(text, Base::hexadecimal, std::numeric_limits<std::uint32_t>::max());
        if (!bits) {
            return std::nullopt;
        }
        // Two's complement with wrap-around, done in unsigned arithmetic: "-$80000000" stays
        // -2147483648 and "-$1" is -1.
        std::uint32_t pattern = static_cast<std::uint32_t>(*bits);
        if (negative) {
            pattern = 0u - pattern;
        }
        return static_cast<std::int32_t>(pattern);
    }
    const std::uint64_t largest = std::numeric_limits<std::int32_t>::max();
    auto magnitude = read_digits(text, Base::decimal, negative ? largest + 1 : largest);
    if (!magnitude) {
        return std::nullopt;
    }
    const std::int64_t value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

std::int32_t str_to_int(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start != std::string_view::npos) {
        if (auto value = parse_integer(text.substr(start))) {
            return *value;
        }
    }
    throw ConversionError(std::string(text));
}

std::string int_to_str(std::int64_t value) {
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // 24 bytes hold every 64-bit value with its sign.
    return std::string(buffer, end);
}

}  // namespace life
