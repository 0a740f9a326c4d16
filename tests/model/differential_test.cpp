// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "model/next_board.h"
#include "model/world.h"
#include "model/world_check.h"
#include "patterns/rule.h"
#include "tests/model/step_support.h"
#include "tests/reference/reference_step.h"
#include "tests/support/rule_tables.h"
#include "tests/support/sanitized.h"

// The real step against the literal reference on random patterns, comparing after every step the
// list (positions, order, ages), the record each field entry refers to, and the paint calls.

namespace life {
namespace {

using reference::Record;
using reference::ReferenceWorld;
using testing::RecordingPainter;

enum class Region { whole, top_left, bottom_right, border };
// Starting ages: all small, or one record in fifty within two of the largest age. Either holds
// the step to one walk for unpainted steps: the unchecked one while the age bound leaves room,
// the saturating one once a record nears the largest age.
enum class Ages { young, some_at_limit };
// Which steps paint: every other one (painted steps take the general walk), or none.
enum class Painting { alternate, off };

struct Scenario {
    const char* name;
    std::int32_t cell_size;
    Region region;
    int density;     // per mille of the region's positions
    int duplicates;  // per mille of the records that get a second record at their position
    int orphans;     // per mille of the duplicates whose field record is erased afterwards
    int edit_every;  // steps between rounds of random edits; 0: none
    int steps;
    int seeds;
    Ages ages = Ages::some_at_limit;
    Painting painting = Painting::alternate;
};

// The world's settings for a run.
struct Settings {
    Rule rule;
    Edges edges = Edges::dead;
};

// The same world twice: the real one and the reference, changed only together.
class Pair {
public:
    explicit Pair(std::int32_t cell_size, const Settings& settings = {})
        : ref_(rows_of(cell_size), cols_of(cell_size), settings.rule, settings.edges) {
        testing::resize_world(world_, cell_size);
        world_.set_rule(settings.rule);
        world_.set_edges(settings.edges);
    }
    World& world() { return world_; }
    ReferenceWorld& ref() { return ref_; }

    void add(std::int32_t x, std::int32_t y, std::int32_t age) {
        world_.add_cell(x, y, 0, age);
        ref_.add(x, y, age);
    }
    // As the eraser: the record there, or the dying square.
    void erase(std::int32_t x, std::int32_t y) {
        if (const cell* c = world_.field()[y][x])
            world_.remove_cell(c);
        else
            world_.clear_dying(x, y);
        ref_.erase_at(x, y);
    }
    void set_dying(std::int32_t x, std::int32_t y, int state) {
        if (world_.set_dying(x, y, state))
            ref_.set_dying(x, y, state);
    }
    // A second record at the position of the listed record `index`, then the field's record
    // erased: the first one stays listed with a null field entry.
    void orphan(std::size_t index) {
        const cell* c = world_.cells()[index];
        const std::int32_t x = c->x, y = c->y;
        add(x, y, 0);
        erase(x, y);
    }
    // Painted and unpainted steps take different paths; the painter is ignored with Paint::off.
    void step(Paint paint, const std::string& where) {
        RecordingPainter real, literal;
        next_generation(world_, paint, &real);
        ref_.step(paint == Paint::on ? &literal : nullptr);
        ASSERT_EQ(reference::list_of(world_), ref_.list()) << where << ": list";
        ASSERT_EQ(reference::field_indices_of(world_), ref_.field_indices()) << where << ": field";
        ASSERT_EQ(reference::dying_of(world_), ref_.dying()) << where << ": dying squares";
        ASSERT_EQ(real.calls, literal.calls) << where << ": paint calls";
        ASSERT_EQ(world_fault(world_), "") << where;
    }

private:
    static std::int32_t rows_of(std::int32_t size) { return 673 / size; }
    static std::int32_t cols_of(std::int32_t size) { return 777 / size; }

