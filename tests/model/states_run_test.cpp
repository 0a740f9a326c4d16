// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/advance.h"
#include "model/identify.h"
#include "model/world.h"
#include "model/world_check.h"
#include "model/world_snapshot.h"
#include "tests/model/step_support.h"
#include "tests/reference/reference_step.h"
#include "tests/support/rule_tables.h"
#include "tests/support/sanitized.h"

// Long runs, the settle watch, identification and snapshots of worlds with dying squares: the
// dying squares are part of every state compared, jumped over and kept.

namespace life {
namespace {

const Rule brain{1u << 2, 0, 3};
const Rule star_wars{1u << 2, (1u << 3) | (1u << 4) | (1u << 5), 4};

// A world of cell size `size` under `rule` and `edges`.
void prepare(World& world, std::int32_t size, const Rule& rule, Edges edges = Edges::dead) {
    testing::resize_world(world, size);
    world.set_rule(rule);
    world.set_edges(edges);
}

// Brian's Brain's period-3 oscillator with its top left corner at (x, y).
void brain_oscillator(World& world, std::int32_t x, std::int32_t y) {
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{2, 0}, {0, 1}, {3, 2}, {1, 3}})
        world.add_cell(x + dx, y + dy, 0, 0);
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}})
        world.set_dying(x + dx, y + dy, 2);
}

// Random live cells in a square of `side` at (10, 10) and random dying squares among them.
void soup(World& world, std::uint32_t seed, int side) {
    std::mt19937 rng(seed);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (rng() % 2 == 0)
                world.add_cell(10 + x, 10 + y, 0, 0);
            else if (rng() % 4 == 0 && world.rule().states > 2)
                world.set_dying(10 + x, 10 + y,
                                2 + static_cast<int>(rng() % (world.rule().states - 2u)));
}

TEST(StatesRun, AdvanceJumpsToExactlyWhatSingleStepsGive) {
    struct Case {
        const char* name;
        Rule rule;
        Edges edges;
        std::uint32_t seed;
        int side;
    };
    const Rule table_c4 = [] {
        Rule r = testing::table_rule(Rule{}, 4,
                                     {{testing::centre | testing::north | testing::south, false}});
        return r;
    }();
    const std::vector<Case> cases = {
        {"brain soup", brain, Edges::dead, 1, 6},
        {"star wars soup", star_wars, Edges::dead, 2, 12},
        {"star wars soup, wrapped", star_wars, Edges::wrap, 3, 12},
        {"table with 4 states", table_c4, Edges::dead, 4, 10},
    };
    for (const Case& c : cases) {
        World jumped, stepped;
        prepare(jumped, 7, c.rule, c.edges);
        prepare(stepped, 7, c.rule, c.edges);
        soup(jumped, c.seed, c.side);
        soup(stepped, c.seed, c.side);
        brain_oscillator(jumped, 60, 60);
        brain_oscillator(stepped, 60, 60);
        constexpr std::int64_t n = 700;
        ASSERT_EQ(advance_generations(jumped, n, nullptr), n) << c.name;
        for (std::int64_t i = 0; i < n; ++i)
            next_generation(stepped, Paint::off);
        EXPECT_EQ(reference::list_of(jumped), reference::list_of(stepped)) << c.name;
        EXPECT_EQ(reference::dying_of(jumped), reference::dying_of(stepped)) << c.name;
        EXPECT_EQ(world_fault(jumped), "") << c.name;
    }
}

TEST(StatesRun, SettleWatchWaitsForTheDyingSquares) {
    // A lone cell of Star Wars dies, then fades for two generations: the board changes until
    // the last dying square has gone.
    World world;
    prepare(world, 7, star_wars);
    world.add_cell(5, 5, 0, 0);
    SettleWatch watch;
    watch.start(world);
    std::vector<bool> settled;
    for (int i = 0; i < 4; ++i) {
        next_generation(world, Paint::off);
        settled.push_back(watch.settled(world));
    }
    EXPECT_EQ(settled, (std::vector<bool>{false, false, true, true}));
}

TEST(StatesRun, IdentifiesTheBrainOscillatorAndShip) {
    World world;
    prepare(world, 7, brain);
    brain_oscillator(world, 20, 20);
    Identity found = identify(world, {});
    EXPECT_EQ(found.kind, PatternKind::oscillator);
    EXPECT_EQ(found.period, 3);
    EXPECT_EQ(found.population_min, 4);
    EXPECT_EQ(found.box.width, 4);
    EXPECT_EQ(found.box.height, 4);

    world.clear_cells();
    world.add_cell(30, 30, 0, 0);
    world.add_cell(31, 30, 0, 0);
    world.set_dying(30, 31, 2);
    world.set_dying(31, 31, 2);
    found = identify(world, {});
    EXPECT_EQ(found.kind, PatternKind::spaceship);
    EXPECT_EQ(found.period, 1);
    EXPECT_EQ(found.dx, 0);
    EXPECT_EQ(found.dy, -1);
}

