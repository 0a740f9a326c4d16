// SPDX-License-Identifier: GPL-3.0-or-later
// The history against a model of what it promises: a timeline of every state a command passed
// through, the ends of undo steps marked, and the present on it. Random sequences of commands and
// history moves (seeded, so a failure repeats) are checked state by state, at the normal memory
// bound and at one small enough that checkpoints are thinned and the oldest steps dropped; and
// the cases that once went wrong are checked by name. A calculation's inner generations are
// known by independent answers (the world stepped apart on a twin board, its picture a redraw of
// its field, its count and age box as a calculation of that length leaves them), and the
// population record by the counts of the generations a step back reaches.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/board_size.h"
#include "board/cell_size.h"
#include "board/history.h"
#include "board/population_record.h"
#include "model/rule.h"
#include "model/world_snapshot.h"
#include "tests/board/history_support.h"

namespace life {
namespace {

using testing::CellRecord;
using testing::field_indexes;
using testing::Observed;
using testing::Program;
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

// A stroke through the middles of the given squares (inside an open step, or as its own).
void stroke(Program& program, const std::vector<std::pair<int, int>>& squares, const char* tool) {
    const int s = program.board.world().cell_size();
    std::vector<std::pair<int, int>> points;
    for (const auto& [x, y] : squares)
        points.push_back({x * s + s / 2, y * s + s / 2});
    program.stroke(points, tool);
}

// The state an Observed of the test support describes, as the model sees it.
Seen seen_of(const Observed& observed) {
    return {observed.records,    observed.field,
            observed.cell_size,  observed.rule,
            observed.edges,      observed.generation,
            observed.count_text, observed.pixels[0] | std::uint64_t{observed.pixels[1]} << 32};
}

// A board like `board`, its world, picture, colours and readouts copied, for answers computed
// apart from the history.
struct Twin {
    testing::StartedBoard started;
    explicit Twin(Board& board) {
        Board& twin = started.board;
        World& world = started.world;
        const World& like = board.world();
        WorldSnapshot(like).rebuild(world, like);
        world.set_rule(like.rule());
        world.set_edges(like.edges());
        twin.image1.set_width(board.image1.width());
        twin.image1.set_height(board.image1.height());
        twin.image1.canvas().replace_pixels(board.image1.canvas().pixels());
        twin.back_color = board.back_color;
        twin.cell_color = board.cell_color;
        twin.count_text = board.count_text;
        twin.age_text = board.age_text;
        twin.last_x = board.last_x;
        twin.last_y = board.last_y;
        twin.generation = board.generation;
    }
};

// One point of the model's timeline: a state a command passed through.
struct Point {
    Point(Seen seen, bool end, bool after_edit)
        : seen(std::move(seen)), end(end), after_edit(after_edit) {}
    explicit Point(Seen seen) : seen(std::move(seen)) {}
    Seen seen;
    std::optional<std::string> age;  // a calculation's inner one: the age box after a step back
    bool end = true;                 // the end of an undo step
    bool after_edit = true;          // reached by an edit, not by generations or a setting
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
    // The first generation a step back reaches and the counts from it to the present: the
    // population, the births (records of age 0) and the deaths of each state passed.
    std::pair<std::int64_t, std::vector<PopulationEntry>> reachable_counts() const {
        std::size_t k = at_;
        while (!line_[k].after_edit)
            --k;
        const std::int64_t first = line_[k].seen.generation;
        std::vector<PopulationEntry> counts{
            {static_cast<std::int32_t>(line_[k].seen.records.size()), 0, 0}};
        for (++k; k <= at_; ++k) {
            const std::vector<CellRecord>& records = line_[k].seen.records;
            if (line_[k].seen.generation != first + static_cast<std::int64_t>(counts.size()))
                continue;  // a new rule or edges: the same generation again
            const auto population = static_cast<std::int32_t>(records.size());
            std::int32_t births = 0;
            for (const auto& [x, y, age] : records)
                births += age == 0 ? 1 : 0;
            counts.push_back({population, births, counts.back().population + births - population});
        }
        return {first, counts};
    }

private:
    std::vector<Point> line_;
    std::size_t at_ = 0;
};

// The population record covers the generations a step back reaches and the present one (with
// `exact`; otherwise, where the oldest states were dropped, the last of them), with the counts
// of the states the model passed there.
void check_record(const PopulationRecord& record, const Model& model, bool exact,
                  const std::string& where) {
    const auto [first, want] = model.reachable_counts();
    const std::int64_t skipped = record.first_generation() - first;
    if (exact) {
        ASSERT_EQ(skipped, 0) << where << ": the record's first generation";
    }
    ASSERT_GE(skipped, 0) << where << ": the record's first generation";
    ASSERT_EQ(record.size() + static_cast<std::size_t>(skipped), want.size())
        << where << ": the record's last generation";
    for (std::size_t i = 0; i < record.size(); ++i) {
        const PopulationEntry& got = record[i];
        const PopulationEntry& counts = want[i + static_cast<std::size_t>(skipped)];
        ASSERT_EQ(got.population, counts.population) << where << ", record entry " << i;
        // The first entry of a record that starts where older states were dropped keeps the
        // births and deaths of its generation; one that starts the run has none.
        if (i > 0 || skipped == 0) {
            ASSERT_EQ(got.births, counts.births) << where << ", record entry " << i;
            ASSERT_EQ(got.deaths, counts.deaths) << where << ", record entry " << i;
        }
    }
}

const char* const rules[] = {"B3/S23", "B36/S23", "B3678/S34678"};
const std::int32_t sizes[] = {7, 5, 9};

// Plays `count` random commands and history moves from `seed`, checking each against the model.
// With `exact`, every move the model allows must be available; otherwise (a small bound) a move
// may be unavailable, and then must change nothing.
// `size`: a board of that size from the start (the part shown its top-left corner), or the
// window's board.
void play(unsigned seed, int count, std::size_t bound, bool exact,
          std::optional<BoardSize> size = std::nullopt) {
    Program program(bound);
    Board& board = program.board;
    World& world = board.world();
    History& history = program.history;
    if (size) {
        apply_board_size(board, size);
        history.reset();
    }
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
            points.push_back({see(board), false, false});
        }
    };
    const auto edit_point = [&](std::vector<Point>& points, const Seen& before) {
        const Seen after = see(board);
        if (changed(after, before))
            points.push_back({after, false, true});
    };