    World world_;
    ReferenceWorld ref_;
};

bool in_region(Region region, std::int32_t x, std::int32_t y, std::int32_t rows,
               std::int32_t cols) {
    switch (region) {
        case Region::whole: return true;
        case Region::top_left: return x < 100 && y < 90;
        case Region::bottom_right: return x >= cols - 100 && y >= rows - 90;
        case Region::border: return x < 2 || y < 2 || x >= cols - 2 || y >= rows - 2;
    }
    return false;
}

std::int32_t random_age(std::mt19937& rng, Ages ages) {
    if (ages == Ages::some_at_limit && rng() % 50 == 0)
        return INT32_MAX - static_cast<std::int32_t>(rng() % 3);
    return static_cast<std::int32_t>(rng() % 4);
}

// The starting records in a random order, with duplicates inserted at random later places.
std::vector<Record> starting_records(const Scenario& s, std::mt19937& rng, std::int32_t rows,
                                     std::int32_t cols) {
    std::vector<Record> records;
    for (std::int32_t y = 0; y < rows; ++y)
        for (std::int32_t x = 0; x < cols; ++x)
            if (in_region(s.region, x, y, rows, cols) && static_cast<int>(rng() % 1000) < s.density)
                records.push_back({x, y, random_age(rng, s.ages)});
    std::shuffle(records.begin(), records.end(), rng);
    const std::size_t originals = records.size();
    for (std::size_t i = 0; i < originals; ++i) {
        if (static_cast<int>(rng() % 1000) >= s.duplicates)
            continue;
        const std::size_t at = i + 1 + rng() % (records.size() - i);
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(at),
                       {records[i].x, records[i].y, random_age(rng, s.ages)});
    }
    return records;
}

// Some drawing, erasing and orphan-making, as pointer editing and files can do between steps.
// Under a rule with dying states, also erasing a dying square.
void random_edits(Pair& pair, std::mt19937& rng, Ages ages) {
    const std::int32_t rows = pair.world().rows(), cols = pair.world().cols();
    const unsigned kinds = pair.world().rule().states > 2 ? 4 : 3;
    for (int k = 0; k < 6; ++k) {
        const std::size_t listed = pair.world().cells().size();
        switch (rng() % kinds) {
            case 0: pair.add(rng() % cols, rng() % rows, random_age(rng, ages)); break;
            case 1:
                if (listed > 0) {
                    const cell* c = pair.world().cells()[rng() % listed];
                    pair.erase(c->x, c->y);
                }
                break;
            case 2:
                if (listed > 0)
                    pair.orphan(rng() % listed);
                break;
            default:
                if (const DyingView dying = pair.world().dying(); !dying.empty()) {
                    const DyingSquare d = dying[rng() % dying.size()];
                    pair.erase(d.x, d.y);
                }
        }
    }
}

// Runs the scenario's steps, or fewer: a run stops early once the list holds more than
// `stop_above` records (the reference's deaths cost the list's length each).
void run_scenario(const Scenario& s, std::uint32_t seed, const Settings& settings = {},
                  std::size_t stop_above = SIZE_MAX) {
    std::mt19937 rng(seed);
    Pair pair(s.cell_size, settings);
    const std::int32_t rows = pair.world().rows(), cols = pair.world().cols();
    for (const Record& r : starting_records(s, rng, rows, cols))
        pair.add(r.x, r.y, r.age);
    // Under a rule with dying states, some empty squares start dying in any of them.
    const int states = settings.rule.states;
    for (int k = 0; states > 2 && k < rows * cols / 50; ++k)
        pair.set_dying(static_cast<std::int32_t>(rng() % static_cast<unsigned>(cols)),
                       static_cast<std::int32_t>(rng() % static_cast<unsigned>(rows)),
                       2 + static_cast<int>(rng() % static_cast<unsigned>(states - 2)));
    for (std::size_t i = 0; i < pair.world().cells().size(); ++i) {
        const cell* listed = pair.world().cells()[i];
        if (pair.world().field()[listed->y][listed->x] != listed &&
            static_cast<int>(rng() % 1000) < s.orphans)
            pair.erase(listed->x, listed->y);  // the later duplicate: i becomes an orphan
    }
    const std::string name = std::string(s.name) + ", seed " + std::to_string(seed) + ", " +
                             rule_text(settings.rule) +
                             (settings.edges == Edges::wrap ? ", wrapped" : ", dead edges");
    for (int step = 1; step <= s.steps; ++step) {
        if (s.edit_every > 0 && step % s.edit_every == 0)
            random_edits(pair, rng, s.ages);
        const bool painted = s.painting == Painting::alternate && step % 2 == 1;
        pair.step(painted ? Paint::on : Paint::off, name + ", step " + std::to_string(step));
        if (::testing::Test::HasFatalFailure() || pair.world().cells().size() > stop_above)
            return;
    }
}

const Scenario scenarios[] = {
    {"size 7, 50%", 7, Region::whole, 500, 0, 0, 0, 200, 1},
    {"size 7, 20%, duplicates, orphans, edits", 7, Region::whole, 200, 30, 500, 10, 300, 2},
    {"size 7, 3%", 7, Region::whole, 30, 10, 500, 25, 200, 1},
    {"size 7, border 60%", 7, Region::border, 600, 50, 500, 0, 200, 1},
    {"size 10, 35%, duplicates, orphans, edits", 10, Region::whole, 350, 50, 700, 7, 300, 2},
    {"size 12 (exactly 64 columns), 40%, edits", 12, Region::whole, 400, 20, 500, 10, 200, 1},
    {"size 150, 50%, duplicates, orphans, edits", 150, Region::whole, 500, 200, 500, 2, 60, 40},
    {"size 2, 50% top-left", 2, Region::top_left, 500, 10, 500, 0, 150, 1},
    {"size 2, 50% bottom-right", 2, Region::bottom_right, 500, 10, 500, 20, 150, 1},
    {"size 2, 6%, edits", 2, Region::whole, 60, 20, 500, 15, 80, 1},
    {"size 1, 4%", 1, Region::whole, 40, 5, 500, 10, 20, 1},
    {"size 673, one position", 673, Region::whole, 800, 500, 500, 1, 20, 30},
    // Dense unpainted boards without duplicates: the walks the generations dialog takes.
    {"size 7, 50%, unpainted, young", 7, Region::whole, 500, 0, 0, 0, 250, 2, Ages::young,
     Painting::off},
    {"size 7, 50%, unpainted, some at the limit", 7, Region::whole, 500, 0, 0, 0, 250, 1,
     Ages::some_at_limit, Painting::off},
    {"size 4, 45%, unpainted, young", 4, Region::whole, 450, 0, 0, 0, 60, 1, Ages::young,
     Painting::off},
    {"size 12, 50%, unpainted, young, edits", 12, Region::whole, 500, 0, 0, 5, 200, 2, Ages::young,
     Painting::off},
};

class Differential : public ::testing::TestWithParam<Scenario> {};

// Under the sanitizers (tests/support/sanitized.h) each scenario runs half its steps and a
// quarter of its seeds, here and with the baseline rule.
Scenario sanitized_scenario(Scenario s) {
    s.steps = testing::sanitized_share(s.steps, 2);
    s.seeds = testing::sanitized_share(s.seeds, 4);
    return s;
}

TEST_P(Differential, RealStepMatchesTheReference) {
    const Scenario s = sanitized_scenario(GetParam());
    for (int i = 0; i < s.seeds; ++i) {
        run_scenario(
            s, 1000u * static_cast<std::uint32_t>(s.cell_size) + static_cast<std::uint32_t>(i));
        if (HasFatalFailure())
            return;
    }
}

// The copy of the rule that runs on processors without AVX2, on the dense scenarios.
class DifferentialBaselineRule : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override { use_rule_code(RuleCode::baseline); }
    void TearDown() override { use_rule_code(RuleCode::best); }
};

