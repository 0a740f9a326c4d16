// SPDX-License-Identifier: GPL-3.0-or-later
// The history's step back: every generation of runs and calculations, under their own rules and
// edges, with checkpoints thinned to keep the memory bound.
#include "board/history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/advance.h"
#include "tests/board/history_support.h"

namespace life {
namespace {

using testing::blinker;
using testing::calculated_states;
using testing::difference;
using testing::duplicates_file;
using testing::fingerprint;
using testing::glider;
using testing::observe;
using testing::Observed;
using testing::Program;

// Every generation of an auto-run and of a calculation, reached by a step back from its end,
// is the state the program had (auto-run) or would have had had the run stopped there
// (calculation, recorded here by running one of that length). The auto-run is long enough to
// pass checkpoints, starts from duplicates and an orphan, and runs at a cell size where a step
// back puts the painting off and at one where it paints every generation again.
TEST(History, StepBackReachesEveryGenerationOfARun) {
    for (const char* size : {"7", "1"}) {
        Program program;
        program.open(std::string(size) + duplicates_file.substr(1));
        program.editor.tool = tool_erase;
        const int s = program.board.world().cell_size();
        {
            const History::Step stroke(program.history, StepKind::edit);
            program.editor.mouse_down(10 * s + s / 2, 10 * s + s / 2, LeftButton::held);
        }
        // The file's last line break reads as one more cell at 0 0; at cell size 1 every pixel is
        // the grid's, so the pointer erases nothing there.
        EXPECT_EQ(program.board.world().cells().size(), s == 1 ? 10u : 9u)
            << "an orphan at 10 10, size " << size;
        std::vector<Observed> states{observe(program.board)};
        const int generations = 2 * History::painted_checkpoint_every + 5;
        {
            const History::Step step(program.history, StepKind::painted);
            for (int k = 1; k <= generations; ++k) {
                program.history.next_generation();
                // Over squares of the glider, which moves one square down and right in four
                // generations: some of them are born under the pointer.
                program.hover(s * (29 + k % 4 + k / 4) + s / 2, s * (30 + k % 3 + k / 4) + s / 2);
                states.push_back(observe(program.board));
            }
        }
        for (int k = generations - 1; k >= 0; --k) {
            ASSERT_TRUE(program.history.can_step_back()) << "to generation " << k;
            program.history.step_back();
            EXPECT_EQ(difference(observe(program.board), states[k]), "")
                << "generation " << k << ", cell size " << size;
        }
        EXPECT_FALSE(program.history.can_step_back()) << "the erasing before the run";
    }

    // A pointer resting on a square of a blinker where a cell is born every other generation: the
    // age readout of each generation reads the picture of that generation.
    Program blinking;
    blinking.open("7\n4 10\n5 10\n6 10\n");
    blinking.hover(5 * 7 + 3, 9 * 7 + 3);
    std::vector<Observed> phases{observe(blinking.board)};
    {
        const History::Step step(blinking.history, StepKind::painted);
        for (int k = 1; k <= 4; ++k) {
            blinking.history.next_generation();
            phases.push_back(observe(blinking.board));
        }
    }
    EXPECT_EQ(phases[1].age_text, std::string(age_prefix()) + "0");
    for (int k = 3; k >= 0; --k) {
        blinking.history.step_back();
        EXPECT_EQ(difference(observe(blinking.board), phases[k]), "") << "blinker at " << k;
    }

    Program calculated;
    calculated.open(duplicates_file);
    std::vector<Observed> runs;
    for (int n = 0; n <= 12; ++n) {
        Program single;
        single.open(duplicates_file);
        single.calculate(n);
        runs.push_back(observe(single.board));
    }
    calculated.calculate(12);
    for (int k = 11; k >= 0; --k) {
        calculated.history.step_back();
        EXPECT_EQ(difference(observe(calculated.board), runs[k]), "") << "calculated to " << k;
    }
}

// Rule and edge changes in the middle of an auto-run, one of them right at a checkpoint: a step
// back to every generation computes each one again under the rule and edges it had.
TEST(History, StepBackComputesEachGenerationUnderItsOwnRuleAndEdges) {
    Program program;
    program.stroke(glider, tool_draw);
    program.stroke({{36, 3}, {43, 3}, {50, 3}}, tool_draw);  // a blinker on the top row
    const std::map<int, std::function<void()>> changes = {
        {20, [&] { program.set_rule("B2/S"); }},
        {27, [&] { program.set_rule("B3/S23"); }},
        {40, [&] { program.set_edges(Edges::wrap); }},
        {2 * History::painted_checkpoint_every, [&] { program.set_edges(Edges::dead); }},
        {70, [&] { program.set_rule("B36/S23"); }},
    };
    std::vector<Observed> states{observe(program.board)};
    const int generations = 3 * History::painted_checkpoint_every;
    {
        const History::Step run(program.history, StepKind::painted);
        for (int k = 1; k <= generations; ++k) {
            program.history.next_generation();
            if (changes.contains(k))
                changes.at(k)();
            states.push_back(observe(program.board));
        }
    }
    EXPECT_NE(states[27].records, states[19].records) << "the seeds rule changed the board";
    for (int k = generations - 1; k >= 0; --k) {
        ASSERT_TRUE(program.history.can_step_back()) << "to generation " << k;
        program.history.step_back();
        EXPECT_EQ(difference(observe(program.board), states[k]), "") << "generation " << k;
    }
    // The whole run is one undo step, changes included.
    program.history.redo();
    EXPECT_EQ(difference(observe(program.board), states[generations]), "");
    program.history.undo();
    EXPECT_EQ(difference(observe(program.board), states[0]), "");
}

// A calculation keeps checkpoints inside it. A step back to every generation of a long one gives
// the state a calculation of that length leaves, recorded here generation by generation: on a
// world that settles into a cycle that the calculation jumps over, and on a world with two
// records at one position and an orphan; the pointer rests on a square that lives and dies.
TEST(History, StepBackReachesEveryGenerationOfALongCalculation) {
    struct Case {
        const char* name;
        std::string file;
        bool orphan;
        std::int32_t n;
        int hover_x, hover_y;  // the square under the pointer: its age readout is part of a state
    };
    const Case cases[] = {
        // A glider that ends at the corner, a blinker and a block.
        {"settles into a cycle",
         "7\n101 85\n102 86\n100 87\n101 87\n102 87\n20 20\n21 20\n22 20\n50 50\n51 50\n"
         "50 51\n51 51\n",
         false, 160, 20, 20},
        {"duplicates and an orphan", duplicates_file, true, 3 * 32 + 7, 38, 40},
    };
    for (const Case& c : cases) {
        Program single;
        single.open(c.file);
        if (c.orphan)
            single.make_orphan();
        single.hover(c.hover_x * 7 + 3, c.hover_y * 7 + 3);
        const std::vector<Observed> states = calculated_states(single.board, c.n);
        if (!c.orphan) {
            Program jumping;
            jumping.open(c.file);
            std::int64_t reports = 0;
            advance_generations(jumping.board.world(), c.n, [&](std::int64_t) {
                ++reports;
                return true;
            });
            EXPECT_LT(reports, c.n / 2) << c.name << ": the calculation jumps over the cycle";
        }

        Program program;
        program.open(c.file);
        if (c.orphan)
            program.make_orphan();
        program.hover(c.hover_x * 7 + 3, c.hover_y * 7 + 3);
        program.calculate(c.n);
        EXPECT_EQ(difference(fingerprint(program.board), states[c.n]), "") << c.name;
        for (int k = c.n - 1; k >= 0; --k) {
            ASSERT_TRUE(program.history.can_step_back()) << c.name << ", to generation " << k;
            program.history.step_back();
            EXPECT_EQ(difference(fingerprint(program.board), states[k]), "")
                << c.name << ", generation " << k;
        }
        EXPECT_FALSE(program.history.can_step_back()) << c.name;
        program.history.redo();
        EXPECT_EQ(difference(fingerprint(program.board), states[c.n]), "") << c.name;
    }
}

// With room for only part of a run's checkpoints, the history thins them instead of dropping
// undo steps: it stays within its bound, keeps every step the unbounded one keeps, and a step
// back still reaches every generation exactly.
TEST(History, ThinnedCheckpointsKeepTheBoundEveryStepAndEveryGeneration) {
    // A random third of the squares of a 60 x 60 corner.
    std::string soup = "7\n";
    std::mt19937 random(16);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (random() % 3 == 0)
                soup += std::to_string(x) + " " + std::to_string(y) + "\n";
        }
    }
    for (const StepKind kind : {StepKind::painted, StepKind::unpainted}) {
        const int n = 5 * History::painted_checkpoint_every + 5;
        // A stroke, then the run; an auto-run's states are recorded into `states` when given.
        const auto run = [&](Program& program, std::vector<Observed>* states) {
            program.stroke(glider, tool_draw);
            if (kind == StepKind::unpainted) {
                program.calculate(n);
                return;
            }
            if (states != nullptr)
                states->push_back(fingerprint(program.board));
            const History::Step step(program.history, StepKind::painted);
            for (int k = 1; k <= n; ++k) {
                program.history.next_generation();
                if (k % 5 == 0)
                    program.hover(7 * (k % 40) + 3, 7 * (k % 30) + 3);
                if (states != nullptr)
                    states->push_back(fingerprint(program.board));
            }
        };
        // The states every generation, recorded as the run goes (auto-run) or generation by
        // generation as calculations of each length leave them.
        std::vector<Observed> states;
        if (kind == StepKind::unpainted) {
            Program single;
            single.open(soup);
            single.stroke(glider, tool_draw);
            states = calculated_states(single.board, n);
        }
        Program unbounded;
        unbounded.open(soup);
        const std::size_t opened = unbounded.history.memory_used();
        History one_state(unbounded.board);
        one_state.reset();
        const std::size_t state = one_state.memory_used();
        run(unbounded, &states);
        // Room for the stroke's state, the run's end and a third of the run's checkpoints.
        const std::size_t checkpoints = unbounded.history.memory_used() - opened - 2 * state;
        const std::size_t bound = opened + 2 * state + checkpoints / 3;

        Program bounded(bound);
        bounded.open(soup);
        run(bounded, nullptr);
        const char* name = kind == StepKind::painted ? "auto-run" : "calculation";
        EXPECT_LE(bounded.history.memory_used(), bound) << name;
        EXPECT_EQ(bounded.history.undo_depth(), unbounded.history.undo_depth()) << name;
        EXPECT_EQ(difference(fingerprint(bounded.board), states[n]), "") << name;
        for (int k = n - 1; k >= 0; --k) {
            ASSERT_TRUE(bounded.history.can_step_back()) << name << ", to generation " << k;
            bounded.history.step_back();
            EXPECT_EQ(difference(fingerprint(bounded.board), states[k]), "")
                << name << ", generation " << k;
        }
        EXPECT_LE(bounded.history.memory_used(), bound) << name;
    }
}

}  // namespace
}  // namespace life
