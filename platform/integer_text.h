// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace life {

// The program's one integer syntax: an optional "+" or "-", then either decimal digits whose
// value lies in the signed 32-bit range, or one of the prefixes "$", "x", "X", "0x", "0X" and
// hexadecimal digits (either case) read as a 32-bit two's-complement pattern, which "-" negates
// (wrapping). Leading zeros are allowed; a hexadecimal number may have at most 32 significant
// bits. No blanks anywhere. Returns the value, or nothing when the text does not convert.
std::optional<std::int32_t> parse_integer(std::string_view text);

// Raised when text typed in a box does not convert; the message is
// "'<text>' is not a valid integer value".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text);
};

// Converts text typed in a box: blanks (0x20) may stand before the number, nothing after it.
// Throws ConversionError for anything else, the empty text included.
std::int32_t str_to_int(std::string_view text);

// The decimal form of a number: ASCII digits, "-" when negative, no leading zeros.
std::string int_to_str(std::int64_t value);

}  // namespace life
