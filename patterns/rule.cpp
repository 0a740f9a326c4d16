#include "patterns/rule.h"

#include <algorithm>
#include <array>

#include "patterns/text_lines.h"

namespace life {
namespace {

using DigitSet = std::array<bool, 10>;

// Reads a run of digits into a set; false when the run holds anything else.
bool read_digits(std::string_view text, DigitSet& digits) {
    for (char c : text) {
        if (c < '0' || c > '8') {
            return false;
        }
        digits[std::size_t(c - '0')] = true;
    }
    return true;
}

bool is_letter(char c, char letter) { return c == letter || c == letter - 'A' + 'a'; }

// "B<digits>/S<digits>" or "S<digits>/B<digits>", the "/" optional.
bool read_letter_rule(std::string_view text, DigitSet& birth, DigitSet& survival) {
    bool seen_b = false, seen_s = false;
    while (!text.empty()) {
        const bool b = is_letter(text.front(), 'B');
        if ((!b && !is_letter(text.front(), 'S')) || (b ? seen_b : seen_s)) {
            return false;
        }
        (b ? seen_b : seen_s) = true;
        text.remove_prefix(1);
        const std::size_t end = std::min(text.find_first_not_of("0123456789"), text.size());
        if (!read_digits(text.substr(0, end), b ? birth : survival)) {
            return false;
        }
        text.remove_prefix(end);
        if (!text.empty() && text.front() == '/' && text.size() > 1) {
            text.remove_prefix(1);
        }
    }
    return seen_b && seen_s;
}

}  // namespace

bool is_conway_rule(std::string_view rule) {
    rule = without_blanks(rule.substr(0, rule.find(':')));
    DigitSet birth{}, survival{};
    const std::size_t slash = rule.find('/');
    const bool digits_only = slash != std::string_view::npos &&
                             rule.find_first_not_of("0123456789/") == std::string_view::npos &&
                             rule.find('/', slash + 1) == std::string_view::npos;
    if (digits_only) {
        if (!read_digits(rule.substr(0, slash), survival) ||
            !read_digits(rule.substr(slash + 1), birth)) {
            return false;
        }
    } else if (!read_letter_rule(rule, birth, survival)) {
        return false;
    }
    return birth == DigitSet{false, false, false, true} &&
           survival == DigitSet{false, false, true, true};
}

std::string unsupported_rule_message(std::string_view rule) {
    std::string shown;
    for (char c : without_blanks(rule).substr(0, 40)) {
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return "Rule \"" + shown + "\" is not supported: only B3/S23 patterns can be opened";
}

}  // namespace life
