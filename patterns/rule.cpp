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
    return "Правило \"" + shown_text(without_blanks(rule), 40, Shown::ascii) +
           "\" не поддерживается: открываются только правила вида B/S (два состояния, восемь "
           "соседей), например B3/S23 или B36/S23";
}

std::string rule_fault_message(std::string_view text, RuleFault fault) {
    const std::string shown = shown_text(trimmed_rule_text(text), 40, Shown::utf8);
    if (fault == RuleFault::birth_on_zero)
        return "Правило \"" + shown +
               "\" не подходит: с рождением при 0 соседей (B0) ожили бы сразу все пустые клетки "
               "поля";
    return "Правило \"" + shown +
           "\" не распознано: нужна запись вида B3/S23 (рождение/выживание, цифры 0–8) или 23/3 "
           "(выживание/рождение)";
}

}  // namespace life
