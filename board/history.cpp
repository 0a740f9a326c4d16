// SPDX-License-Identifier: GPL-3.0-or-later
// The history (see history.h for its contract). Longer than most files: the marks, the replay of a
// step back, the checkpoints' thinning and the all-or-nothing moves share one private state.
#include "board/history.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "board/generations.h"

namespace life {

namespace {

// Painting put off during a replay. At cell sizes from 2 the grid closes every square's interior
// into a region of its own, and a fill paints exactly that region whatever colours it holds; so
// painting each square once, with the last state reported for it, gives the picture that
// painting every report in order gives, and squares may be painted in any order. Only the square
// that the age readout reads is painted at once.
class DeferredPaint : public Painter {
public:
    explicit DeferredPaint(Board& board)
        : board_(board),
          cols_(board.world().cols()),
          rows_(board.world().rows()),
          last_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), none) {}

    // Whether the board allows it: cell size 2 or more, and three distinct colours.
    static bool applies(const Board& board, const World& world) {
        return world.cell_size() >= 2 && board.back_color != board.cell_color &&
               board.back_color != grid_color && board.cell_color != grid_color;
    }

    void paint_cell(int x, int y, bool alive) override { last_[place(x, y)] = alive ? born : died; }
    // Paints the square under pixel (px, py) now, if a report for it waits.
    void paint_under(std::int32_t px, std::int32_t py) {
        const std::int32_t s = board_.world().cell_size();
        if (px < 0 || py < 0 || px / s >= cols_ || py / s >= rows_)
            return;
        paint(px / s, py / s);
    }
    void paint_all() {
        for (int y = 0; y < rows_; ++y) {
            for (int x = 0; x < cols_; ++x)
                paint(x, y);
        }
    }

private:
    static constexpr std::uint8_t none = 0;
    static constexpr std::uint8_t died = 1;
    static constexpr std::uint8_t born = 2;
    std::size_t place(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(x);
    }
    void paint(int x, int y) {
        std::uint8_t& state = last_[place(x, y)];
        if (state != none)
            board_.paint_cell(x, y, state == born);
        state = none;
    }

    Board& board_;
    int cols_;
    int rows_;
    std::vector<std::uint8_t> last_;
};

}  // namespace

// The board as a move found it. Everything it needs is taken when it is made, so putting it back
// needs no memory: the world that the move replaces is kept whole (moved here, not copied), the
// picture's pixels and the readouts are copied. Unless kept(), the destructor puts it all back.
class History::Rollback {
public:
    explicit Rollback(Board& board)
        : board_(board),
          rule_(board.world().rule()),
          edges_(board.world().edges()),
          width_(board.image1.width()),
          height_(board.image1.height()),
          pixels_(board.image1.canvas().pixels()),
          generation_(board.generation),
          count_(board.count_text),
          age_(board.age_text),
          last_x_(board.last_x),
          last_y_(board.last_y) {}
    ~Rollback() {
        if (kept_)
            return;
        World& world = board_.world();
        if (world_taken_)
            world.swap(world_);
        world.set_rule(rule_);
        world.set_edges(edges_);
        board_.image1.set_width(width_);
        board_.image1.set_height(height_);
        board_.image1.canvas().replace_pixels(std::move(pixels_));
        board_.generation = generation_;
        board_.count_text.swap(count_);
        board_.age_text.swap(age_);
        board_.last_x = last_x_;
        board_.last_y = last_y_;
    }
    Rollback(const Rollback&) = delete;
    Rollback& operator=(const Rollback&) = delete;

    // Puts `built` in the board's place; the first world so replaced is kept here.
    void swap_in(World& built) noexcept {
        board_.world().swap(built);
        if (!world_taken_)
            world_.swap(built);
        world_taken_ = true;
    }
    void keep() { kept_ = true; }
    // Keeps a copy of the board's world, to be put back unless kept().
    void copy_world() {
        WorldSnapshot(board_.world()).rebuild(world_, board_.world());
        world_taken_ = true;
    }

private:
    Board& board_;
    World world_;
    bool world_taken_ = false;
    Rule rule_;
    Edges edges_;
    int width_;
    int height_;
    std::vector<Color> pixels_;
    std::int64_t generation_;
    std::string count_;
    std::string age_;
    std::int32_t last_x_;
    std::int32_t last_y_;
    bool kept_ = false;
};

History::Mark::Mark(Board& board, bool with_picture)
    : cells(board.world()),
      cell_size(board.world().cell_size()),
      rule(board.world().rule()),
      edges(board.world().edges()),
      image_width(board.image1.width()),
      image_height(board.image1.height()),
      generation(board.generation) {
    if (with_picture)
        picture.emplace(board.image1.canvas(), board.back_color, board.cell_color);
}