// Under a rule of three states or more a square live two generations apart was live between
// (a live square that dies cannot be live again for two generations), so the live squares of a
// period-2 object that stays in place never change, and nothing is left to die: no oscillator
// has period 2. (A ship can: its squares are not the same ones two generations apart, and
// ships of speed c that alternate two phases turn up in these soups.)
// Under the sanitizers each rule runs a quarter of the soups.
TEST(StatesRun, NoPeriodTwoWithThreeStatesOrMore) {
    const Rule life3{1u << 3, (1u << 2) | (1u << 3), 3};
    const Rule rules[] = {brain, star_wars, life3, testing::random_table_rule(9, 250, 3)};
    const std::uint32_t seeds = static_cast<std::uint32_t>(testing::sanitized_share(30, 4));
    int periods_found = 0;
    for (const Rule& rule : rules) {
        for (std::uint32_t seed = 0; seed < seeds; ++seed) {
            World world;
            prepare(world, 7, rule);
            soup(world, 100 + seed, 5);
            const Identity found = identify(world, {}, {3000});
            if (found.stop != IdentifyStop::found || found.kind == PatternKind::empty ||
                found.kind == PatternKind::spaceship)
                continue;
            ++periods_found;
            EXPECT_NE(found.period, 2) << "rule " << rule.birth << "/" << rule.survival << "/"
                                       << rule.states << ", seed " << seed;
        }
    }
    // The check means something only if the soups settle into objects in place often enough.
    EXPECT_GT(periods_found, static_cast<int>(seeds) / 3);
    // Under the two-state rule with the same masks, period 2 is common (blinkers).
    int two = 0;
    for (std::uint32_t seed = 0; seed < seeds; ++seed) {
        World world;
        prepare(world, 7, Rule{});
        soup(world, 100 + seed, 5);
        two += identify(world, {}, {3000}).period == 2;
    }
    EXPECT_GT(two, 0);
}

TEST(StatesRun, SnapshotKeepsTheDyingSquaresInOrder) {
    World world;
    prepare(world, 7, star_wars);
    soup(world, 7, 12);
    for (int i = 0; i < 5; ++i)
        next_generation(world, Paint::off);
    ASSERT_FALSE(world.dying().empty());
    const WorldSnapshot snapshot(world);
    const std::vector<DyingSquare> before = reference::dying_of(world);
    const auto records = reference::list_of(world);
    for (int i = 0; i < 3; ++i)
        next_generation(world, Paint::off);
    snapshot.restore(world);
    EXPECT_EQ(reference::dying_of(world), before);
    EXPECT_EQ(reference::list_of(world), records);
    EXPECT_EQ(world_fault(world), "");
}

TEST(DyingSquares, EditsAndRulesWithFewerStatesEmptyThem) {
    World world;
    Rule six = Rule{};
    six.states = 6;
    prepare(world, 7, six);
    for (int state = 2; state <= 5; ++state)
        ASSERT_TRUE(world.set_dying(state, 1, state));
    world.add_cell(1, 1, 0, 0);
    EXPECT_FALSE(world.set_dying(1, 1, 2)) << "a live square";
    EXPECT_FALSE(world.set_dying(-1, 1, 2)) << "off the board";
    EXPECT_FALSE(world.set_dying(9, 1, 1)) << "state 1 is live";
    EXPECT_EQ(world.state_at(1, 1), 1);
    EXPECT_EQ(world.state_at(4, 1), 4);
    EXPECT_EQ(world.state_at(9, 1), 0);

    world.add_cell(3, 1, 0, 0);  // drawing on a dying square makes it live
    EXPECT_EQ(world.state_at(3, 1), 1);
    world.clear_dying(2, 1);  // the eraser
    EXPECT_EQ(world.state_at(2, 1), 0);
    EXPECT_EQ(reference::dying_of(world), (std::vector<DyingSquare>{{4, 1, 4}, {5, 1, 5}}));
    EXPECT_EQ(world_fault(world), "");

    Rule five = six;
    five.states = 5;
    world.set_rule(five);
    EXPECT_EQ(reference::dying_of(world), (std::vector<DyingSquare>{{4, 1, 4}}));
    EXPECT_EQ(world_fault(world), "");
    world.set_rule(Rule{});
    EXPECT_TRUE(world.dying().empty());
    EXPECT_EQ(world.state_at(4, 1), 0);
    EXPECT_EQ(world_fault(world), "");
}

}  // namespace
}  // namespace life
