// SPDX-License-Identifier: GPL-3.0-or-later
// Checks parse_integer and str_to_int against a plain model of the integer rules, written apart
// from the real code: a digit at a time, with no library conversion. Any disagreement traps.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/integer_text.h"

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hexadecimal digits as a 32-bit pattern: at most 8 digits once the leading zeros are dropped.
std::optional<std::uint32_t> model_hex(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = hex_digit_value(c);
        if (d < 0)
            return std::nullopt;
        if (significant > 0 || d != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

// Decimal digits as a magnitude, refused once it passes `limit`.
std::optional<std::int64_t> model_decimal(std::string_view digits, std::int64_t limit) {
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> model_parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::size_t prefix = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        prefix = 2;
    } else if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        prefix = 1;
    }
    if (prefix > 0) {
        const auto bits = model_hex(text.substr(prefix));
        if (!bits)
            return std::nullopt;
        const std::uint32_t pattern = negative ? ~*bits + 1u : *bits;
        return static_cast<std::int32_t>(pattern);
    }
    const auto magnitude = model_decimal(text, negative ? 2147483648LL : 2147483647LL);
    if (!magnitude)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -*magnitude : *magnitude);
}

void check_str_to_int(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    const auto expected = model_parse(text.substr(start));
    try {
        const std::int32_t value = life::str_to_int(text);
        check(expected.has_value() && *expected == value);
    } catch (const life::ConversionError& error) {
        check(!expected.has_value());
        // The message is read as a C string, so it ends at the first NUL of the text.
        const std::string expected_message =
            "'" + std::string(text) + "' is not a valid integer value";
        check(std::string_view(error.what()) == std::string_view(expected_message.c_str()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = life::parse_integer(text);
    check(value == model_parse(text));
    if (value) {
        check(life::parse_integer(life::int_to_str(*value)) == value);
    }
    check_str_to_int(text);
    return 0;
}