TEST_P(DifferentialBaselineRule, RealStepMatchesTheReference) {
    const Scenario s = sanitized_scenario(GetParam());
    run_scenario(s, 7000u + static_cast<std::uint32_t>(s.cell_size));
}

std::vector<Scenario> dense_scenarios() {
    std::vector<Scenario> out;
    for (const Scenario& s : scenarios)
        if (s.density >= 350 && s.cell_size <= 12)
            out.push_back(s);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, DifferentialBaselineRule,
                         ::testing::ValuesIn(dense_scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             return "scenario_" + std::to_string(info.index);
                         });

INSTANTIATE_TEST_SUITE_P(Scenarios, Differential, ::testing::ValuesIn(scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             return "scenario_" + std::to_string(info.index);
                         });

// Every scenario under other rules and with wrapped edges: each well-known rule and a few random
// ones (never bearing on 0 neighbours), each with both kinds of edges, B3/S23 with wrapped edges
// included. Steps and seeds are cut down, since the slow reference runs many times here: the
// first seed of each scenario runs, with its steps up to a limit (half of them under the
// sanitizers), and stops once a rule has filled the board with more records than the reference
// steps quickly.
std::vector<Settings> other_settings() {
    std::vector<Settings> out;
    std::vector<Rule> rules;
    for (const NamedRule& named : known_rules) {
        // The named rules with dying states or a neighbourhood table run in DifferentialStates.
        const Rule rule = parse_rule(named.text).rule;
        if (rule.life_like())
            rules.push_back(rule);
    }
    std::mt19937 rng(18);
    for (int k = 0; k < 3; ++k)
        rules.push_back({static_cast<std::uint16_t>(rng() & 0x1FEu),
                         static_cast<std::uint16_t>(rng() & 0x1FFu)});
    for (const Rule& rule : rules)
        for (const Edges edges : {Edges::dead, Edges::wrap})
            if (rule != Rule{} || edges == Edges::wrap)
                out.push_back({rule, edges});
    return out;
}

