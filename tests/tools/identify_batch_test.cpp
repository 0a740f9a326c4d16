// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/run_batch.h"

// zhizn-batch --identify and --population, run as a user runs them.

namespace life {
namespace {

// The exit status and all the text of one run, standard output first. The status starts at -1,
// which no case here expects.
struct BatchRun {
    int status = -1;
    std::string out;
};

// Names are relative to the source folder, so one helper reaches both the test fixtures and
// data/patterns.
std::string pattern(const std::string& name) { return std::string(LIFE_SOURCE_DIR) + "/" + name; }

// Runs zhizn-batch with `arguments` split at blanks; what it writes on standard error follows
// what it writes on standard output.
BatchRun batch(const std::string& arguments) {
    // Splitting at white space knows no quoting, so no argument, paths included, may contain a
    // blank.
    std::vector<std::string> words;
    std::istringstream split(arguments);
    for (std::string word; split >> word;)
        words.push_back(word);
    const Outcome outcome = run_batch(words);
    return {outcome.status, outcome.out + outcome.err};
}

TEST(LifeBatchIdentify, PrintsTheFactsAsOneJsonObject) {
    struct Case {
        std::string arguments;
        std::string json;
    };
    // The json text is a prefix to match, so a case can stop early where the later figures are not
    // its subject. For the blinker, two births and two deaths a generation make heat 4, and 4 of
    // the 5 squares it ever occupies change, which gives 4 / 5 = 0.8 for both volatilities.
    const std::vector<Case> cases = {
        {"--identify " + pattern("tests/fixtures/good/glider.rle"),
         R"({"type": "spaceship", "transient": 0, "period": 4, "dx": 1, "dy": 1, )"
         R"("population_min": 5, "population_max": 5, "population_mean": 5, "heat": 4})"},
        {"--identify --edges wrap " + pattern("tests/fixtures/good/glider.rle"),
         R"({"type": "spaceship", "transient": 0, "period": 4, "dx": 1, "dy": 1, )"
         R"("population_min": 5, "population_max": 5, "population_mean": 5, "heat": 4})"},
        {"--identify " + pattern("tests/fixtures/good/blinker.cls"),
         R"({"type": "oscillator", "transient": 0, "period": 2, "dx": 0, "dy": 0, )"
         R"("population_min": 3, "population_max": 3, "population_mean": 3, "heat": 4, )"
         R"("volatility": 0.8, "strict_volatility": 0.8})"},
        {"--identify " + pattern("data/patterns/block.rle"),
         R"({"type": "still", "transient": 0, "period": 1, "dx": 0, "dy": 0, )"
         R"("population_min": 4, "population_max": 4, "population_mean": 4, "heat": 0, )"
         R"("volatility": 0, "strict_volatility": 0})"},
        {"--identify " + pattern("tests/fixtures/good/empty_board.cls"),
         R"({"type": "empty", "transient": 0, "period": 1, "dx": 0, "dy": 0, )"
         R"("population_min": 0, "population_max": 0, "population_mean": 0, "heat": 0, )"
         R"("volatility": 0, "strict_volatility": 0})"},
        {"--identify " + pattern("data/patterns/diehard.rle"),
         R"({"type": "empty", "transient": 130, "period": 1, "dx": 0, "dy": 0, )"
         R"("population_min": 0, "population_max": 0, "population_mean": 0, "heat": 0, )"
         R"("volatility": 0, "strict_volatility": 0})"},
        // Three squares in the corner fill it to a block in one generation.
        {"--identify " + pattern("tests/fixtures/good/corner.cls"),
         R"({"type": "settles", "transient": 1, "period": 1, "dx": 0, "dy": 0, )"
         R"("population_min": 4, "population_max": 4, "population_mean": 4, "heat": 0, )"},
        // A blinker on the top row cannot be born above it: two squares, then none.
        {"--identify " + pattern("tests/fixtures/good/top_row_blinker.cls"),
         R"({"type": "empty", "transient": 2, "period": 1, )"},
        {"--identify --rule B36/S23 " + pattern("tests/fixtures/good/glider.rle"),
         R"({"type": "spaceship", "transient": 0, "period": 4, "dx": 1, "dy": 1, )"},
    };
    for (const Case& c : cases) {
        const BatchRun run = batch(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_EQ(run.out.substr(0, c.json.size()), c.json) << c.arguments;
        EXPECT_EQ(run.out.back(), '\n') << c.arguments;
        // The first line break has to be the last character, so the object stays on one line and
        // nothing, error text included, follows it.
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << c.arguments << ": one line";
    }
}

// A line holds the generation, the population, the births and the deaths, and a count of N gives N
// + 1 lines. A population is the one before it plus births minus deaths: the blinker on the top
// row goes from 3 to 3 + 1 - 2 = 2, then to 2 + 0 - 2 = 0. Generation 0 has no step before it, so
// both its counts are 0.
TEST(LifeBatchIdentify, PrintsThePopulationGenerationByGeneration) {
    struct Case {
        std::string arguments;
        std::string lines;
    };
    const std::vector<Case> cases = {
        {"--population " + pattern("tests/fixtures/good/glider.rle") + " 2",
         "0 5 0 0\n1 5 2 2\n2 5 2 2\n"},
        {"--population " + pattern("tests/fixtures/good/blinker.cls") + " 1", "0 3 0 0\n1 3 2 2\n"},
        {"--population " + pattern("tests/fixtures/good/top_row_blinker.cls") + " 2",
         "0 3 0 0\n1 2 1 2\n2 0 0 2\n"},
        {"--population " + pattern("tests/fixtures/good/blinker.cls") + " 0", "0 3 0 0\n"},
    };
    for (const Case& c : cases) {
        const BatchRun run = batch(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        // Equality with the joined text also shows that standard error stayed empty.
        EXPECT_EQ(run.out, c.lines) << c.arguments;
    }
}

TEST(LifeBatchIdentify, BadArgumentsPrintUsage) {
    const std::string glider = pattern("tests/fixtures/good/glider.rle");
    // --identify takes no generation count, --population must have a decimal one, and --identify
    // cannot be combined with --population or --dump.
    for (const std::string& arguments :
         {std::string("--identify"), "--identify " + glider + " 4", "--population " + glider,
          "--population " + glider + " x", "--identify --population " + glider + " 3",
          "--identify --dump " + glider}) {
        const BatchRun run = batch(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        // rfind with position 0 looks only at the start, so this asks whether the text begins with
        // the usage heading, with nothing printed ahead of it.
        EXPECT_EQ(run.out.rfind("Использование: ", 0), 0u) << arguments;
    }
    // A well-formed command whose file cannot be opened ends with 1, unlike the status 2 of a bad
    // command line.
    const BatchRun refused = batch("--identify " + pattern("tests/fixtures/missing.rle"));
    EXPECT_EQ(refused.status, 1) << "a missing file";
}

}  // namespace
}  // namespace life
