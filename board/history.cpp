// SPDX-License-Identifier: GPL-3.0-or-later
// The history's steps (see history.h for its contract): opening and closing them, the marks they
// leave, and the generations and calculations recorded inside them. The memory bound is kept in
// history_memory.cpp, the moves (undo, redo, to the start) in history_moves.cpp and the step back's
// replay of generations in history_replay.cpp.
#include "board/history.h"

#include <algorithm>
#include <utility>

#include "board/generations.h"
#include "board/history_rollback.h"

namespace life {

History::Mark::Mark(Board& board, bool with_picture)
    : cells(board.world()),
      cell_size(board.world().cell_size()),
      board_size(board.world().chosen_size()),
      rule(board.world().rule()),
      edges(board.world().edges()),
      image_width(board.image1.width()),
      image_height(board.image1.height()),
      generation(board.generation),
      population(static_cast<std::int32_t>(board.world().cells().size())) {
    if (with_picture)
        picture.emplace(board.image1.canvas(), board.back_color, board.cell_color);
}

bool History::Mark::same_board(const Mark& other) const {
    return cell_size == other.cell_size && board_size == other.board_size && rule == other.rule &&
           edges == other.edges && image_width == other.image_width &&
           image_height == other.image_height && generation == other.generation &&
           cells == other.cells && picture == other.picture;
}

History::History(Board& board, std::size_t memory_bound)
    : board_(board), world_(board.world()), bound_(memory_bound) {}

History::Readouts History::readouts() const {
    return {board_.count_text, board_.age_text, board_.last_x, board_.last_y};
}

void History::set_readouts(const Readouts& readouts) {
    board_.count_text = readouts.count;
    board_.age_text = readouts.age;
    board_.last_x = readouts.last_x;
    board_.last_y = readouts.last_y;
}

History::Mark History::capture() {
    Mark mark(board_, true);
    mark.readouts = readouts();
    return mark;
}

void History::reset() {
    marks_.clear();
    depth_ = 0;
    Mark start = capture();
    start.step_end = true;
    start.opened = start.readouts;
    used_ = start.bytes();
    marks_.push_back(std::move(start));
    present_ = {0, std::nullopt};
}

void History::start_segment(StepKind via) {
    segment_via_ = via;
    segment_notes_.clear();
    segment_generations_ = 0;
    segment_counts_ = {};
}

void History::open(StepKind kind) {
    // Nothing changes until everything that needs memory is done: a failed open leaves no step.
    if (depth_ > 0) {
        if (kind == StepKind::edit) {
            segment_via_ = StepKind::edit;
        } else if (kind == StepKind::setting && segment_via_ != StepKind::edit) {
            // The generations so far were computed under the rule and edges before the change.
            if (segment_generations_ > 0)
                push_segment(false);
            segment_via_ = StepKind::setting;
        }
        ++depth_;
        return;
    }
    // A present state that a kept mark does not show as it is (one between marks, or a
    // calculation's checkpoint, kept without its picture) is taken as the step's start.
    std::optional<Mark> start;
    if (present_.mid || !marks_[present_.at].picture)
        start = capture();
    Readouts opened = readouts();
    std::vector<Note> notes;
    notes.push_back({board_.generation, opened});
    committed_ = false;
    start_ = std::move(start);
    opened_ = std::move(opened);
    start_segment(kind);
    segment_notes_ = std::move(notes);
    depth_ = 1;
}

void History::edit(const std::function<void()>& command, StepKind kind) {
    if (depth_ > 0) {
        const Step step(*this, kind);
        command();
        return;
    }
    Rollback rollback(board_);
    rollback.copy_world();
    open(kind);
    try {
        command();
        close();
    } catch (...) {
        depth_ = 0;
        start_.reset();
        start_segment(kind);
        throw;
    }
    rollback.keep();
}

void History::close() {
    if (depth_ == 0 || --depth_ > 0)
        return;
    if (committed_ && segment_generations_ == 0 && segment_has_generations() &&
        segment_notes_.empty()) {
        // The run ended right at a checkpoint: that state ends the step too.
        marks_.back().step_end = true;
        marks_.back().opened = opened_;
        return;
    }
    Mark end = capture();
    if (!committed_ && segment_generations_ == 0) {
        const Mark& before = start_ ? *start_ : marks_[present_.at];
        if (end.same_board(before)) {
            start_.reset();
            return;
        }
    }
    push_segment(true, std::move(end));
    start_.reset();
}

// Drops what could be redone from the present state; a present state between two marks becomes
// the end of the step it lies in.
void History::commit_start() {
    if (committed_)
        return;
    committed_ = true;
    const std::size_t at = present_.at;
    // A present state at marks_[at]'s own generation is that mark's state (but for readouts).
    if (present_.mid && start_ && *present_.mid != marks_[at].generation) {
        const std::optional<std::size_t> end = step_end_after(at);
        Mark& middle = *start_;
        middle.via = marks_[at + 1].via;
        for (const Note& note : marks_[at + 1].notes) {
            if (note.generation <= *present_.mid)
                middle.notes.push_back(note);
        }
        middle.counts = marks_[at + 1].counts.first(
            static_cast<std::size_t>(*present_.mid - marks_[at].generation));
        middle.step_end = true;
        middle.opened = marks_[end.value_or(at + 1)].opened;
        while (marks_.size() > at + 1) {
            used_ -= marks_.back().bytes();
            marks_.pop_back();
        }
        used_ += middle.bytes();
        marks_.push_back(std::move(middle));
        start_.reset();
        present_ = {marks_.size() - 1, std::nullopt};
        return;
    }
    if (!marks_[at].step_end) {
        // A step back or "to start" left the present on a mark inside a step: it ends that step.
        const std::optional<std::size_t> end = step_end_after(at);
        marks_[at].step_end = true;
        marks_[at].opened = marks_[end.value_or(at)].opened;
    }
    while (marks_.size() > at + 1) {
        used_ -= marks_.back().bytes();
        marks_.pop_back();
    }
}

void History::push_segment(bool step_end) { push_segment(step_end, capture()); }

void History::push_segment(bool step_end, Mark mark) {
    commit_start();
    mark.via = segment_via_;
    mark.notes = std::move(segment_notes_);
    mark.counts = std::move(segment_counts_);
    if (mark.via == StepKind::edit)
        record_changed();
    mark.step_end = step_end;
    mark.opened = opened_;
    used_ += mark.bytes();
    marks_.push_back(std::move(mark));
    present_ = {marks_.size() - 1, std::nullopt};
    start_segment(segment_via_);
    keep_within_bound();
}

void History::begin_generations(StepKind kind) {
    if (segment_via_ == kind)
        return;
    if (!segment_has_generations() || segment_generations_ > 0)
        push_segment(false);
    start_segment(kind);
}

void History::next_generation() {
    begin_generations(StepKind::painted);
    const auto before = static_cast<std::int64_t>(world_.cells().size());
    segment_counts_.entries.reserve(segment_counts_.entries.size() + 1);
    board_.next_generation(Paint::on);
    segment_counts_.record(world_, before, 1);
    if (++segment_generations_ >= painted_checkpoint_every)
        push_segment(false);
}

bool History::calculate(std::int32_t n, const std::function<bool(int)>& progress) {
    if (segment_via_ != StepKind::unpainted) {
        begin_generations(StepKind::unpainted);
        segment_notes_.push_back({board_.generation, readouts()});
    }
    const std::int64_t before = board_.generation;
    Held held;
    // The checkpoints keep their spacing across the calls of an auto-run's ticks.
    held.last = -segment_generations_;
    std::int64_t counted = 0;
    auto population = static_cast<std::int64_t>(world_.cells().size());
    const auto keep = [&](std::int64_t done) {
        held.counts.record(world_, population, done - counted);
        counted = done;
        population = static_cast<std::int64_t>(world_.cells().size());
        if (done >= n || done - held.last < held.every)
            return;
        Mark mark(board_, false);
        mark.generation = before + done;
        mark.readouts = readouts();
        held.last = done;
        hold(held, std::move(mark));
    };
    const bool completed =
        calculate_generations(board_, n, progress, keep) == Calculation::completed;
    if (!completed)
        return false;
    for (Mark& mark : held.marks) {
        segment_counts_.append(mark.counts);
        push_segment(false, std::move(mark));
    }
    segment_counts_.append(held.counts);
    segment_generations_ +=
        board_.generation - (held.marks.empty() ? before : held.marks.back().generation);
    return true;
}

void History::hold(Held& held, Mark mark) {
    mark.counts = std::move(held.counts);
    held.counts = {};
    held.bytes += mark.bytes();
    held.marks.push_back(std::move(mark));
    if (used_ + held.bytes <= bound_ || thin(bound_ - std::min(bound_, held.bytes)))
        return;
    // Nothing older left to thin: every other one of the run's own goes, the newest kept; the
    // counts of one that goes join those of the next.
    while (used_ + held.bytes > bound_ && !held.marks.empty()) {
        std::vector<Mark> halved;
        PopulationCounts carried;
        held.bytes = 0;
        for (std::size_t i = 0; i < held.marks.size(); ++i) {
            Mark& next = held.marks[i];
            carried.append(next.counts);
            if ((held.marks.size() - 1 - i) % 2 != 0 || held.marks.size() == 1)
                continue;
            next.counts = std::move(carried);
            carried = {};
            held.bytes += next.bytes();
            halved.push_back(std::move(next));
        }
        carried.append(held.counts);
        held.counts = std::move(carried);
        held.marks = std::move(halved);
        held.every *= 2;
    }
}

void History::pointer_moved() {
    if (depth_ > 0 && segment_via_ != StepKind::edit)
        segment_notes_.push_back({board_.generation, readouts()});
}

void History::colors_changed() {
    if (depth_ > 0) {
        push_segment(false);
        return;
    }
    // A calculation's checkpoint keeps no picture: the field is redrawn in the colours of the day.
    if (present_.mid || !marks_[present_.at].picture)
        return;
    Mark& mark = marks_[present_.at];
    used_ -= mark.bytes();
    mark.picture.emplace(board_.image1.canvas(), board_.back_color, board_.cell_color);
    used_ += mark.bytes();
}

}  // namespace life
