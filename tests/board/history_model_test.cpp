// SPDX-License-Identifier: GPL-3.0-or-later
// The history against a model of what it promises: a timeline of every state a command passed
// through, the ends of undo steps marked, and the present on it. Random sequences of commands and
// history moves (seeded, so a failure repeats) are checked state by state, at the normal memory
// bound and at one small enough that checkpoints are thinned and the oldest steps dropped; and
// the cases that once went wrong are checked by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/cell_size.h"
#include "board/editing.h"
#include "board/history.h"
#include "model/rule.h"
#include "model/world_snapshot.h"
#include "tests/board/board_support.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using testing::CellRecord;
using testing::field_indexes;
using testing::records_of;

// What the history brings back, as plain values; the picture as a digest. The age box and the
// last pointer position are left out: they follow the pointer between commands.
struct Seen {
    std::vector<CellRecord> records;
    std::vector<int> field;  // per position: the index of the listed record it refers to, or -1
    std::int32_t cell_size = 0;
    std::string rule;
    Edges edges = Edges::dead;
    std::int64_t generation = 0;
    std::string count_text;
    std::uint64_t picture = 0;
    bool operator==(const Seen&) const = default;
    // The part a calculation's inner generations are known by.
    bool same_world(const Seen& other) const {
        return records == other.records && generation == other.generation &&
               cell_size == other.cell_size && rule == other.rule && edges == other.edges;
    }
};

Seen see(Board& board) {
    const World& world = board.world();
    Seen seen{records_of(world), field_indexes(world), world.cell_size(), rule_text(world.rule()),
              world.edges(),     board.generation,     board.count_text,  14695981039346656037u};
    for (const Color pixel : board.image1.canvas().pixels())
        seen.picture = (seen.picture ^ pixel) * 1099511628211u;
    return seen;
}

// Whether a command changed the board; the readouts alone are no change.
bool changed(const Seen& after, const Seen& before) {
    Seen same_readouts = after;
    same_readouts.count_text = before.count_text;
    return !(same_readouts == before);
}

std::string describe(const Seen& got, const Seen& want) {
    if (got.records != want.records)
        return "cells (" + std::to_string(got.records.size()) + " records, expected " +
               std::to_string(want.records.size()) + ")";
    if (got.generation != want.generation)
        return "generation " + std::to_string(got.generation) + ", expected " +
               std::to_string(want.generation);
    if (got.cell_size != want.cell_size || got.rule != want.rule || got.edges != want.edges)
        return "cell size, rule or edges";
    if (got.field != want.field)
        return "field";
    if (got.count_text != want.count_text)
        return "count box '" + got.count_text + "', expected '" + want.count_text + "'";
    if (got.picture != want.picture)
        return "picture";
    return "";
}

// The board, the editor and the history, driven as the main window drives them.
struct Program {
    testing::StartedBoard started;
    Board& board = started.board;
    Editor editor{board};
    History history;

    explicit Program(std::size_t bound) : history(started.board, bound) { history.reset(); }

    // A stroke through the middles of the given squares (inside an open step, or as its own).
    void stroke(const std::vector<std::pair<int, int>>& squares, const char* tool) {
        const int s = board.world().cell_size();
        editor.tool = tool;
        const History::Step step(history, StepKind::edit);
        editor.mouse_down(squares[0].first * s + s / 2, squares[0].second * s + s / 2,
                          LeftButton::held);
        for (const auto& [x, y] : squares)
            editor.mouse_move(x * s + s / 2, y * s + s / 2, LeftButton::held);
    }
};

// One point of the model's timeline: a state a command passed through.
struct Point {
    Point(Seen seen, bool whole, bool end, bool after_edit)
        : seen(std::move(seen)), whole(whole), end(end), after_edit(after_edit) {}
    explicit Point(Seen seen) : seen(std::move(seen)) {}
    Seen seen;
    bool whole = true;       // all of `seen` is known (a calculation's inner ones: the world)
    bool end = true;         // the end of an undo step
    bool after_edit = true;  // reached by an edit, not by generations or a setting
    std::optional<std::string> opened_count;  // the count box as its command began (first point)
};

// The timeline and the present on it, as the history's contract describes them.
class Model {
public:
    explicit Model(const Seen& start) : line_{Point(start)} {}

