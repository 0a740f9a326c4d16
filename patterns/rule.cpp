// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/rule.h"

#include "patterns/text_lines.h"
#include "platform/file_error.h"

namespace life {

Rule file_rule(std::string_view text) {
    const std::string_view rule = without_blanks(text.substr(0, text.find(':')));
    const RuleParse read = parse_rule(rule);
    if (read.fault == RuleFault::birth_on_zero)
        throw FileError(rule_fault_message(rule, read.fault));
    if (read.fault != RuleFault::none)
        throw FileError(unsupported_rule_message(text));
    return read.rule;
}

std::string unsupported_rule_message(std::string_view rule) {
    std::string shown;
    for (char c : without_blanks(rule).substr(0, 40)) {
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return "Правило \"" + shown +
           "\" не поддерживается: открываются только правила вида B/S (два состояния, восемь "
           "соседей), например B3/S23 или B36/S23";
}

}  // namespace life
