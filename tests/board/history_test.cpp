// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/after_load.h"
#include "board/cell_size.h"
#include "board/editing.h"
#include "board/picture.h"
#include "model/advance.h"
#include "model/rule.h"
#include "patterns/open_save.h"
#include "tests/board/board_support.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using testing::CellRecord;
using testing::records_of;
using testing::StartedBoard;

// Everything the history promises to bring back, as plain values.
struct Observed {
    std::vector<CellRecord> records;
    std::vector<int> field;  // per position: the index of the listed record it refers to, or -1
    std::int32_t cell_size;
    std::string rule;
    Edges edges;
    std::int64_t generation;
    std::string count_text;
    std::string age_text;
    std::vector<Color> pixels;
    bool operator==(const Observed&) const = default;
};

// Everything but the picture.
Observed observe_world(Board& board) {
    const World& world = board.world();
    Observed seen{records_of(world),
                  {},
                  world.cell_size(),
                  rule_text(world.rule()),
                  world.edges(),
                  board.generation,
                  board.count_text,
                  board.age_text,
                  {}};
    std::map<const cell*, int> index;
    for (std::size_t i = 0; i < world.cells().size(); ++i)
        index[world.cells()[i]] = static_cast<int>(i);
    for (const RowView row : world.field()) {
        for (const cell* c : row)
            seen.field.push_back(c == nullptr ? -1 : index.at(c));
    }
    return seen;
}

Observed observe(Board& board) {
    Observed seen = observe_world(board);
    seen.pixels = board.image1.canvas().pixels();
    return seen;
}

// observe() with the picture cut down to a digest of its pixels (FNV-1a), for runs whose every
// generation is kept.
Observed fingerprint(Board& board) {
    Observed seen = observe_world(board);
    std::uint64_t digest = 14695981039346656037u;
    for (const Color pixel : board.image1.canvas().pixels())
        digest = (digest ^ pixel) * 1099511628211u;
    seen.pixels = {static_cast<Color>(digest), static_cast<Color>(digest >> 32)};
    return seen;
}

// The states that a calculation of each length from 0 to n, started from the board as it is,
// leaves: the world stepped unpainted, the readouts written after each generation against the
// picture the run began with, the board repainted from the field at the end. Leaves the board at
// generation n.
std::vector<Observed> calculated_states(Board& board, int n) {
    const Picture start(board.image1.canvas(), board.back_color, board.cell_color);
    std::vector<Observed> states{fingerprint(board)};
    for (int k = 1; k <= n; ++k) {
        start.restore(board.image1.canvas(), board.back_color, board.cell_color);
        board.next_generation(Paint::off);
        board.redraw_board();
        states.push_back(fingerprint(board));
    }
    return states;
}

// Says what differs, so a failure names the part of the state that was not brought back.
std::string difference(const Observed& got, const Observed& want) {
    if (got.records != want.records)
        return "live-cell list (" + std::to_string(got.records.size()) + " records, expected " +
               std::to_string(want.records.size()) + ")";
    if (got.field != want.field)
        return "field";
    if (got.cell_size != want.cell_size)
        return "cell size " + std::to_string(got.cell_size);
    if (got.rule != want.rule)
        return "rule " + got.rule + ", expected " + want.rule;
    if (got.edges != want.edges)
        return "edges";
    if (got.generation != want.generation)
        return "generation " + std::to_string(got.generation) + ", expected " +
               std::to_string(want.generation);
    if (got.count_text != want.count_text)
        return "count text " + got.count_text;
    if (got.age_text != want.age_text)
        return "age text '" + got.age_text + "', expected '" + want.age_text + "'";
    if (got.pixels != want.pixels)
        return "picture";
    return "";
}

// The board, the pointer editor and the history, driven as the main window drives them.
struct Program {
    StartedBoard started;
    Board& board = started.board;
    Editor editor{board};
    History history;
    testing::TempFolder folder;

    explicit Program(std::size_t bound = History::default_memory_bound)
        : history(started.board, bound) {
        history.reset();
    }