    for (int i = 0; i < count; ++i) {
        const std::string where = "seed " + std::to_string(seed) + ", action " + std::to_string(i);
        const Seen before = see(board);
        std::vector<Point> points;
        std::optional<std::size_t> move;
        bool available = false;
        const int op = pick(20);
        if (op < 3) {
            stroke(program, squares(), op == 0 ? tool_erase : tool_draw);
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
                stroke(program, squares(), tool_draw);
                points.push_back({see(board), false, true});
                painted(pick(40), points);
            }
        } else if (op == 5) {
            // A calculation: its generations are computed apart, on a twin board.
            const std::int32_t n = 1 + pick(80);
            Twin twin(board);
            const std::vector<Observed> states = testing::calculated_states(twin.started.board, n);
            {
                const History::Step step(history, StepKind::unpainted);
                history.calculate(n, {});
            }
            ASSERT_EQ(testing::difference(testing::fingerprint(board), states.back()), "")
                << where << ": the calculation's end";
            for (std::int32_t k = 1; k < n; ++k) {
                points.push_back({seen_of(states[k]), false, false});
                points.back().age = states[k].age_text;
            }
            points.push_back({see(board), false, false});
        } else if (op == 6 || op == 7) {
            const History::Step step(history, StepKind::setting);
            if (op == 6)
                world.set_rule(parse_rule(rules[pick(3)]).rule);
            else
                world.set_edges(pick(2) == 0 ? Edges::dead : Edges::wrap);
            const Seen after = see(board);
            if (changed(after, before))
                points.push_back({after, false, false});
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
            const Point& to = model.point(*move);
            const Seen now = see(board);
            if (kind != 1) {
                ASSERT_EQ(describe(now, model.undone_to(*move)), "") << where << ": move " << kind;
            } else {
                ASSERT_EQ(describe(now, to.seen), "") << where << ": move " << kind;
            }
            if (kind == 2 && to.age) {
                ASSERT_EQ(board.age_text, *to.age) << where << ": age box after a step back";
            }
            model.go(*move);
        }
        if (!move)
            model.command(std::move(points), before.count_text);
        check_record(history.population(), model, exact, where);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(HistoryModel, RandomCommandsAndMovesKeepThePromises) {
    for (unsigned seed = 1; seed <= 4; ++seed)
        play(seed, 150, History::default_memory_bound, true);
}

// A board wider and taller than the part shown: strokes beyond it change nothing, the steps and
// the moves reach the whole board, and a cell size keeps the cells.
TEST(HistoryModel, RandomCommandsAndMovesKeepThePromisesOnABoardOfAChosenSize) {
    for (unsigned seed = 21; seed <= 22; ++seed)
        play(seed, 150, History::default_memory_bound, true, BoardSize{150, 130});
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
        stroke(program, glider, tool_draw);
        {
            const History::Step step(program.history, StepKind::painted);
            for (int k = 0; k < c.run; ++k) {
                program.history.next_generation();
                if (c.stroke && k == 4)
                    stroke(program, {{40, 40}}, tool_draw);
            }
        }
        if (c.back < 0)
            program.history.to_start();
        for (int k = 0; k < c.back; ++k)
            program.history.step_back();
        const Seen landed = see(program.board);
        stroke(program, {{60, 60}}, tool_draw);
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
