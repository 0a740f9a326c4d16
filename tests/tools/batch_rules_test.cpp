// SPDX-License-Identifier: GPL-3.0-or-later
// zhizn-batch --rule in the notations of the rule families with dying states and with letters.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/rule.h"
#include "patterns/rule.h"
#include "tests/platform/temp_folder.h"
#include "tests/reference/reference_step.h"
#include "tests/tools/run_batch.h"

namespace life {
namespace {

// --rule reads every notation of the rule window: the rule that ran is the one the output RLE
// names, whichever way it writes it; a refused one ends the run with the window's message.
TEST(LifeBatch, RuleOptionInEveryNotation) {
    testing::TempFolder folder;
    const std::string in = fixture("good/highlife_rule.rle");
    for (const char* text :
         {"B2/S/C3", "B2/S/3", "b2/s/3", "/2/3", "345/2/4", "S345/B2/C4", "B2n3/S23-q",
          "B2n3/S23-q/C4", "b3/s2-I34q/c4", "S12/B2-a", "B2ce3-ir4a5y/S2-c3-y"}) {
        const Outcome outcome = run_batch({"--rule", text, in, "0", folder.path("out.rle")});
        ASSERT_EQ(outcome.status, 0) << text << ": " << outcome.err;
        const std::string written = folder.read("out.rle");
        const std::size_t start = written.find("rule = ");
        ASSERT_NE(start, std::string::npos) << text;
        const std::size_t end = written.find('\n', start);
        const RuleParse read = parse_rule(written.substr(start + 7, end - start - 7));
        EXPECT_EQ(read.fault, RuleFault::none) << text << ": " << written;
        EXPECT_EQ(read.rule, parse_rule(text).rule) << text << ": " << written;
    }
    for (const char* text : {"B2/S/C1", "345/2/257", "B2aa/S", "B1k/S", "B3/S8c", "B0c/S"}) {
        const Outcome outcome = run_batch({"--rule", text, in, "1", folder.path("refused.rle")});
        EXPECT_EQ(outcome.status, 1) << text;
        EXPECT_NE(outcome.err.find(rule_fault_message(text, parse_rule(text).fault)),
                  std::string::npos)
            << text << ": " << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(folder.path("refused.rle"))) << text;
    }
}

// --rule in every notation steps the rule it names: the live cells after some generations of a
// small soup (where dying squares block births) are the literal reference step's, record for
// record with ages, under the rule that parse_rule reads from the same text.
TEST(LifeBatch, RuleOptionStepsTheRuleOfEveryNotation) {
    testing::TempFolder folder;
    std::string cls = "7\r\n";
    std::vector<std::pair<int, int>> soup;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if ((x * 7 + y * 13 + x * y) % 5 < 2)
                soup.push_back({40 + x, 30 + y});
    for (const auto& [x, y] : soup)
        cls += std::to_string(x) + " " + std::to_string(y) + "\r\n";
    const std::string in = folder.write("soup.cls", cls);
    for (const char* text :
         {"B2/S/C3", "B2/S/3", "/2/3", "345/2/4", "B2n3/S23-q", "B2n3/S23-q/C4"}) {
        const Rule rule = parse_rule(text).rule;
        reference::ReferenceWorld ref(96, 111, rule, Edges::dead);
        for (const auto& [x, y] : soup)
            ref.add(x, y, 0);
        int stepped = 0;
        for (const int generations : {1, 2, 7}) {
            const Outcome outcome =
                run_batch({"--rule", text, "--dump", in, std::to_string(generations)});
            ASSERT_EQ(outcome.status, 0) << text << ": " << outcome.err;
            for (; stepped < generations; ++stepped)
                ref.step(nullptr);
            std::string expected;
            for (const reference::Record& r : ref.list())
                expected += std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                            std::to_string(r.age) + "\n";
            EXPECT_EQ(outcome.out, expected) << text << " after " << generations;
        }
    }
}

}  // namespace
}  // namespace life