    // One stroke through the given pixels, with the given tool.
    void stroke(const std::vector<std::pair<int, int>>& points, const char* tool) {
        editor.tool = tool;
        const History::Step step(history, StepKind::edit);
        editor.mouse_down(points[0].first, points[0].second, LeftButton::held);
        for (const auto& [x, y] : points)
            editor.mouse_move(x, y, LeftButton::held);
    }
    void hover(int x, int y) {
        editor.mouse_move(x, y, LeftButton::up);
        history.pointer_moved();
    }
    void next() {
        const History::Step step(history, StepKind::painted);
        history.next_generation();
    }
    // An auto-run of `ticks` generations, the pointer moving over the board between them.
    void auto_run(int ticks) {
        const History::Step step(history, StepKind::painted);
        for (int k = 0; k < ticks; ++k) {
            history.next_generation();
            if (k % 3 == 1) {
                editor.mouse_move(8 + 7 * (k % 20), 50, LeftButton::up);
                history.pointer_moved();
            }
        }
    }
    void calculate(std::int32_t n) {
        const History::Step step(history, StepKind::unpainted);
        history.calculate(n, {});
    }
    void clear() {
        const History::Step step(history, StepKind::edit);
        board.world().clear_cells();
        board.redraw_board();
        board.generation = 0;
    }
    void cell_size(std::int32_t size) {
        const History::Step step(history, StepKind::edit);
        apply_cell_size(board, size);
    }
    void open(const std::string& text, const std::string& name = "pattern.cls") {
        const History::Step step(history, StepKind::edit);
        open_pattern(folder.write(name, text), board.world());
        after_load(board);
    }
    void set_rule(const std::string& text) {
        const History::Step step(history, StepKind::setting);
        board.world().set_rule(parse_rule(text).rule);
    }
    void set_edges(Edges edges) {
        const History::Step step(history, StepKind::setting);
        board.world().set_edges(edges);
    }
    // Erases the later of the two records at square (10, 10), leaving the earlier one listed
    // without a field entry.
    void make_orphan() {
        editor.tool = tool_erase;
        const int s = board.world().cell_size();
        const History::Step step(history, StepKind::edit);
        editor.mouse_down(10 * s + s / 2, 10 * s + s / 2, LeftButton::held);
    }
};

// A glider and a blinker at cell size 7, in pixels of the board.
const std::vector<std::pair<int, int>> glider = {{15, 8}, {22, 15}, {8, 22}, {15, 22}, {22, 22}};
const std::vector<std::pair<int, int>> blinker = {{300, 300}, {307, 300}, {314, 300}};

enum class Op {
    draw,
    erase,
    hover,
    next,
    auto_run,
    calculate,
    clear,
    size,
    open,
    undo,
    redo,
    step_back,
    to_start,
    rule,       // arg: an index into known_rules
    edges,      // arg: 0 dead, 1 wrapped
    open_rule,  // an RLE file naming the rule B3678/S34678
};

struct Action {
    Op op;
    int arg = 0;
    std::string record = {};  // the state after it gets this name
    std::string expect = {};  // the state after it must equal the one of this name
};

struct Sequence {
    const char* name;
    std::vector<Action> actions;
};

// A file with two records at one position (the later one in the field) and a glider.
const std::string duplicates_file =
    "7\n10 10\n11 10\n10 10\n12 10\n30 30\n31 31\n29 32\n30 32\n31 32\n";

