// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/life_1_0x.h"

#include <algorithm>

#include "patterns/plaintext.h"
#include "patterns/rule.h"
#include "patterns/text_lines.h"
#include "platform/file_error.h"
#include "platform/language.h"

namespace life {
namespace {

// Reads "x y" with blanks before, between and after; false when the text is anything else.
bool take_pair(std::string_view text, std::int64_t& x, std::int64_t& y, bool& overflow) {
    text = without_blanks(text);
    const auto first = take_integer(text, overflow);
    if (!first || text.empty() || !is_blank(text.front())) {
        return false;
    }
    text = without_blanks(text);
    const auto second = take_integer(text, overflow);
    if (!second || !text.empty()) {
        return false;
    }
    x = *first;
    y = *second;
    return true;
}

}  // namespace

Shape read_life_106(std::string_view bytes, std::int64_t max_cells) {
    Lines lines(bytes);
    lines.next();
    ShapeBuilder builder(max_cells);
    while (const auto line = lines.next()) {
        if (line->starts_with('#') || without_blanks(*line).empty()) {
            continue;
        }
        std::int64_t x = 0, y = 0;
        bool overflow = false;
        if (!take_pair(*line, x, y, overflow)) {
            refuse("Life 1.06",
                   localized("нужна пара чисел \"x y\"", "a pair of numbers \"x y\" is needed"),
                   lines.number());
        }
        if (overflow) {
            refuse("Life 1.06", localized("число вне допустимого диапазона", "number out of range"),
                   lines.number());
        }
        builder.add(x, y);
    }
    return builder.finish();
}

Shape read_life_105(std::string_view bytes, std::int64_t max_cells) {
    Lines lines(bytes);
    lines.next();
    ShapeBuilder builder(max_cells);
    std::int64_t left = 0, row = 0;
    Rule rule;  // B3/S23 ("#N") unless the file names another
    while (const auto line = lines.next()) {
        bool overflow = false;
        if (line->starts_with("#P") && without_blanks(line->substr(2)).empty()) {
            left = row = 0;  // a bare "#P", as other programs read it
            continue;
        }
        if (line->starts_with("#P")) {
            if (!take_pair(line->substr(2), left, row, overflow) || line->size() < 3 ||
                !is_blank((*line)[2])) {
                refuse("Life 1.05", localized("неверная строка #P", "bad #P line"), lines.number());
            }
            if (overflow) {
                refuse("Life 1.05",
                       localized("число вне допустимого диапазона", "number out of range"),
                       lines.number());
            }
            continue;
        }
        if (line->starts_with("#R")) {
            rule = file_rule(line->substr(2));
        } else if (line->starts_with("#N")) {
            rule = Rule{};
        }
        if (line->starts_with('#')) {
            continue;
        }
        std::size_t bad = 0;
        if (!read_cell_row(*line, '*', left, row, builder, bad)) {
            refuse(
                "Life 1.05",
                localized("недопустимый символ ", "invalid character ") + shown_byte((*line)[bad]),
                lines.number());
        }
        ++row;
    }
    Shape shape = builder.finish();
    std::sort(shape.cells.begin(), shape.cells.end(), [](const auto& a, const auto& b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    shape.rule = rule;
    return shape;
}

}  // namespace life
