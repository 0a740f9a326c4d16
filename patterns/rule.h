// SPDX-License-Identifier: GPL-3.0-or-later
// The rule's texts for the user, in one place: the messages for a refused rule text (typed or
// read from a file) and the names of well-known rules; and the rule a pattern file names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/rule.h"

namespace life {

// The rule a pattern file names: the text read as parse_rule reads it (B/S in either order and
// case, the "/" optional, or survival/birth digits), once a topology suffix after ":"
// (":P388,336", ":T72") is cut off; the program runs every board with its own edges. Throws
// FileError with unsupported_rule_message for anything that is not a Life-like rule (more than
// two states, another neighbourhood, a malformed text), and with the B0 message for a rule that
// bears on 0 neighbours.
Rule file_rule(std::string_view text);

// The message for a rule text in a file that is not a Life-like rule, in Russian.
std::string unsupported_rule_message(std::string_view rule);

// The message for a rule text the rule window refuses (fault is not none), in Russian.
std::string rule_fault_message(std::string_view text, RuleFault fault);

// A well-known rule, for picking from a list: its name as the rule window shows it, in Russian
// where the name has a usual Russian form.
struct NamedRule {
    const char* name;
    const char* text;
};
inline constexpr std::array<NamedRule, 10> known_rules{{
    {"Жизнь", "B3/S23"},
    {"HighLife", "B36/S23"},
    {"День и ночь", "B3678/S34678"},
    {"Семена", "B2/S"},
    {"Жизнь без смерти", "B3/S012345678"},
    {"Лабиринт", "B3/S12345"},
    {"2\u00d72", "B36/S125"},
    {"Репликатор", "B1357/S1357"},
    {"Диамёба", "B35678/S5678"},
    {"Морли", "B368/S245"},
}};

}  // namespace life