// A scenario, the world's settings, the copy of the rule, and the scenario's number in its list
// (for the test's name).
using RulesCase = std::tuple<Scenario, Settings, RuleCode, std::size_t>;

class DifferentialRules : public ::testing::TestWithParam<RulesCase> {
protected:
    void SetUp() override { use_rule_code(std::get<2>(GetParam())); }
    void TearDown() override { use_rule_code(RuleCode::best); }
};

TEST_P(DifferentialRules, RealStepMatchesTheReference) {
    Scenario s = std::get<0>(GetParam());
    s.steps = testing::sanitized_share(std::min(s.steps, s.cell_size <= 2 ? 10 : 25), 2);
    run_scenario(s, 1000u * static_cast<std::uint32_t>(s.cell_size), std::get<1>(GetParam()),
                 12000);
}

// Whether the scenario i runs under the rule numbered r (the rules of a table of settings
// numbered in order, both kinds of edges of a rule sharing its number): always in the normal
// build; under the sanitizers when i + r is a multiple of `share`. So each scenario still runs
// under several rules, with both kinds of edges, and each rule with both kinds of edges on every
// `share`-th scenario.
bool pair_runs(std::size_t i, std::size_t r, std::size_t share) {
    return !testing::sanitized || (i + r) % share == 0;
}

// Every scenario of `list` under every one of other_settings(), as pair_runs() takes them.
std::vector<RulesCase> rules_cases(const std::vector<Scenario>& list, RuleCode code,
                                   std::size_t share) {
    const std::vector<Settings> settings = other_settings();
    std::vector<RulesCase> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::size_t r = 0;
        for (std::size_t j = 0; j < settings.size(); ++j) {
            r += j > 0 && settings[j].rule != settings[j - 1].rule ? 1 : 0;
            if (pair_runs(i, r, share))
                out.emplace_back(list[i], settings[j], code, i);
        }
    }
    return out;
}

// "scenario_<number>_<rule without its slashes, '-' as \"minus\">_<edges>".
std::string rules_test_name(const ::testing::TestParamInfo<RulesCase>& info) {
    const Settings& settings = std::get<1>(info.param);
    std::string out = "scenario_" + std::to_string(std::get<3>(info.param)) + "_";
    for (const char c : rule_text(settings.rule))
        if (c == '-')
            out += "minus";  // letters a count does not take: "B2-a/S12"
        else if (c != '/')
            out += c;
    return out + (settings.edges == Edges::wrap ? "_wrap" : "_dead");
}

INSTANTIATE_TEST_SUITE_P(Rules, DifferentialRules,
                         ::testing::ValuesIn(rules_cases(
                             std::vector<Scenario>(std::begin(scenarios), std::end(scenarios)),
                             RuleCode::best, 4)),
                         rules_test_name);

// The baseline copy of the general rule, on two dense scenarios.
std::vector<Scenario> two_dense_scenarios() {
    std::vector<Scenario> out = dense_scenarios();
    out.resize(std::min<std::size_t>(out.size(), 2));
    return out;
}

INSTANTIATE_TEST_SUITE_P(RulesBaseline, DifferentialRules,
                         ::testing::ValuesIn(rules_cases(two_dense_scenarios(), RuleCode::baseline,
                                                         2)),
                         rules_test_name);

// The families with dying states and with a table, each with both kinds of edges: Brian's Brain
// (B2/S/C3), Star Wars (B2/S345/C4), B3/S23 with 5 and with 256 states, B3/S23 without survival
// on two opposite orthogonal neighbours (a table) alone and with 4 states, and random tables.
struct NamedSettings {
    std::string name;
    Settings settings;
};

