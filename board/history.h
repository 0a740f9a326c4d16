// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/picture.h"
#include "board/population_record.h"
#include "model/world_snapshot.h"

namespace life {

// What a command does to the board, as the history records it.
enum class StepKind {
    edit,      // anything that is not a generation: a stroke, a clear, a cell size, a load
    setting,   // a new rule or new edges: an undo step, but the run of generations goes on
    painted,   // painted generations, one at a time (a next generation, an auto-run)
    unpainted  // one unpainted run of many generations (a calculation)
};

// The history of the board: undo and redo of whole commands, and a step back by one generation.
//
// Every command that changes the world, the picture, the cell size or the generation number
// runs between open(kind) and close() (or inside a Step, or through edit()); opens nest, and one
// outermost pair is one undo step. A step that changes nothing leaves no trace; one that changes
// something drops what could be redone. Painted generations go through next_generation(),
// calculations through calculate(), pointer moves that draw nothing are reported through
// pointer_moved(), a colour change through colors_changed().
//
// Undo goes back to the state before the command holding the present state, with the readouts
// as the command began; redo forward to the end of the next command. step_back() goes one
// generation back while only generations and changes of the rule or edges lie between, each
// computed again under the rule and edges it was first computed with; to_start() goes back to
// the start of that run of generations, as a step back there shows it. What comes back: the
// live-cell list exactly (order, ages, duplicates, orphans), the field, the cell size, the rule,
// the edges, the picture (recoloured after a colour change; see Picture), the generation number,
// both readouts and the last pointer position. The four moves do nothing while a step is open,
// and are all or nothing: when memory runs out part way the board and the history stay as they
// were.
//
// Runs keep checkpoints (every painted_checkpoint_every painted generations, and in a
// calculation after unpainted_checkpoint_every), so a step back computes about that many
// generations again. The history keeps at most `memory_bound` bytes: it thins the checkpoints
// first (every other one, oldest first) and then drops the oldest states; a state costs 12 bytes
// a listed record, a quarter byte a surface pixel (none for a calculation's checkpoint) and 12
// bytes a generation on the way to it (the population counts).
//
// The code: history.cpp (the steps), history_memory.cpp (the bound), history_moves.cpp (undo,
// redo, to the start, the population record), history_replay.cpp (the step back's replay) and
// history_rollback.h (the rollback of a failed move).
class History {
public:
    static constexpr std::size_t default_memory_bound = std::size_t{256} << 20;  // 256 MiB
    // A painted run keeps a checkpoint every this many generations, so that a step back within
    // it computes fewer generations than that again (with the painting of each square put off
    // to the end, see history_replay.cpp).
    static constexpr std::int64_t painted_checkpoint_every = 32;
    // A calculation keeps a checkpoint after the first step or jump that is at least this many
    // generations past the last one (its end excepted, which the step's close keeps).
    static constexpr std::int64_t unpainted_checkpoint_every = 32;

    explicit History(Board& board, std::size_t memory_bound = default_memory_bound);

    // Forgets everything: the present state becomes the only one. For start-up, after the board
    // has been painted.
    void reset();

    void open(StepKind kind);
    void close();
    bool is_open() const { return depth_ > 0; }

    // An open()/close() pair for a scope; closes on the way out of an exception too. A close
    // that fails (memory running out while the present state is copied) records nothing: the
    // command's changes then stay on the board without an undo step of their own.
    class Step {
    public:
        Step(History& history, StepKind kind) : history_(history) { history_.open(kind); }
        ~Step() {
            try {
                history_.close();
            } catch (...) {}
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        History& history_;
    };

    // Runs `command` as one undo step of `kind`, all or nothing: when it fails (memory running
    // out in it or while it is recorded, or any other exception), the board and the history are
    // put back as they were (the world and the picture are copied first) and the exception goes
    // on. What could be redone may be gone by then. Inside a step that is open already (a stroke
    // still held) it is simply part of that step, as with Step.
    void edit(const std::function<void()>& command, StepKind kind = StepKind::edit);

    // One painted generation of the board (Board::next_generation with painting on), recorded.
    // REQUIRES: a step is open.
    void next_generation();
    // A calculation of n generations (calculate_generations with `progress`), recorded.
    // REQUIRES: a step is open. Returns what calculate_generations returned.
    bool calculate(std::int32_t n, const std::function<bool(int)>& progress);
    // A pointer move that did not draw or erase: notes the readouts a painted run reads.
    void pointer_moved();
    // The colours changed and the board was repainted with them.
    void colors_changed();

    bool can_undo() const;
    bool can_redo() const;
    bool can_step_back() const;
    bool can_go_to_start() const;
    void undo();
    void redo();
    void step_back();
    void to_start();

    // The bytes the kept states hold now, and the bound.
    std::size_t memory_used() const { return used_; }
    std::size_t memory_bound() const { return bound_; }
    // The number of undo steps that can be undone from the present state, one after another.
    std::size_t undo_depth() const;
    // The population record of the present run of generations: every generation a step back
    // reaches, and the present one (and, inside an open step, those computed so far). Valid until
    // the history changes; linear in the kept states of the run.
    const PopulationRecord& population();

private:
    struct Readouts {
        std::string count;
        std::string age;
        std::int32_t last_x = 0;
        std::int32_t last_y = 0;
    };
    struct Note {
        std::int64_t generation;
        Readouts readouts;
    };
    // One kept state and how the history reached it from the state kept before it.
    struct Mark {
        // With the board's picture, or (a calculation's checkpoint) without.
        Mark(Board& board, bool with_picture);
        std::size_t bytes() const;
        bool same_board(const Mark& other) const;