    std::int64_t generation() const { return line_[at_].seen.generation; }
    // A command left `points` (empty: it changed nothing, and nothing is dropped).
    void command(std::vector<Point> points, const std::string& opened_count) {
        if (points.empty())
            return;
        points.front().opened_count = opened_count;
        line_[at_].end = true;  // a change made inside a step ends that step at the present
        line_.erase(line_.begin() + static_cast<std::ptrdiff_t>(at_ + 1), line_.end());
        points.back().end = true;
        for (Point& point : points)
            line_.push_back(std::move(point));
        at_ = line_.size() - 1;
    }
    std::optional<std::size_t> undo() const {
        std::size_t e = at_;
        while (!line_[e].end)
            ++e;
        for (std::size_t k = e; k-- > 0;) {
            if (line_[k].end)
                return k;
        }
        return std::nullopt;
    }
    std::optional<std::size_t> redo() const {
        for (std::size_t k = at_ + 1; k < line_.size(); ++k) {
            if (line_[k].end)
                return k;
        }
        return std::nullopt;
    }
    std::optional<std::size_t> step_back() const {
        const std::int64_t target = generation() - 1;
        for (std::size_t k = at_; !line_[k].after_edit;) {
            if (line_[--k].seen.generation == target)
                return k;
        }
        return std::nullopt;
    }
    std::optional<std::size_t> to_start() const {
        std::size_t k = at_;
        while (!line_[k].after_edit)
            --k;
        return k == at_ ? std::nullopt : std::optional<std::size_t>(k);
    }
    Point& point(std::size_t k) { return line_[k]; }
    // The state an undo to point k shows: the readouts as the next command began.
    // A step back to point k, the state right before the next command's generation, shows them
    // too.
    Seen undone_to(std::size_t k) const {
        Seen seen = line_[k].seen;
        if (k + 1 < line_.size() && line_[k + 1].opened_count)
            seen.count_text = *line_[k + 1].opened_count;
        return seen;
    }
    void go(std::size_t k) { at_ = k; }

private:
    std::vector<Point> line_;
    std::size_t at_ = 0;
};

const char* const rules[] = {"B3/S23", "B36/S23", "B3678/S34678"};
const std::int32_t sizes[] = {7, 5, 9};

// Plays `count` random commands and history moves from `seed`, checking each against the model.
// With `exact`, every move the model allows must be available; otherwise (a small bound) a move
// may be unavailable, and then must change nothing.
void play(unsigned seed, int count, std::size_t bound, bool exact) {
    Program program(bound);
    Board& board = program.board;
    World& world = board.world();
    History& history = program.history;
    Model model(see(board));
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto squares = [&] {
        const int x0 = 5 + pick(world.cols() - 12);
        const int y0 = 5 + pick(world.rows() - 12);
        std::vector<std::pair<int, int>> list;
        for (int k = 0, n = 2 + pick(6); k < n; ++k)
            list.push_back({x0 + pick(5), y0 + pick(5)});
        return list;
    };
    // Points for `n` painted generations, each state as the program had it.
    const auto painted = [&](int n, std::vector<Point>& points) {
        for (int k = 0; k < n; ++k) {
            history.next_generation();
            points.push_back({see(board), true, false, false});
        }
    };
    const auto edit_point = [&](std::vector<Point>& points, const Seen& before) {
        const Seen after = see(board);
        if (changed(after, before))
            points.push_back({after, true, false, true});
    };

    for (int i = 0; i < count; ++i) {
        const std::string where = "seed " + std::to_string(seed) + ", action " + std::to_string(i);
        const Seen before = see(board);
        std::vector<Point> points;
        std::optional<std::size_t> move;
        bool available = false;
        const int op = pick(20);
        if (op < 3) {
            program.stroke(squares(), op == 0 ? tool_erase : tool_draw);
            edit_point(points, before);
        } else if (op == 3) {
            const History::Step step(history, StepKind::painted);
            painted(1, points);
        } else if (op == 4) {
            // An auto-run, sometimes with a stroke drawn while it goes on.
            const History::Step step(history, StepKind::painted);
            painted(1 + pick(45), points);
            if (pick(3) == 0) {
                // Even one that changes nothing ends the run of generations a step back crosses.
                program.stroke(squares(), tool_draw);
                points.push_back({see(board), true, false, true});
                painted(pick(40), points);
            }
        } else if (op == 5) {
            // A calculation: its inner generations are known by their world, computed apart.
            const std::int32_t n = 1 + pick(80);
            World twin;
            WorldSnapshot(world).rebuild(twin, world);
            twin.set_rule(world.rule());
            twin.set_edges(world.edges());
            {
                const History::Step step(history, StepKind::unpainted);
                history.calculate(n, {});
            }
            for (std::int32_t k = 1; k < n; ++k) {
                next_generation(twin, Paint::off);
                Seen inner = before;
                inner.records = records_of(twin);
                inner.generation = before.generation + k;
                points.push_back({inner, false, false, false});
            }
            points.push_back({see(board), true, false, false});
        } else if (op == 6 || op == 7) {
            const History::Step step(history, StepKind::setting);
            if (op == 6)
                world.set_rule(parse_rule(rules[pick(3)]).rule);
            else
                world.set_edges(pick(2) == 0 ? Edges::dead : Edges::wrap);
            const Seen after = see(board);
            if (changed(after, before))
                points.push_back({after, true, false, false});
        } else if (op == 8) {
            {
                const History::Step step(history, StepKind::edit);
                world.clear_cells();
                board.redraw_board();
                board.generation = 0;
            }
            edit_point(points, before);
        } else if (op == 9) {
            {
                const History::Step step(history, StepKind::edit);
                apply_cell_size(board, sizes[pick(3)]);
            }
            edit_point(points, before);
        } else {
            const int kind = op % 4;
            move = kind == 0   ? model.undo()
                   : kind == 1 ? model.redo()
                   : kind == 2 ? model.step_back()
                               : model.to_start();
            bool (History::*can[])() const = {&History::can_undo, &History::can_redo,
                                              &History::can_step_back, &History::can_go_to_start};
            void (History::*act[])() = {&History::undo, &History::redo, &History::step_back,
                                        &History::to_start};
            available = (history.*can[kind])();
            ASSERT_TRUE(!available || move) << where << ": move " << kind << " offered";
            if (exact) {
                ASSERT_EQ(available, move.has_value()) << where << ": move " << kind;
            }
            (history.*act[kind])();
            if (!available) {
                ASSERT_EQ(describe(see(board), before), "") << where << ": refused move " << kind;
                continue;
            }
            Point& to = model.point(*move);
            const Seen now = see(board);
            if (kind == 0) {
                ASSERT_EQ(describe(now, model.undone_to(*move)), "") << where << ": undo";
            } else if (kind == 2 && to.whole) {
                ASSERT_EQ(describe(now, model.undone_to(*move)), "") << where << ": step back";
            } else if (to.whole) {
                ASSERT_EQ(describe(now, to.seen), "") << where << ": move " << kind;
            } else {
                ASSERT_TRUE(now.same_world(to.seen))
                    << where << ": move " << kind << ", " << describe(now, to.seen);
                to = {now, true, to.end, to.after_edit};
            }
            model.go(*move);
            continue;
        }
        model.command(std::move(points), before.count_text);
    }
}

