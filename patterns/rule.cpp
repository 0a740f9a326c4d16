// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/rule.h"

#include "patterns/text_lines.h"
#include "platform/file_error.h"
#include "platform/language.h"

namespace life {

// Splits the rule text of a pattern file at its first colon: file_rule parses the part before it
// and file_grid the part after it, so both are given the same whole text. Refusals are thrown as
// FileError, with a message built by one of the functions below in the language of the texts. The
// RLE reader calls file_rule first, so a bad rule is reported before an oversized grid. grid_text
// goes the other way and writes a suffix that file_grid can read.
Rule file_rule(std::string_view text) {
    // Without a colon, find gives npos and substr keeps the whole text; "B3/S23:T72,40" is cut to
    // "B3/S23".
    const std::string_view rule = without_blanks(text.substr(0, text.find(':')));
    const RuleParse read = parse_rule(rule);
    switch (read.fault) {
        case RuleFault::none: return read.rule;
        case RuleFault::malformed:
        case RuleFault::unknown_letter:  // another neighbourhood's suffix too: "B2/S34H", "B1/S1V"
            // This message gets the whole text, suffix included, while the default branch passes
            // on only the part before the colon.
            throw FileError(unsupported_rule_message(text));
        default: throw FileError(rule_fault_message(rule, read.fault));
    }
}

namespace {

// A side of a grid: decimal digits only, no sign; nothing for anything else. A value past the
// 32-bit range counts as too large.
std::optional<std::int64_t> grid_side(std::string_view text) {
    text = without_blanks(text);
    // The whole side is checked before take_integer runs, so "12x" gives nothing instead of
    // counting as 12.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    bool overflow = false;
    const std::optional<std::int64_t> value = take_integer(text, overflow);
    // An overflowing number becomes max_board_side + 1 instead of nothing, so that file_grid
    // refuses the grid as too large and does not ignore it. The sum is made in 64 bits.
    return overflow ? std::optional<std::int64_t>(std::int64_t{max_board_side} + 1) : value;
}

}  // namespace

std::optional<FileGrid> file_grid(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view suffix = without_blanks(text.substr(colon + 1));
    if (suffix.empty())
        return std::nullopt;
    const char kind = suffix.front();
    if (kind != 'P' && kind != 'p' && kind != 'T' && kind != 't')
        return std::nullopt;
    suffix.remove_prefix(1);
    const std::size_t comma = suffix.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // Only the first comma separates the sides: in ":P72,40,1" the rows part is "40,1", which
    // grid_side rejects, so there is no grid.
    const auto cols = grid_side(suffix.substr(0, comma));
    const auto rows = grid_side(suffix.substr(comma + 1));
    // This test comes before the size limit, so a side of 0 beside an oversized one means no grid,
    // not an exception.
    if (!cols || !rows || *cols == 0 || *rows == 0)
        return std::nullopt;
    if (*cols > max_board_side || *rows > max_board_side)
        throw FileError(grid_too_large_message(text));
    const Edges edges = kind == 'T' || kind == 't' ? Edges::wrap : Edges::dead;
    // Both sides are within 1 .. max_board_side by now, which is why they are narrowed only here.
    return FileGrid{{std::int32_t(*cols), std::int32_t(*rows)}, edges};
}

std::string grid_too_large_message(std::string_view text) {
    const std::string shown = shown_text(without_blanks(text), 60, Shown::ascii);
    if (text_language() == Language::english)
        return "The board \"" + shown + "\" is too large: it may have 1 to " +
               std::to_string(max_board_side) + " columns and rows";
    return "Поле \"" + shown + "\" слишком большое: столбцов и строк может быть от 1 до " +
           std::to_string(max_board_side);
}

// A board of 72 columns and 40 rows gives ":T72,40" with wrapped edges and ":P72,40" otherwise;
// file_grid reads the columns first too.
std::string grid_text(BoardSize size, Edges edges) {
    return std::string(edges == Edges::wrap ? ":T" : ":P") + std::to_string(size.cols) + ',' +
           std::to_string(size.rows);
}

std::string unsupported_rule_message(std::string_view rule) {
    return localized("Правило \"", "Rule \"") + shown_text(without_blanks(rule), 40, Shown::ascii) +
           localized(
               "\" не поддерживается: открываются только правила с восемью соседями: вида B/S "
               "(например B3/S23), с угасанием (B2/S/C3, 345/2/4) и с буквами (B2n3/S23-q)",
               "\" is not supported: only rules of eight neighbours open: B/S rules (for "
               "example B3/S23), rules with dying states (B2/S/C3, 345/2/4) and rules with "
               "letters (B2n3/S23-q)");
}

namespace {

// The English message for a refused rule text, after the quoted text.
std::string english_fault(const std::string& quoted, RuleFault fault) {
    // The quoted text arrives with its quotation mark still open, so each ending has to begin with
    // the closing one.
    switch (fault) {
        case RuleFault::birth_on_zero:
            return quoted +
                   "\" does not fit: with birth on 0 neighbours (B0) every empty cell of the "
                   "board would come alive at once";
        case RuleFault::states_out_of_range:
            return quoted + "\" does not fit: the number of states (C) must be from 2 to 256";
        case RuleFault::letters_on_zero_or_eight:
            return quoted +
                   "\" does not fit: 0 and 8 neighbours have one arrangement each, so no letters "
                   "follow 0 and 8";
        // file_rule sends this fault to unsupported_rule_message, so a rule read through it never
        // gets this wording.
        case RuleFault::unknown_letter:
            return quoted +
                   "\" is not recognised: a neighbour count is followed by a letter it does not "
                   "have (1 and 7: c e; 2 and 6: c e a i k n; 3 and 5: c e a i k n j q r y; 4: c "
                   "e a i k n j q r y t w z)";
        case RuleFault::repeated:
            return quoted +
                   "\" is not recognised: a neighbour count with letters, or a letter after it, "
                   "comes twice (for example B2a2c or B2aa instead of B2ac)";
        default:
            return quoted +
                   "\" is not recognised: write it as B3/S23 (birth/survival, digits 0–8) or "
                   "23/3 (survival/birth)";
    }
}

}  // namespace

std::string rule_fault_message(std::string_view text, RuleFault fault) {
    // The English endings are in english_fault and the Russian ones in the switch below. A new
    // RuleFault needs a case in both, or its message falls to the default about notation.
    if (text_language() == Language::english)
        return english_fault("Rule \"" + shown_text(trimmed_rule_text(text), 40, Shown::utf8),
                             fault);
    // The mark is left open here as well, for the endings below to close.
    const std::string quoted = "Правило \"" + shown_text(trimmed_rule_text(text), 40, Shown::utf8);
    switch (fault) {
        case RuleFault::birth_on_zero:
            return quoted +
                   "\" не подходит: с рождением при 0 соседей (B0) ожили бы сразу все пустые "
                   "клетки "
                   "поля";
        case RuleFault::states_out_of_range:
            return quoted + "\" не подходит: число состояний (C) должно быть от 2 до 256";
        case RuleFault::letters_on_zero_or_eight:
            return quoted +
                   "\" не подходит: при 0 и при 8 соседях расположение одно, буквы после 0 и 8 не "
                   "ставятся";
        case RuleFault::unknown_letter:
            return quoted +
                   "\" не распознано: после числа соседей стоит буква, которой у него нет (1 и 7: "
                   "c e; 2 и 6: c e a i k n; 3 и 5: c e a i k n j q r y; 4: c e a i k n j q r y t "
                   "w z)";
        case RuleFault::repeated:
            return quoted +
                   "\" не распознано: число соседей с буквами или буква при нём повторяется "
                   "(например, B2a2c или B2aa вместо B2ac)";
        // RuleFault::malformed ends up here, and so would RuleFault::none, which would call a good
        // rule unrecognised; callers must check for a fault first.
        default:
            return quoted +
                   "\" не распознано: нужна запись вида B3/S23 (рождение/выживание, цифры 0–8) или "
                   "23/3 (выживание/рождение)";
    }
}

}  // namespace life
