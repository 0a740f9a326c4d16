// SPDX-License-Identifier: GPL-3.0-or-later
// The rule's texts for the user, in one place: the messages for a refused rule text (typed or
// read from a file) and the names of well-known rules; and the rule a pattern file names.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/rule.h"
#include "patterns/pattern.h"

namespace life {

// The rule a pattern file names: the text read as parse_rule reads it (every notation of the
// rule window: Life-like, Generations with its states, isotropic with letters), once a topology
// suffix after ":" (":P388,336", ":T72") is cut off; file_grid reads the suffix. Throws FileError
// with unsupported_rule_message for a text that is no rule of these families (another neighbourhood
// such as "B2/S34H", a malformed text), and with rule_fault_message's message for one that is but
// is refused (B0, states outside 2 .. 256, letters on 0 or 8, a repeated count or letter).
Rule file_rule(std::string_view text);

// The bounded grid a rule text names after ":": "P" (dead edges) or "T" (a torus), either case,
// then the columns, ",", the rows, in decimal digits (blanks allowed around each part). None for a
// text without a suffix and for a suffix of another form (one number, a side of 0 for an
// unbounded one, another letter): those leave the board as it is. Throws FileError with
// grid_too_large_message for a side above max_board_side.
std::optional<FileGrid> file_grid(std::string_view text);

// The refusal of a grid larger than the program's boards, echoing the rule text, in Russian.
std::string grid_too_large_message(std::string_view text);

// The suffix that names a board of a chosen size with its edges: ":P<cols>,<rows>" or
// ":T<cols>,<rows>".
std::string grid_text(BoardSize size, Edges edges);

// The message for a rule text in a file that is no rule of the families the program runs, in
// Russian.
std::string unsupported_rule_message(std::string_view rule);

// The message for a rule text the rule window refuses (fault is not none), in the language of the
// texts.
std::string rule_fault_message(std::string_view text, RuleFault fault);

// A well-known rule, for picking from a list: its name as the rule window shows it, in Russian
// where the name has a usual Russian form, and its English name.
struct NamedRule {
    const char* name;
    const char* text;
    const char* english_name;
};
// The Life-like rules come first (tests and benchmarks pick them by index), then the Generations
// and the isotropic ones, each written as rule_text writes it.
inline constexpr std::array<NamedRule, 18> known_rules{{
    {"Жизнь", "B3/S23", "Life"},
    {"HighLife", "B36/S23", "HighLife"},
    {"День и ночь", "B3678/S34678", "Day & Night"},
    {"Семена", "B2/S", "Seeds"},
    {"Жизнь без смерти", "B3/S012345678", "Life without Death"},
    {"Лабиринт", "B3/S12345", "Maze"},
    {"2\u00d72", "B36/S125", "2\u00d72"},
    {"Репликатор", "B1357/S1357", "Replicator"},
    {"Диамёба", "B35678/S5678", "Diamoeba"},
    {"Морли", "B368/S245", "Morley"},
    {"Мозг Брайана", "B2/S/C3", "Brian's Brain"},
    {"Звёздные войны", "B2/S345/C4", "Star Wars"},
    {"Лягушки", "B34/S12/C3", "Frogs"},
    {"Палочки", "B2/S3456/C6", "Sticks"},
    {"Гусеницы", "B378/S124567/C4", "Caterpillars"},
    {"Фейерверк", "B13/S2/C21", "Fireworks"},
    {"tlife", "B3/S2-i34q", "tlife"},
    {"Просто друзья", "B2-a/S12", "Just Friends"},
}};

}  // namespace life