TEST(HistoryModel, RandomCommandsAndMovesKeepThePromises) {
    for (unsigned seed = 1; seed <= 4; ++seed)
        play(seed, 150, History::default_memory_bound, true);
}

TEST(HistoryModel, RandomCommandsAndMovesKeepThePromisesInLittleMemory) {
    // About a dozen states with their pictures: checkpoints are thinned and old steps dropped.
    for (unsigned seed = 11; seed <= 13; ++seed)
        play(seed, 150, 2'000'000, false);
}

// The cases that went wrong once: a change or a no-change after a move that left the present on
// a kept checkpoint inside an undo step.
TEST(HistoryModel, AChangeAtACheckpointEndsTheStepThere) {
    const std::vector<std::pair<int, int>> glider = {{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
    struct Case {
        const char* name;
        int run;      // generations of the auto-run (from 0)
        int back;     // step backs after it
        bool stroke;  // a stroke inside the run, after its 5th generation
    };
    const Case cases[] = {
        {"step back onto the checkpoint at 32", 40, 8, false},
        {"step back to 31, between checkpoints", 39, 8, false},
        {"to the start after a stroke inside the run", 20, -1, true},
    };
    for (const Case& c : cases) {
        Program program(History::default_memory_bound);
        program.stroke(glider, tool_draw);
        {
            const History::Step step(program.history, StepKind::painted);
            for (int k = 0; k < c.run; ++k) {
                program.history.next_generation();
                if (c.stroke && k == 4)
                    program.stroke({{40, 40}}, tool_draw);
            }
        }
        if (c.back < 0)
            program.history.to_start();
        for (int k = 0; k < c.back; ++k)
            program.history.step_back();
        const Seen landed = see(program.board);
        program.stroke({{60, 60}}, tool_draw);
        program.history.undo();
        EXPECT_EQ(describe(see(program.board), landed), "") << c.name;
        program.history.redo();
        program.history.undo();
        program.history.undo();
        EXPECT_EQ(see(program.board).generation, 0) << c.name << ": the step before the run";
    }
}

TEST(HistoryModel, ANoChangeAtACalculationCheckpointKeepsTheRedo) {
    Program program(History::default_memory_bound);
    {
        const History::Step step(program.history, StepKind::unpainted);
        program.history.calculate(69, {});
    }
    program.history.step_back();
    const Seen at_68 = see(program.board);
    {
        const History::Step step(program.history, StepKind::setting);
        program.board.world().set_edges(Edges::dead);
    }
    EXPECT_EQ(describe(see(program.board), at_68), "");
    ASSERT_TRUE(program.history.can_redo());
    program.history.redo();
    EXPECT_EQ(program.board.generation, 69);
}

}  // namespace
}  // namespace life