std::vector<NamedSettings> state_settings() {
    using testing::centre, testing::north, testing::south;
    const Rule no_2i = testing::table_rule(Rule{}, 2, {{centre | north | south, false}});
    Rule brain{1u << 2, 0, 3}, star_wars{1u << 2, (1u << 3) | (1u << 4) | (1u << 5), 4};
    Rule life5 = Rule{}, life256 = Rule{};
    life5.states = 5;
    life256.states = 256;
    Rule no_2i_4 = no_2i;
    no_2i_4.states = 4;
    const std::vector<NamedSettings> rules = {
        {"brain", {brain}},
        {"star_wars", {star_wars}},
        {"life_c5", {life5}},
        {"life_c256", {life256}},
        {"table", {no_2i}},
        {"table_c4", {no_2i_4}},
        {"random_table", {testing::random_table_rule(5, 300, 2)}},
        {"random_table_c3", {testing::random_table_rule(6, 250, 3)}},
    };
    std::vector<NamedSettings> out;
    for (const NamedSettings& named : rules) {
        for (const Edges edges : {Edges::dead, Edges::wrap}) {
            NamedSettings with = named;
            with.settings.edges = edges;
            with.name += edges == Edges::wrap ? "_wrap" : "_dead";
            out.push_back(with);
        }
    }
    return out;
}

// A scenario, the world's settings and the scenario's number (for the test's name).
using StatesCase = std::tuple<Scenario, NamedSettings, std::size_t>;

class DifferentialStates : public ::testing::TestWithParam<StatesCase> {};

TEST_P(DifferentialStates, RealStepMatchesTheReference) {
    Scenario s = std::get<0>(GetParam());
    s.steps = testing::sanitized_share(std::min(s.steps, s.cell_size <= 2 ? 12 : 30), 2);
    run_scenario(s, 3000u + static_cast<std::uint32_t>(s.cell_size),
                 std::get<1>(GetParam()).settings, 12000);
}

// The baseline copy of the table's rule, on two dense scenarios under the rules with a table.
class DifferentialStatesBaseline : public DifferentialStates {
protected:
    void SetUp() override { use_rule_code(RuleCode::baseline); }
    void TearDown() override { use_rule_code(RuleCode::best); }
};

TEST_P(DifferentialStatesBaseline, RealStepMatchesTheReference) {
    Scenario s = std::get<0>(GetParam());
    s.steps = testing::sanitized_share(std::min(s.steps, s.cell_size <= 2 ? 12 : 30), 2);
    run_scenario(s, 5000u + static_cast<std::uint32_t>(s.cell_size),
                 std::get<1>(GetParam()).settings, 12000);
}

// The two dense scenarios under every rule with a table.
std::vector<StatesCase> baseline_cases() {
    const std::vector<Scenario> dense = two_dense_scenarios();
    std::vector<StatesCase> out;
    for (std::size_t i = 0; i < dense.size(); ++i)
        for (const NamedSettings& named : state_settings())
            if (named.settings.rule.isotropic)
                out.emplace_back(dense[i], named, i);
    return out;
}

std::string states_case_name(const ::testing::TestParamInfo<StatesCase>& info) {
    return "scenario_" + std::to_string(std::get<2>(info.param)) + "_" +
           std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(StatesBaseline, DifferentialStatesBaseline,
                         ::testing::ValuesIn(baseline_cases()), states_case_name);

// Every scenario under every one of state_settings(), as pair_runs() takes them (under the
// sanitizers each family on half the scenarios).
std::vector<StatesCase> states_cases() {
    const std::vector<NamedSettings> settings = state_settings();
    std::vector<StatesCase> out;
    for (std::size_t i = 0; i < std::size(scenarios); ++i) {
        std::size_t r = 0;
        for (std::size_t j = 0; j < settings.size(); ++j) {
            r += j > 0 && settings[j].settings.rule != settings[j - 1].settings.rule ? 1 : 0;
            if (pair_runs(i, r, 2))
                out.emplace_back(scenarios[i], settings[j], i);
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(States, DifferentialStates, ::testing::ValuesIn(states_cases()),
                         states_case_name);

}  // namespace
}  // namespace life