void act(Program& program, const Action& action) {
    switch (action.op) {
        case Op::draw: program.stroke(action.arg == 0 ? glider : blinker, tool_draw); break;
        case Op::erase: program.stroke({{15, 8}, {22, 15}}, tool_erase); break;
        case Op::hover: program.hover(action.arg, 22); break;
        case Op::next: program.next(); break;
        case Op::auto_run: program.auto_run(action.arg); break;
        case Op::calculate: program.calculate(action.arg); break;
        case Op::clear: program.clear(); break;
        case Op::size: program.cell_size(action.arg); break;
        case Op::open: program.open(duplicates_file); break;
        case Op::undo: program.history.undo(); break;
        case Op::redo: program.history.redo(); break;
        case Op::step_back: program.history.step_back(); break;
        case Op::to_start: program.history.to_start(); break;
        case Op::rule:
            program.set_rule(known_rules[static_cast<std::size_t>(action.arg)].text);
            break;
        case Op::edges: program.set_edges(action.arg == 0 ? Edges::dead : Edges::wrap); break;
        case Op::open_rule:
            program.open("x = 3, y = 2, rule = B3678/S34678\n3o$bo!\n", "day.rle");
            break;
    }
}

TEST(History, SequencesOfCommandsComeBackExactly) {
    const Sequence sequences[] = {
        {"draw, next, undo, redo",
         {{Op::draw, 0, "drawn"},
          {Op::next, 0, "g1"},
          {Op::undo, 0, "", "drawn"},
          {Op::redo, 0, "", "g1"},
          {Op::undo, 0, "", "drawn"},
          {Op::undo, 0, "", "start"},
          {Op::undo, 0, "", "start"},
          {Op::redo, 0, "", "drawn"},
          {Op::redo, 0, "", "g1"},
          {Op::redo, 0, "", "g1"}}},
        {"a new change drops the redo part",
         {{Op::draw, 0, "glider"},
          {Op::next, 0, "g1"},
          {Op::undo, 0, "", "glider"},
          {Op::draw, 1, "both"},
          {Op::redo, 0, "", "both"},
          {Op::undo, 0, "", "glider"},
          {Op::undo, 0, "", "start"}}},
        {"erase, clear, cell size and open are one step each",
         {{Op::draw, 0, "glider"},
          {Op::draw, 1, "drawn"},
          {Op::erase, 0, "erased"},
          {Op::clear, 0, "cleared"},
          {Op::size, 3, "size 3"},
          {Op::open, 0, "opened"},
          {Op::next, 0, "opened g1"},
          {Op::undo, 0, "", "opened"},
          {Op::undo, 0, "", "size 3"},
          {Op::undo, 0, "", "cleared"},
          {Op::undo, 0, "", "erased"},
          {Op::undo, 0, "", "drawn"},
          {Op::redo, 0, "", "erased"},
          {Op::redo, 0, "", "cleared"},
          {Op::redo, 0, "", "size 3"},
          {Op::redo, 0, "", "opened"},
          {Op::redo, 0, "", "opened g1"}}},
        {"step back through next generations and to the start",
         {{Op::draw, 0, "drawn"},
          {Op::hover, 15, "hovered"},
          {Op::next, 0, "g1"},
          {Op::next, 0, "g2"},
          {Op::hover, 22, ""},
          {Op::next, 0, "g3"},
          {Op::step_back, 0, "", ""},
          {Op::step_back, 0, "", "g1"},
          {Op::step_back, 0, "", "hovered"},
          {Op::step_back, 0, "", "hovered"},
          {Op::redo, 0, "", "g1"},
          {Op::to_start, 0, "", "drawn"},
          {Op::redo, 0, "", "g1"},
          {Op::redo, 0, "", "g2"},
          {Op::redo, 0, "", "g3"}}},
        {"auto-run and calculation are one step each, and a step back goes inside them",
         {{Op::open, 0, "opened"},
          {Op::auto_run, 1, "auto 1"},
          {Op::next, 0, "g2"},
          {Op::auto_run, 29, "auto 31"},
          {Op::calculate, 40, "calc 71"},
          {Op::undo, 0, "", "auto 31"},
          {Op::undo, 0, "", "g2"},
          {Op::redo, 0, "", "auto 31"},
          {Op::redo, 0, "", "calc 71"},
          {Op::to_start, 0, "", "opened"},
          {Op::redo, 0, "", "auto 1"}}},
        {"a change after a step back ends the run there",
         {{Op::draw, 0, "drawn"},
          {Op::auto_run, 20, "auto 20"},
          {Op::step_back, 0, "", ""},
          {Op::step_back, 0, "at 18"},
          {Op::draw, 1, "edited at 18"},
          {Op::undo, 0, "", "at 18"},
          {Op::undo, 0, "", "drawn"},
          {Op::redo, 0, "", "at 18"},
          {Op::redo, 0, "", "edited at 18"},
          {Op::redo, 0, "", "edited at 18"}}},
        {"rule and edge changes are steps that a step back crosses",
         {{Op::draw, 0, "drawn"},
          {Op::draw, 1, "both"},
          {Op::next, 0, "g1"},
          {Op::rule, 3, "seeds"},
          {Op::next, 0, "seeds g2"},
          {Op::edges, 1, "wrapped"},
          {Op::next, 0, "wrapped g3"},
          {Op::calculate, 40, "wrapped g43"},
          {Op::step_back, 0, "", ""},
          {Op::to_start, 0, "", "both"},
          {Op::redo, 0, "", "g1"},
          {Op::redo, 0, "", "seeds"},
          {Op::redo, 0, "", "seeds g2"},
          {Op::redo, 0, "", "wrapped"},
          {Op::redo, 0, "", "wrapped g3"},
          {Op::redo, 0, "", "wrapped g43"},
          {Op::undo, 0, "", "wrapped g3"},
          {Op::step_back, 0, "", "wrapped"},
          {Op::step_back, 0, "", "seeds"},
          {Op::step_back, 0, "", "both"},
          {Op::redo, 0, "", "g1"},
          {Op::undo, 0, "", "both"},
          {Op::undo, 0, "", "drawn"}}},
        {"an open brings its rule, and an undo the rule before it",
         {{Op::rule, 1, "highlife"},
          {Op::edges, 1, "wrapped"},
          {Op::open_rule, 0, "opened"},
          {Op::next, 0, "opened g1"},
          {Op::undo, 0, "", "opened"},
          {Op::undo, 0, "", "wrapped"},
          {Op::undo, 0, "", "highlife"},
          {Op::undo, 0, "", "start"},
          {Op::redo, 0, "", "highlife"},
          {Op::redo, 0, "", "wrapped"},
          {Op::redo, 0, "", "opened"},
          {Op::redo, 0, "", "opened g1"}}},
    };
    for (const Sequence& sequence : sequences) {
        Program program;
        std::map<std::string, Observed> recorded{{"start", observe(program.board)}};
        for (std::size_t i = 0; i < sequence.actions.size(); ++i) {
            const Action& action = sequence.actions[i];
            act(program, action);
            const Observed now = observe(program.board);
            if (!action.expect.empty()) {
                EXPECT_EQ(difference(now, recorded.at(action.expect)), "")
                    << sequence.name << ", action " << i << ": expected " << action.expect;
            }
            if (!action.record.empty())
                recorded.insert_or_assign(action.record, now);
        }
    }
}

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
    EXPECT_EQ(phases[1].age_text, std::string(age_prefix) + "0");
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

