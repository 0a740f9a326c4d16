// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace life {

// A Life-like rule: bit n of `birth` bears a cell on an empty position with n live neighbours,
// bit n of `survival` keeps a live cell with n live neighbours (n = 0 .. 8). The default is
// B3/S23. A rule with bit 0 of `birth` set is never accepted (see parse_rule): every empty
// position far from the cells would be born at once, which the step's walk around the listed
// cells cannot see.
struct Rule {
    std::uint16_t birth = 1u << 3;
    std::uint16_t survival = (1u << 2) | (1u << 3);
    bool operator==(const Rule&) const = default;
};

// What lies beyond the board's edges: nothing (dead positions), or the opposite edge (the board
// wraps round: the right edge's neighbour is the left edge, the bottom's the top).
enum class Edges { dead, wrap };

// Why a rule text was refused.
enum class RuleFault { none, malformed, birth_on_zero };

struct RuleParse {
    Rule rule;  // meaningful when fault is none
    RuleFault fault = RuleFault::none;
};

// Reads a rule text: "B<digits>/S<digits>" or "S<digits>/B<digits>" with either letter in either
// case, the "/" optional, either digit run possibly empty ("B2/S"); or "<digits>/<digits>" as
// survival/birth ("23/3"). Digits are 0 .. 8; blanks around the text are ignored. Anything else is
// malformed; a rule that bears on 0 neighbours is refused as birth_on_zero.
RuleParse parse_rule(std::string_view text);

// The rule in B/S notation, digits ascending: "B36/S23".
std::string rule_text(const Rule& rule);

// The part of a rule text that parse_rule reads: the text without the blanks (space, tab, CR,
// LF) around it.
std::string_view trimmed_rule_text(std::string_view text);

}  // namespace life