        WorldSnapshot cells;
        std::int32_t cell_size;
        std::optional<BoardSize> board_size;  // none: the board follows the window
        Rule rule;
        Edges edges;
        int image_width;
        int image_height;
        std::optional<Picture> picture;  // none: the picture is the field redrawn
        std::int64_t generation;
        std::int32_t population;
        Readouts readouts;
        StepKind via = StepKind::edit;  // generations only (painted, unpainted) or anything
        PopulationCounts counts;        // of the generations on the way here, after the mark before
        std::vector<Note> notes;        // readouts noted on the way here, by generation
        bool step_end = false;          // the end of an undo step
        Readouts opened;                // for a step end: the readouts as that step began
    };
    // Where the present state is: at marks_[at_], or `mid` generations into the generations
    // after it.
    struct Place {
        std::size_t at;
        std::optional<std::int64_t> mid;
    };

    Readouts readouts() const;
    void set_readouts(const Readouts& readouts);
    Mark capture();
    // The board as a move found it, put back when the move fails part way (see history_rollback.h).
    class Rollback;
    // Puts the mark's state back with `readouts` and `picture`, or with the field redrawn when
    // there is none; the world it replaces goes to `rollback`.
    void restore(const Mark& mark, const Readouts& readouts, const Picture* picture,
                 Rollback& rollback);
    // Puts marks_[index]'s state back, with its own picture and `readouts`, as the present state;
    // all or nothing.
    void go_to(std::size_t index, const Readouts& readouts);
    void redraw_chosen_board();
    static const Picture* own_picture(const Mark& mark) {
        return mark.picture ? &*mark.picture : nullptr;
    }
    // The picture of marks_[index] or, for a calculation's checkpoint, of the last mark before it
    // that has one (the state its calculation began in); null when that is no longer kept.
    const Picture* picture_before(std::size_t index) const;
    // Appends the present state, reached through the segment now open, as a mark.
    void push_segment(bool step_end);
    void push_segment(bool step_end, Mark mark);
    void start_segment(StepKind via);
    void commit_start();
    void keep_within_bound();
    // Whether marks_[k] may go: a checkpoint inside a run of generations of one kind.
    bool thinnable(std::size_t k) const;
    // Drops every other thinnable mark, oldest first, in passes, until the history holds at most
    // `goal` bytes. Returns whether it got there.
    bool thin(std::size_t goal);
    // The mark from which generation `target` is replayed by a step back, if any.
    std::optional<std::size_t> step_back_from(std::int64_t target) const;
    // The mark right after the last edit before the present, when it is kept.
    std::optional<std::size_t> run_start() const;
    // The end of the undo step holding the present state.
    std::size_t present_step_end() const;
    std::optional<std::size_t> step_end_after(std::size_t index) const;
    std::optional<std::size_t> step_end_before(std::size_t index) const;
    // A calculation's checkpoints, oldest first, and the counts since the last of them, held aside
    // until it completes: an abandoned run leaves the history as it was.
    struct Held {
        std::vector<Mark> marks;
        std::size_t bytes = 0;
        PopulationCounts counts;
        std::int64_t every = unpainted_checkpoint_every;
        std::int64_t last = 0;  // the generations done at the last checkpoint
    };
    // Holds `mark`, with the counts so far, within the bound: the older history's checkpoints
    // are thinned first, then every other one of those held.
    void hold(Held& held, Mark mark);
    // Replays the generations after marks_[from] up to generation `target`.
    void replay(std::size_t from, std::int64_t target, Rollback& rollback);
    // The first mark of the present run whose generation and all after it a step back reaches.
    std::size_t record_start() const;
    // The count of marks_[index]'s own generation.
    PopulationEntry own_count(std::size_t index) const;
    // Notes a change of the population record other than an append.
    void record_changed() { ++record_revision_; }

    Board& board_;
    World& world_;
    std::size_t bound_;
    std::size_t used_ = 0;
    std::deque<Mark> marks_;
    PopulationRecord population_;  // the view population() returns
    std::uint64_t record_revision_ = 0;
    Place present_{0, std::nullopt};

    // The open step.
    int depth_ = 0;
    bool committed_ = false;     // the open step has dropped the redo part already
    std::optional<Mark> start_;  // the state it began in, when that is not a kept mark
    Readouts opened_;            // the readouts as it began
    StepKind segment_via_ = StepKind::edit;
    std::vector<Note> segment_notes_;
    std::int64_t segment_generations_ = 0;
    PopulationCounts segment_counts_;
    bool segment_has_generations() const {
        return segment_via_ == StepKind::painted || segment_via_ == StepKind::unpainted;
    }
    // Ends the segment open now before generations of `kind`, unless it is already one of them.
    void begin_generations(StepKind kind);
};

}  // namespace life
