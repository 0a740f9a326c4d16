// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/rule.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "model/rule.h"
#include "patterns/text_lines.h"

// The rule's texts for the user: the well-known rules, the messages for refused rule texts, and
// the shortening of a text quoted in a message.

namespace life {
namespace {

TEST(RuleText, EveryKnownRuleReadsBackAsWritten) {
    for (const NamedRule& named : known_rules) {
        const RuleParse read = parse_rule(named.text);
        EXPECT_EQ(read.fault, RuleFault::none) << named.name;
        EXPECT_EQ(rule_text(read.rule), named.text) << named.name;
    }
    EXPECT_EQ(parse_rule(known_rules[0].text).rule, Rule{});
}

TEST(RuleText, MessagesNameTheTextAndTheFault) {
    const std::string malformed = rule_fault_message(" B9/S\x01 ", RuleFault::malformed);
    EXPECT_NE(malformed.find("\"B9/S?\""), std::string::npos) << malformed;
    EXPECT_NE(malformed.find("B3/S23"), std::string::npos) << malformed;
    const std::string zero = rule_fault_message("B0/S8", RuleFault::birth_on_zero);
    EXPECT_NE(zero.find("\"B0/S8\""), std::string::npos) << zero;
    EXPECT_NE(zero.find("B0"), std::string::npos) << zero;
    EXPECT_NE(malformed, zero);
}

// The typed text comes back as typed, letters of any alphabet included, cut at 40 characters
// (not bytes); control characters and bytes that are no UTF-8 show as '?'.
TEST(RuleText, MessagesEchoTheTextAsTyped) {
    std::string long_cyrillic;
    for (int i = 0; i < 50; ++i)
        long_cyrillic += "Ж";
    const struct {
        const char* name;
        std::string typed;
        std::string shown;
    } cases[] = {
        {"Cyrillic letter", "Б3/S23", "\"Б3/S23\""},
        {"letters and a dash", "  B3/S23 — Жизнь ", "\"B3/S23 — Жизнь\""},
        {"control character", "B3\x01/S23", "\"B3?/S23\""},
        {"broken UTF-8", "B3\xD0/S\xFF", "\"B3?/S?\""},
        {"cut at 40 characters", long_cyrillic, "\"" + long_cyrillic.substr(0, 80) + "\""},
    };
    for (const auto& [name, typed, shown] : cases) {
        const std::string message = rule_fault_message(typed, RuleFault::malformed);
        EXPECT_NE(message.find(shown), std::string::npos) << name << ": " << message;
    }
}

// A file's text is shown byte by byte, only printable ASCII as it is; a typed text character by
// character, any well-formed UTF-8 character as it is. Both stop at the limit and show control
// characters as '?'.
TEST(ShownText, QuotesTheStartOfATextWithUnshowableCharactersAsQuestionMarks) {
    const struct {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string ascii;
        std::string utf8;
    } cases[] = {
        {"empty", "", 40, "", ""},
        {"printable ASCII", "B3/S23 x~", 40, "B3/S23 x~", "B3/S23 x~"},
        {"controls",
         "a\x01"
         "b\x7F\tc",
         40, "a?b??c", "a?b??c"},
        {"Cyrillic", "Жи", 40, "????", "Жи"},
        {"broken UTF-8",
         "a\xD0"
         "b\xFF\xC0\x80",
         40, "a?b???", "a?b???"},
        {"cut-off sequence", "a\xE2\x80", 40, "a??", "a??"},
        {"limit in bytes or characters", "ЖЖЖ", 2, "??", "ЖЖ"},
        {"limit 0", "abc", 0, "", ""},
        {"limit past the end", "ab", 5, "ab", "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown_text(c.text, c.limit, Shown::ascii), c.ascii) << c.name << ", ascii";
        EXPECT_EQ(shown_text(c.text, c.limit, Shown::utf8), c.utf8) << c.name << ", utf8";
    }
}

}  // namespace
}  // namespace life