// An abandoned calculation leaves the history as it was: what could be redone stays.
TEST(History, AnAbandonedCalculationLeavesNoTrace) {
    Program program;
    program.stroke(glider, tool_draw);
    program.calculate(100);
    program.history.undo();
    const std::size_t used = program.history.memory_used();
    int reports = 0;
    {
        const History::Step step(program.history, StepKind::unpainted);
        EXPECT_FALSE(program.history.calculate(400, [&](int) { return ++reports < 300; }));
    }
    EXPECT_EQ(reports, 300);
    EXPECT_EQ(program.history.memory_used(), used);
    ASSERT_TRUE(program.history.can_redo());
    program.history.redo();
    EXPECT_EQ(program.board.generation, 100);
}

TEST(History, CommandsThatChangeNothingLeaveNoStep) {
    Program program;
    program.stroke(glider, tool_draw);
    program.next();
    program.history.undo();
    // Drawing on a live square changes nothing, so what could be redone stays.
    program.stroke({{15, 8}}, tool_draw);
    ASSERT_TRUE(program.history.can_redo());
    program.history.redo();
    EXPECT_EQ(program.board.generation, 1) << "the redo part survived the empty stroke";
    // The second clear finds nothing to change: one undo brings the cells back.
    program.clear();
    program.clear();
    program.history.undo();
    EXPECT_EQ(program.board.world().cells().size(), 5u) << "the clear undone";
    EXPECT_EQ(program.board.generation, 1);
}

