// SPDX-License-Identifier: GPL-3.0-or-later
// The history's moves (see history.h): where undo, redo, a step back and "to the start" lead from
// the present state, whether they are available, and the restoring of a kept state, all or
// nothing through the rollback. The step back's replay of generations is in history_replay.cpp.
#include "board/history.h"

#include <cstddef>
#include <optional>

#include "board/history_rollback.h"

namespace life {

std::optional<std::size_t> History::step_end_after(std::size_t index) const {
    for (std::size_t k = index + 1; k < marks_.size(); ++k) {
        if (marks_[k].step_end)
            return k;
    }
    return std::nullopt;
}

std::optional<std::size_t> History::step_end_before(std::size_t index) const {
    for (std::size_t k = index; k-- > 0;) {
        if (marks_[k].step_end)
            return k;
    }
    return std::nullopt;
}

std::size_t History::present_step_end() const {
    // A present state at the mark's own generation is the mark's state, with later readouts.
    const bool at_mark = !present_.mid || *present_.mid == marks_[present_.at].generation;
    if (at_mark && marks_[present_.at].step_end)
        return present_.at;
    return step_end_after(present_.at).value_or(present_.at);
}

const Picture* History::picture_before(std::size_t index) const {
    for (std::size_t k = index + 1; k-- > 0;) {
        if (marks_[k].picture)
            return &*marks_[k].picture;
    }
    return nullptr;
}

std::optional<std::size_t> History::step_back_from(std::int64_t target) const {
    // A calculation's checkpoint needs the picture before it (the run's start) to compute from.
    const auto usable = [&](std::size_t k) -> std::optional<std::size_t> {
        if (marks_[k].generation < target && picture_before(k) == nullptr)
            return std::nullopt;
        return k;
    };
    std::size_t j = present_.at;
    if (present_.mid && marks_[j].generation <= target)
        return usable(j);
    while (j > 0 && marks_[j].via != StepKind::edit) {
        --j;
        if (marks_[j].generation <= target)
            return usable(j);
    }
    return std::nullopt;
}

std::optional<std::size_t> History::run_start() const {
    std::size_t j = present_.at;
    while (j > 0 && marks_[j].via != StepKind::edit)
        --j;
    if (marks_[j].via != StepKind::edit)
        return std::nullopt;
    return j;
}

bool History::can_undo() const {
    return depth_ == 0 && step_end_before(present_step_end()).has_value();
}

bool History::can_redo() const { return depth_ == 0 && step_end_after(present_.at).has_value(); }

bool History::can_step_back() const {
    return depth_ == 0 && step_back_from(board_.generation - 1).has_value();
}

bool History::can_go_to_start() const {
    if (depth_ > 0)
        return false;
    // A present state at the start's generation, reached by a step back, is the start already.
    const std::optional<std::size_t> start = run_start();
    return start &&
           (*start != present_.at || (present_.mid && *present_.mid != marks_[*start].generation));
}

std::size_t History::undo_depth() const {
    std::size_t depth = 0;
    std::optional<std::size_t> k = step_end_before(present_step_end());
    while (k) {
        ++depth;
        k = step_end_before(*k);
    }
    return depth;
}

namespace {

// The world of a kept state, built aside on the board's area. Throws std::bad_alloc, leaving the
// board's world as it is.
void build_world(World& built, const World& board_world, const WorldSnapshot& cells,
                 std::int32_t cell_size, std::optional<BoardSize> board_size) {
    built.take_geometry(board_world);
    built.set_cell_size(cell_size);
    built.choose_size(board_size);
    cells.rebuild(built, built);
}

}  // namespace

void History::restore(const Mark& mark, const Readouts& readouts, const Picture* picture,
                      Rollback& rollback) {
    // The mark's world is built aside and swapped in; the one it replaces goes to the rollback.
    World built;
    build_world(built, world_, mark.cells, mark.cell_size, mark.board_size);
    rollback.swap_in(built);
    world_.set_rule(mark.rule);
    world_.set_edges(mark.edges);
    board_.image1.set_width(mark.image_width);
    board_.image1.set_height(mark.image_height);
    if (picture != nullptr) {
        picture->restore(board_.image1.canvas(), board_.back_color, board_.cell_color);
        // The copy recolours the background and the cells only; the dying squares' ramp follows.
        for (const DyingSquare& d : world_.dying())
            board_.paint_dying(d.x, d.y, d.state);
    } else
        board_.redraw_board();
    redraw_chosen_board();
    board_.generation = mark.generation;
    set_readouts(readouts);
    // A board repainted from the field shows other squares than the age box last read.
    if (picture == nullptr)
        board_.show_age();
}

// A mark with its own picture at the board's size (every step end: what undo, redo and "to the
// start" go to) is put back in two phases: what takes memory (its world, the readouts' texts)
// is made aside, and then the steps that cannot fail swap it in and paint the picture in place.
// So the move needs no copy of the board for a rollback, only the memory of the world it puts
// back, and it still works once memory has run out and the world it leaves is given back.
void History::go_to(std::size_t index, const Readouts& readouts) {
    const Mark& mark = marks_[index];
    if (!mark.picture || mark.image_width != board_.image1.width() ||
        mark.image_height != board_.image1.height()) {
        Rollback rollback(board_);
        restore(mark, readouts, own_picture(mark), rollback);
        present_ = {index, std::nullopt};
        rollback.keep();
        record_changed();
        return;
    }
    World built;
    build_world(built, world_, mark.cells, mark.cell_size, mark.board_size);
    Readouts shown = readouts;
    world_.swap(built);
    world_.set_rule(mark.rule);
    world_.set_edges(mark.edges);
    mark.picture->restore(board_.image1.canvas(), board_.back_color, board_.cell_color);
    redraw_chosen_board();
    board_.generation = mark.generation;
    board_.count_text.swap(shown.count);
    board_.age_text.swap(shown.age);
    board_.last_x = shown.last_x;
    board_.last_y = shown.last_y;
    present_ = {index, std::nullopt};
    record_changed();
}

// A board of a chosen size shows a part of itself that may have moved since the picture was
// kept, and the part shown must stay on a board of another size: it is painted from the world.
void History::redraw_chosen_board() {
    if (!world_.chosen_size())
        return;
    board_.fit_image();
    board_.redraw_board();
}

void History::undo() {
    if (!can_undo())
        return;
    const std::size_t end = present_step_end();
    const std::size_t before = *step_end_before(end);
    go_to(before, marks_[end].opened);
}

void History::redo() {
    if (!can_redo())
        return;
    const std::size_t next = *step_end_after(present_.at);
    go_to(next, marks_[next].readouts);
}

void History::step_back() {
    if (!can_step_back())
        return;
    const std::int64_t target = board_.generation - 1;
    Rollback rollback(board_);
    replay(*step_back_from(target), target, rollback);
    rollback.keep();
    record_changed();
}

void History::to_start() {
    if (!can_go_to_start())
        return;
    // The start as a step back to its generation shows it: with the readouts as the run began.
    const std::size_t start = *run_start();
    Rollback rollback(board_);
    replay(start, marks_[start].generation, rollback);
    rollback.keep();
    record_changed();
}

std::size_t History::record_start() const {
    std::size_t start = present_.at;
    while (start > 0 && marks_[start].via != StepKind::edit)
        --start;
    // A calculation's checkpoint with no picture before it is reached only at its own generation.
    while (start < present_.at && picture_before(start) == nullptr)
        ++start;
    return start;
}

PopulationEntry History::own_count(std::size_t index) const {
    const Mark& mark = marks_[index];
    if (mark.via == StepKind::edit || mark.counts.entries.empty() || mark.counts.cut)
        return {mark.population, 0, 0};
    return mark.counts.entries.back();
}

const PopulationRecord& History::population() {
    if (marks_.empty()) {
        population_.start(board_.generation,
                          {static_cast<std::int32_t>(world_.cells().size()), 0, 0},
                          record_revision_);
        return population_;
    }
    const std::size_t start = record_start();
    population_.start(marks_[start].generation, own_count(start), record_revision_);
    bool going = true;
    for (std::size_t k = start + 1; k <= present_.at && going; ++k) {
        const auto span = static_cast<std::size_t>(marks_[k].generation - marks_[k - 1].generation);
        going = population_.add(marks_[k].counts, span);
    }
    if (going && present_.mid) {
        const std::size_t at = present_.at;
        going = population_.add(marks_[at + 1].counts,
                                static_cast<std::size_t>(*present_.mid - marks_[at].generation));
    }
    if (going && depth_ > 0)
        population_.add(segment_counts_, segment_counts_.entries.size());
    return population_;
}

}  // namespace life
