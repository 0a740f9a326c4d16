// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace life {

// Walks the lines of a text: each ends at CR LF, at LF, at a lone CR (as in old Mac files) or at
// the end of the bytes; the line end is dropped. A final line end gives no empty line after it.
class Lines {
public:
    explicit Lines(std::string_view bytes) : rest_(bytes) {}

    // The next line, or nothing at the end.
    std::optional<std::string_view> next();

    // The number of the line last returned, counting from 1.
    std::int64_t number() const { return number_; }

private:
    std::string_view rest_;
    std::int64_t number_ = 0;
};

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The text without blanks (space, tab, CR) at either end.
std::string_view without_blanks(std::string_view text);

// Reads an optionally signed decimal integer at the front of `text` and removes it. Nothing when
// there are no digits; `overflow` is set when the value lies outside the 32-bit range.
std::optional<std::int64_t> take_integer(std::string_view& text, bool& overflow);

// A byte of a file shown in a message after "символ": the character in quotes when printable
// ASCII, else "с кодом N".
std::string shown_byte(char c);

// What a character is to shown_text: a byte (Shown::ascii, for a file's text, which may be in
// any encoding) or a well-formed UTF-8 sequence (Shown::utf8, for a text the user typed).
enum class Shown { ascii, utf8 };

// The first `limit` characters of `text`, for quoting in a message: printable ASCII as it is, and
// with Shown::utf8 every other well-formed UTF-8 character too; control characters, and each
// byte of anything else, as '?'.
std::string shown_text(std::string_view text, std::size_t limit, Shown how);

// Refuses a file of the named format: throws FileError "<format>, строка <line>: <what>".
[[noreturn]] void refuse(std::string_view format, const std::string& what, std::int64_t line);

}  // namespace life
