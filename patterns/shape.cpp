#include "patterns/shape.h"

#include <algorithm>
#include <array>

#include "platform/file_error.h"
#include "platform/integer_text.h"

namespace life {
namespace {

std::string to_text(std::int64_t value) { return std::to_string(value); }

bool fits(const Shape& shape, std::int32_t cols, std::int32_t rows) {
    return !shape.truncated && shape.width() <= cols && shape.height() <= rows;
}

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

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void ShapeBuilder::add_run(std::int64_t x, std::int64_t y, std::int64_t count) {
    if (count <= 0) {
        return;
    }
    Shape& s = shape_;
    if (!s.cells_seen()) {
        s.min_x = s.max_x = x;
        s.min_y = s.max_y = y;
    }
    s.min_x = std::min(s.min_x, x);
    s.max_x = std::max(s.max_x, x + count - 1);
    s.min_y = std::min(s.min_y, y);
    s.max_y = std::max(s.max_y, y);
    if (s.truncated || std::int64_t(s.cells.size()) + count > max_cells_) {
        s.truncated = true;
        s.cells.clear();
        s.cells.shrink_to_fit();
        return;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        s.cells.emplace_back(x + i, y);
    }
}

Pattern place_shape(const Shape& shape, std::int32_t area_width, std::int32_t area_height,
                    std::int32_t current_size) {
    // At cell size 1 every pixel is a grid line and no cell shows, so a placed pattern starts
    // from the start-up size instead.
    if (current_size == 1) {
        current_size = size_for_placing;
    }
    const std::int32_t smallest = std::min<std::int32_t>(current_size, 2);
    for (std::int32_t size = current_size; size >= smallest && size >= 1; --size) {
        const std::int32_t cols = area_width / size;
        const std::int32_t rows = area_height / size;
        if (!fits(shape, cols, rows)) {
            continue;
        }
        Pattern pattern;
        pattern.cell_size = size;
        const std::int64_t left = (cols - shape.width()) / 2 - shape.min_x;
        const std::int64_t top = (rows - shape.height()) / 2 - shape.min_y;
        pattern.positions.reserve(shape.cells.size());
        for (const auto& [x, y] : shape.cells) {
            pattern.positions.emplace_back(std::int32_t(x + left), std::int32_t(y + top));
        }
        return pattern;
    }
    const std::int32_t size = std::max<std::int32_t>(smallest, 1);
    throw FileError("Pattern " + to_text(shape.width()) + " \u00d7 " + to_text(shape.height()) +
                    " does not fit the board (" + int_to_str(area_width / size) + " \u00d7 " +
                    int_to_str(area_height / size) + " at cell size " + int_to_str(size) + ")");
}

bool is_conway_rule(std::string_view rule) {
    rule = trimmed(rule.substr(0, rule.find(':')));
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
    for (char c : trimmed(rule).substr(0, 40)) {
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return "Rule \"" + shown + "\" is not supported: only B3/S23 patterns can be opened";
}

std::string shown_byte(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code > 0x20 && code < 0x7F) {
        return std::string("'") + c + "'";
    }
    return "byte " + std::to_string(code);
}

}  // namespace life

namespace life {

std::vector<std::pair<std::int32_t, std::int32_t>> positions_in_reading_order(const World& world) {
    std::vector<std::pair<std::int32_t, std::int32_t>> rows_first;
    rows_first.reserve(world.cells().size());
    for (const cell* c : world.cells()) {
        rows_first.emplace_back(c->y, c->x);
    }
    std::sort(rows_first.begin(), rows_first.end());
    rows_first.erase(std::unique(rows_first.begin(), rows_first.end()), rows_first.end());
    for (auto& [first, second] : rows_first) {
        std::swap(first, second);
    }
    return rows_first;
}

std::string comment_text(std::string_view name, std::size_t max_bytes) {
    std::string text;
    for (char c : name) {
        const auto code = static_cast<unsigned char>(c);
        text += (code < 0x20 || code == 0x7F) ? '_' : c;
    }
    if (text.size() > max_bytes) {
        std::size_t end = max_bytes;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        text.resize(end);
    }
    return text;
}

}  // namespace life
