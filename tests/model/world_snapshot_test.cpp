// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/world_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/world.h"
#include "model/world_check.h"
#include "tests/reference/reference_step.h"

namespace life {
namespace {

using reference::field_indices_of;
using reference::list_of;

// Builds a world through its public operations, the same way every time it is called.
using Builder = std::function<void(World&)>;

// The field is indexed row first, and it holds one record per position. Where two are listed at
// (x, y), the later goes and the earlier stays on the list with the field null there.
void erase_at(World& world, std::int32_t x, std::int32_t y) {
    world.remove_cell(world.field()[y][x]);
}

void random_soup(World& world, unsigned seed) {
    // The standard fixes the output of mt19937 for a seed, and the remainders avoid library
    // distributions, whose results may differ. Two builds from one seed therefore give equal
    // worlds.
    std::mt19937 random(seed);
    for (std::int32_t y = 20; y < 60; ++y) {
        for (std::int32_t x = 30; x < 80; ++x) {
            const unsigned roll = random() % 100;
            if (roll < 30)
                world.add_cell(x, y, 0, static_cast<std::int32_t>(random() % 50));
            // One roll serves both tests, so a second record appears only where a first was just
            // added. A roll of 4 gives two records and the field refers to the one of age 7; a
            // roll of 20 gives one.
            if (roll < 6)
                world.add_cell(x, y, 0, 7);  // a second record here
        }
    }
}

struct Case {
    std::string name;
    Builder build;
};

const std::vector<Case>& cases() {
    // The order matters at the end: CanBeRestoredMoreThanOnce takes the last entry for its doubles
    // and orphans.
    static const std::vector<Case> all = {
        {"empty", [](World&) {}},
        {"three cells with ages",
         [](World& w) {
             w.add_cell(4, 5, 0, 0);
             w.add_cell(110, 95, 0, 12);
             w.add_cell(0, 0, 0, 3);
         }},
        {"two records at one position, the field on the later",
         [](World& w) {
             w.add_cell(5, 5, 0, 1);
             w.add_cell(6, 5, 0, 0);
             w.add_cell(5, 5, 0, 2);
         }},
        {"the later of two erased: the earlier is an orphan",
         [](World& w) {
             w.add_cell(5, 5, 0, 1);
             w.add_cell(5, 5, 0, 2);
             w.add_cell(7, 7, 0, 4);
             erase_at(w, 5, 5);
         }},
        {"the earlier of two removed: the later is an orphan",
         [](World& w) {
             w.add_cell(5, 5, 0, 1);
             // Taken while the list holds a single record. After the next add the field refers to
             // the later record, so the earlier could no longer be reached by position.
             auto* first = w.cells().front();
             w.add_cell(5, 5, 0, 2);
             w.add_cell(8, 1, 0, 0);
             w.remove_cell(first);
         }},
        {"three at one position, the last erased, more records after",
         [](World& w) {
             w.add_cell(9, 9, 0, 1);
             w.add_cell(9, 9, 0, 2);
             w.add_cell(9, 9, 0, 3);
             erase_at(w, 9, 9);
             w.add_cell(10, 9, 0, 0);
             w.add_cell(10, 9, 0, 5);
             w.add_cell(9, 10, 0, 6);
         }},
        {"soup with doubles and orphans after three steps",
         [](World& w) {
             random_soup(w, 11);
             // Row 40 lies inside the soup, which fills rows 20 to 59. Every third column from 30
             // to 78 is tried, and empty positions are skipped.
             for (std::int32_t x = 30; x < 80; x += 3) {
                 if (w.field()[40][x] != nullptr)
                     erase_at(w, x, 40);
             }
             for (int k = 0; k < 3; ++k)
                 next_generation(w, Paint::off);
         }},
    };
    return all;
}

// Changes the world in every way a calculation could: steps, records added, one removed.
void disturb(World& world) {
    for (int k = 0; k < 5; ++k)
        next_generation(world, Paint::off);
    // The two adds come before the removal because front() needs a list that is not empty. The
    // empty case ends here with one record, at (51, 50), so it too is changed.
    world.add_cell(50, 50, 0, 9);
    world.add_cell(51, 50, 0, 0);
    world.remove_cell(world.cells().front());
}

TEST(WorldSnapshot, RestoresListFieldAndAgesExactly) {
    for (const Case& c : cases()) {
        World world;
        c.build(world);
        const auto list = list_of(world);
        const auto field = field_indices_of(world);
        const WorldSnapshot snapshot(world);
        disturb(world);
        // Without this check a disturbance that changed nothing would let the comparisons below
        // pass even if restore did nothing.
        ASSERT_TRUE(list_of(world) != list || field_indices_of(world) != field)
            << c.name << ": the disturbance changed nothing";
        snapshot.restore(world);
        EXPECT_TRUE(list_of(world) == list) << c.name << ": list";
        EXPECT_EQ(field_indices_of(world), field) << c.name << ": field";
        EXPECT_EQ(world_fault(world), "") << c.name;
    }
}

// A restored world must also be a sound one: it steps exactly as the world it was taken from.
TEST(WorldSnapshot, RestoredWorldStepsAsTheOriginal) {
    for (const Case& c : cases()) {
        World original;
        World restored;
        c.build(original);
        // The comparison relies on the builder giving the same world twice; only this second one
        // goes through disturb and restore.
        c.build(restored);
        const WorldSnapshot snapshot(restored);
        disturb(restored);
        snapshot.restore(restored);
        // Comparing after each step names the first step that differs, and ASSERT stops there
        // because later steps would only repeat the difference.
        for (int k = 1; k <= 6; ++k) {
            next_generation(original, Paint::off);
            next_generation(restored, Paint::off);
            const std::string name = c.name + ", step " + std::to_string(k);
            ASSERT_TRUE(list_of(restored) == list_of(original)) << name << ": list";
            ASSERT_EQ(field_indices_of(restored), field_indices_of(original)) << name << ": field";
        }
    }
}

TEST(WorldSnapshot, CanBeRestoredMoreThanOnce) {
    World world;
    cases().back().build(world);
    const auto list = list_of(world);
    const WorldSnapshot snapshot(world);
    // One snapshot serves all three rounds, so restoring must leave its stored records intact. If
    // it gave them away, round 2 would fail.
    for (int round = 1; round <= 3; ++round) {
        disturb(world);
        snapshot.restore(world);
        EXPECT_TRUE(list_of(world) == list) << "round " << round;
    }
}

}  // namespace
}  // namespace life