std::size_t History::Mark::bytes() const {
    std::size_t notes_bytes = notes.capacity() * sizeof(Note);
    for (const Note& note : notes)
        notes_bytes += note.readouts.count.capacity() + note.readouts.age.capacity();
    return sizeof(Mark) + cells.bytes() + (picture ? picture->bytes() : 0) + notes_bytes;
}

bool History::Mark::same_board(const Mark& other) const {
    return cell_size == other.cell_size && rule == other.rule && edges == other.edges &&
           image_width == other.image_width && image_height == other.image_height &&
           generation == other.generation && cells == other.cells && picture == other.picture;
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
}

void History::open(StepKind kind) {
    population_.sync(world_, board_.generation);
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

void History::edit(const std::function<void()>& command) {
    Rollback rollback(board_);
    rollback.copy_world();
    open(StepKind::edit);
    try {
        command();
        close();
    } catch (...) {
        depth_ = 0;
        start_.reset();
        start_segment(StepKind::edit);
        throw;
    }
    rollback.keep();
}

void History::close() {
    population_.sync(world_, board_.generation);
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
    mark.step_end = step_end;
    mark.opened = opened_;
    used_ += mark.bytes();
    marks_.push_back(std::move(mark));
    present_ = {marks_.size() - 1, std::nullopt};
    start_segment(segment_via_);
    keep_within_bound();
}

void History::keep_within_bound() {
    if (used_ <= bound_)
        return;
    thin(bound_);
    while (used_ > bound_ && present_.at > 0) {
        used_ -= marks_.front().bytes();
        marks_.pop_front();
        --present_.at;
    }
}

bool History::thinnable(std::size_t k) const {
    const StepKind via = marks_[k].via;
    return k > 0 && k + 1 < marks_.size() && k != present_.at && !marks_[k].step_end &&
           (via == StepKind::painted || via == StepKind::unpainted) && marks_[k + 1].via == via;
}

bool History::thin(std::size_t goal) {
    while (used_ > goal) {
        // One pass, compacting in place: marks_[r + 1] is still where it was when marks_[r] is
        // looked at, and thinnable() looks no further back than r.
        const std::size_t count = marks_.size();
        std::size_t kept = 0;
        std::size_t present = present_.at;
        bool drop = true;
        for (std::size_t r = 0; r < count; ++r) {
            if (used_ > goal && thinnable(r)) {
                if (drop) {
                    // The generations of marks_[r]'s segment join the next one, with its notes.
                    Mark& next = marks_[r + 1];
                    used_ -= marks_[r].bytes() + next.bytes();
                    std::vector<Note> notes = std::move(marks_[r].notes);
                    notes.insert(notes.end(), next.notes.begin(), next.notes.end());
                    next.notes = std::move(notes);
                    used_ += next.bytes();
                    if (r < present_.at)
                        --present;
                    drop = false;
                    continue;
                }
                drop = true;
            }
            if (kept != r)
                marks_[kept] = std::move(marks_[r]);
            ++kept;
        }
        const bool dropped = kept < count;
        marks_.erase(marks_.begin() + static_cast<std::ptrdiff_t>(kept), marks_.end());
        present_.at = present;
        if (!dropped)
            return false;
    }
    return true;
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
    board_.next_generation(Paint::on);
    population_.advanced(world_, board_.generation);
    if (++segment_generations_ >= painted_checkpoint_every)
        push_segment(false);
}

bool History::calculate(std::int32_t n, const std::function<bool(int)>& progress) {
    if (segment_via_ != StepKind::unpainted) {
        begin_generations(StepKind::unpainted);
        segment_notes_.push_back({board_.generation, readouts()});
    }
    const std::int64_t before = board_.generation;
    // The run's checkpoints, oldest first, held aside until it completes: an abandoned run
    // leaves the history as it was.
    std::vector<Mark> held;
    std::size_t held_bytes = 0;
    std::int64_t every = unpainted_checkpoint_every;
    std::int64_t last = 0;
    const auto keep = [&](std::int64_t done) {
        population_.advanced(world_, before + done);
        if (done >= n || done - last < every)
            return;
        Mark mark(board_, false);
        mark.generation = before + done;
        mark.readouts = readouts();
        held_bytes += mark.bytes();
        held.push_back(std::move(mark));
        last = done;
        if (used_ + held_bytes <= bound_ || thin(bound_ - std::min(bound_, held_bytes)))
            return;
        // Nothing older left to thin: every other one of the run's own goes, the newest kept.
        while (used_ + held_bytes > bound_ && !held.empty()) {
            std::vector<Mark> halved;
            for (std::size_t i = 0; i < held.size(); ++i) {
                if ((held.size() - 1 - i) % 2 == 0 && held.size() > 1)
                    halved.push_back(std::move(held[i]));
                else
                    held_bytes -= held[i].bytes();
            }
            held = std::move(halved);
            every *= 2;
        }
    };
    const bool completed =
        calculate_generations(board_, n, progress, keep) == Calculation::completed;
    if (!completed)
        return false;
    for (Mark& mark : held)
        push_segment(false, std::move(mark));
    segment_generations_ += board_.generation - (held.empty() ? before : held.back().generation);
    return true;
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

void History::restore(const Mark& mark, const Readouts& readouts, const Picture* picture,
                      Rollback& rollback) {
    // The mark's world is built aside and swapped in; the one it replaces goes to the rollback.
    World built;
    built.set_area(world_.area_width(), world_.area_height());
    built.set_cell_size(mark.cell_size);
    mark.cells.rebuild(built, built);
    rollback.swap_in(built);
    world_.set_rule(mark.rule);
    world_.set_edges(mark.edges);
    board_.image1.set_width(mark.image_width);
    board_.image1.set_height(mark.image_height);
    if (picture != nullptr)
        picture->restore(board_.image1.canvas(), board_.back_color, board_.cell_color);
    else
        board_.redraw_board();
    board_.generation = mark.generation;
    set_readouts(readouts);
}

void History::undo() {
    if (!can_undo())
        return;
    const std::size_t end = present_step_end();
    const std::size_t before = *step_end_before(end);
    Rollback rollback(board_);
    restore(marks_[before], marks_[end].opened, own_picture(marks_[before]), rollback);
    present_ = {before, std::nullopt};
    rollback.keep();
}

void History::redo() {
    if (!can_redo())
        return;
    const std::size_t next = *step_end_after(present_.at);
    Rollback rollback(board_);
    restore(marks_[next], marks_[next].readouts, own_picture(marks_[next]), rollback);
    present_ = {next, std::nullopt};
    rollback.keep();
}

void History::step_back() {
    if (!can_step_back())
        return;
    const std::int64_t target = board_.generation - 1;
    Rollback rollback(board_);
    replay(*step_back_from(target), target, rollback);
    rollback.keep();
}

void History::to_start() {
    if (!can_go_to_start())
        return;
    const std::size_t start = *run_start();
    Rollback rollback(board_);
    restore(marks_[start], marks_[start].readouts, own_picture(marks_[start]), rollback);
    present_ = {start, std::nullopt};
    rollback.keep();
}

// The marks after `from` hold the generations from it on, and the readouts noted on the way; the
// generations are computed again as they were first computed, painted or as one run. The state of
// a generation is the one right before the next generation was computed: the readouts noted at it
// are taken too.
void History::replay(std::size_t from, std::int64_t target, Rollback& rollback) {
    const Mark& mark = marks_[from];
    const Mark& next = marks_[from + 1];
    // A calculation computes with the picture its run began with (the age readout reads it), and
    // repaints the whole board from the field at its end. A checkpoint of one, reached exactly,
    // shows the field as the end of a calculation would.
    const bool computed = next.via == StepKind::unpainted && target > mark.generation;
    restore(mark, mark.readouts, computed ? picture_before(from) : own_picture(mark), rollback);
    auto note = next.notes.begin();
    const auto take_notes = [&](std::int64_t generation) {
        for (; note != next.notes.end() && note->generation <= generation; ++note)
            set_readouts(note->readouts);
    };
    if (next.via == StepKind::painted && DeferredPaint::applies(board_, world_)) {
        // The steps of Board::next_generation, with the painting put off.
        DeferredPaint painter(board_);
        for (std::int64_t g = mark.generation; g < target; ++g) {
            take_notes(g);
            life::next_generation(world_, Paint::on, &painter);
            board_.count_generations(1);
            board_.show_count();
            painter.paint_under(board_.last_x, board_.last_y);
            board_.show_age();
        }
        painter.paint_all();
    } else if (next.via == StepKind::painted) {
        for (std::int64_t g = mark.generation; g < target; ++g) {
            take_notes(g);
            board_.next_generation(Paint::on);
        }
    } else if (computed) {
        take_notes(mark.generation);
        for (std::int64_t left = target - mark.generation; left > 0; left -= INT32_MAX) {
            calculate_generations(
                board_, static_cast<std::int32_t>(std::min<std::int64_t>(left, INT32_MAX)), {});
        }
    }
    take_notes(target);
    present_ = {from, target};
    if (target == mark.generation && next.notes.empty())
        present_.mid.reset();
}

}  // namespace life