TEST(History, AvailabilityFollowsThePresent) {
    struct Case {
        const char* name;
        std::vector<Op> ops;
        bool undo, redo, step_back, to_start;
    };
    const Case cases[] = {
        {"start", {}, false, false, false, false},
        {"drawn", {Op::draw}, true, false, false, false},
        {"drawn, next", {Op::draw, Op::next}, true, false, true, true},
        {"drawn, next, undo", {Op::draw, Op::next, Op::undo}, true, true, false, false},
        {"next on empty board", {Op::next}, true, false, true, true},
        {"next, clear", {Op::draw, Op::next, Op::clear}, true, false, false, false},
        {"next, step back", {Op::draw, Op::next, Op::step_back}, true, true, false, false},
    };
    for (const Case& c : cases) {
        Program program;
        for (Op op : c.ops)
            act(program, {op});
        EXPECT_EQ(program.history.can_undo(), c.undo) << c.name;
        EXPECT_EQ(program.history.can_redo(), c.redo) << c.name;
        EXPECT_EQ(program.history.can_step_back(), c.step_back) << c.name;
        EXPECT_EQ(program.history.can_go_to_start(), c.to_start) << c.name;
    }
}

// Colours are not history: an undo after a colour change brings the cells back in the new
// colours, and the undone picture is the one the board would show in them.
TEST(History, UndoAfterAColourChangeShowsTheNewColours) {
    Program program;
    program.stroke(glider, tool_draw);
    program.next();
    program.board.back_color = 0x112233;
    program.board.cell_color = 0x445566;
    program.board.redraw_board();
    program.board.sync_colors();
    program.history.colors_changed();
    const Observed recoloured = observe(program.board);
    program.history.undo();
    program.history.undo();
    program.history.redo();
    testing::expect_board_pixels(program.board, "the glider in the new colours");
    program.history.redo();
    EXPECT_EQ(difference(observe(program.board), recoloured), "");
}

TEST(History, TheOldestStepsGoFirstWhenMemoryRunsOut) {
    // Room for about six states of this board: the picture costs about 130 kB each.
    Program program(6 * 140'000);
    for (int k = 0; k < 20; ++k)
        program.stroke({{8 + 7 * k, 8}}, tool_draw);
    EXPECT_LE(program.history.memory_used(), program.history.memory_bound());
    const std::size_t depth = program.history.undo_depth();
    EXPECT_GE(depth, 3u);
    EXPECT_LT(depth, 10u);
    for (std::size_t k = 0; k < depth; ++k)
        program.history.undo();
    EXPECT_FALSE(program.history.can_undo());
    EXPECT_EQ(program.board.world().cells().size(), 20u - depth)
        << "the newest steps were undone, the oldest are gone";
    for (std::size_t k = 0; k < depth; ++k)
        program.history.redo();
    EXPECT_EQ(program.board.world().cells().size(), 20u);
}

// The generation number counts every generation of a run that jumps over a cycle.
TEST(History, GenerationNumberCountsJumpedGenerations) {
    Program program;
    program.open("7\n4 10\n5 10\n6 10\n");
    program.calculate(2147483647);
    program.calculate(2147483647);
    program.calculate(5);
    EXPECT_EQ(program.board.generation, std::int64_t{2} * 2147483647 + 5);
    EXPECT_EQ(program.board.generation_text(), "4294967299");
    program.history.undo();
    EXPECT_EQ(program.board.generation, std::int64_t{2} * 2147483647);
}

}  // namespace
}  // namespace life
