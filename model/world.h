// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/rule.h"

namespace life {

// One live cell. Between generation steps every listed record holds next_alive 1 and newborn 0.
struct cell {
    std::uint8_t next_alive = 1;  // 0 only within a step, for a cell that is to die
    std::uint8_t newborn = 0;     // 1 only within a step, for a cell born in it
    std::int32_t x = 0;           // column, 0 .. cols - 1
    std::int32_t y = 0;           // row, 0 .. rows - 1
    std::int32_t age = 0;         // generations lived through since drawn, loaded or born
};

using str = std::vector<cell*>;          // one board row; null where empty
using Field = std::vector<str>;          // one str per row, top row first: field[y][x]
using alive_cells = std::vector<cell*>;  // the live-cell list, in order of addition

// A dying square of a rule with more than two states: an empty square that was live and now
// counts down through the states 2 .. states - 1, one a generation, and is then empty. It holds
// no record and is not on the live-cell list.
struct DyingSquare {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t state = 2;
    bool operator==(const DyingSquare&) const = default;
};
using DyingView = std::span<const DyingSquare>;

// Read-only views for the world's callers: the records are the world's, and only its operations,
// the step and advance_generations change them (the step relies on bounds that a write from
// outside could break; advance_generations adds to ages when it jumps whole periods).
using CellsView = std::span<const cell* const>;  // the live-cell list, first to last
using RowView = std::span<const cell* const>;    // one board row; null where empty

// The field, read-only: field()[y][x] is the record at (x, y), or null.
class FieldView {
public:
    explicit FieldView(const Field& field) : field_(&field) {}
    std::size_t size() const { return field_->size(); }
    bool empty() const { return field_->empty(); }
    RowView operator[](std::size_t y) const { return row_view((*field_)[y]); }

    class iterator {
    public:
        using value_type = RowView;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(Field::const_iterator at) : at_(at) {}
        RowView operator*() const { return row_view(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator&) const = default;

    private:
        Field::const_iterator at_{};
    };
    iterator begin() const { return iterator(field_->begin()); }
    iterator end() const { return iterator(field_->end()); }

    // The field's entries as they are now, row by row.
    std::vector<std::vector<const cell*>> copy() const {
        std::vector<std::vector<const cell*>> out;
        for (const RowView row : *this)
            out.emplace_back(row.begin(), row.end());
        return out;
    }

private:
    static RowView row_view(const str& row) {
        return {static_cast<const cell* const*>(row.data()), row.size()};
    }
    const Field* field_;
};

// The longest side of a board of a chosen size, in squares.
inline constexpr std::int32_t max_board_side = 4096;

// A board size chosen apart from the drawing area: columns and rows, each 1 .. max_board_side.
struct BoardSize {
    std::int32_t cols = 0;
    std::int32_t rows = 0;
    bool operator==(const BoardSize&) const = default;
};

// Whether both sides lie in 1 .. max_board_side.
constexpr bool valid_board_size(BoardSize size) {
    return size.cols >= 1 && size.rows >= 1 && size.cols <= max_board_side &&
           size.rows <= max_board_side;
}

// Whether a step paints each record's new state.
enum class Paint { off, on };

// Receives the new state of every record during a painted step, in list order.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void paint_cell(int x, int y, bool alive) = 0;
    // A square that is dying in `state` (2 .. states - 1) after the step; after the live
    // records' calls. A dying square that empties is reported as paint_cell(x, y, false).
    virtual void paint_dying(int x, int y, int state) {
        (void)x;
        (void)y;
        (void)state;
    }
};

// The cell world: the field, the live-cell list and the board geometry.
//
// `field` and `cells` hold references to the same records; the records are owned by the world
// (pooled, so that adding and removing cells does not allocate once the pool has grown). Only the
// operations below, the step (next_generation, through StepAccess) and advance_generations
// (through AdvanceAccess: the ages of the records that live through a jump over whole periods)
// change them. Alongside the field the world keeps one bit per position (set
// where the field is non-null), which the generation step reads 64 positions at a time.
class World {
public:
    // Cell size 7 on a 777 x 673 drawing area: 96 rows by 111 columns, with an empty field of
    // that size.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    FieldView field() const { return FieldView(field_); }
    CellsView cells() const {
        return {static_cast<const cell* const*>(cells_.data()), cells_.size()};
    }
    std::int32_t cell_size() const { return cell_size_; }
    std::int32_t rows() const { return rows_; }
    std::int32_t cols() const { return cols_; }
    std::int32_t area_width() const { return area_width_; }
    std::int32_t area_height() const { return area_height_; }

    // The settings the step reads: the rule (B3/S23 unless set) and what lies beyond the edges
    // (dead positions unless set). They belong to the world, not to its cells: swap leaves them.
    const Rule& rule() const { return rule_; }
    // Also empties the dying squares whose state the new rule does not have (all of them for a
    // two-state rule).
    void set_rule(const Rule& rule);
    Edges edges() const { return edges_; }
    void set_edges(Edges edges) { edges_ = edges; }

    // The drawing area, read once from the board image at start-up.
    void set_area(std::int32_t width, std::int32_t height);

    // cell_size := size; rows := area_height div size; cols := area_width div size (on a board
    // of a chosen size rows and cols stay the chosen ones). A size below 1 is refused (returns
    // false, nothing changes), so nothing ever divides by zero. Does not touch the field: callers
    // follow with clear_cells and reset_field.
    bool set_cell_size(std::int32_t size);

    // The board's size when chosen apart from the drawing area; none (the default) when rows and
    // cols follow the area and the cell size.
    std::optional<BoardSize> chosen_size() const { return chosen_size_; }
    // Chooses the board's size (rows and cols become it, whatever the cell size and the area) or,
    // with none, lets them follow the area and the cell size again. A size outside
    // valid_board_size is refused (returns false, nothing changes). Does not touch the field:
    // callers follow with clear_cells and reset_field.
    bool choose_size(std::optional<BoardSize> size);
    // The cell size, the area and the chosen size of `other`, and the rows and cols they give.
    void take_geometry(const World& other);

    // Whether (x, y) is a board position of the current geometry and of the field.
    bool on_board(std::int32_t x, std::int32_t y) const;

    // Appends a new record at (x, y) to the list and sets field[y][x] to it, whatever the entry
    // held before (an occupied position then holds two records, the field referring to the
    // later). A position off the board adds nothing and returns null.
    const cell* add_cell(std::int32_t x, std::int32_t y, std::uint8_t newborn, std::int32_t age);

    // Takes the first list entry that refers to c off the list, keeping the order of the rest,
    // sets the field entry at c's position to null and releases c. A record that is not on the
    // list changes nothing. Linear in the length of the list.
    void remove_cell(const cell* c);

    // Releases every record, empties the list and nulls every field entry, and empties the dying
    // squares; the field keeps its dimensions.
    void clear_cells();

    // The dying squares, in the order the step keeps them (those dying longest first). Under a
    // two-state rule there are none.
    DyingView dying() const;
    // What the square (x, y) holds: 0 empty (or off the board), 1 a live record, 2 .. states - 1
    // dying.
    int state_at(std::int32_t x, std::int32_t y) const;
    // Makes the empty board square (x, y) dying in `state`; refused (false, nothing changes) off
    // the board, on a square holding a record, or for a state outside 2 .. 255. A square already
    // dying takes the new state. The state should be one of the rule's (below rule().states): a
    // world built aside may take its rule afterwards, and set_rule empties the squares whose state
    // the rule lacks. Adding a record on a dying square (add_cell) empties it first.
    bool set_dying(std::int32_t x, std::int32_t y, int state);
    // Empties the square (x, y) if it is dying; linear in the dying squares.
    void clear_dying(std::int32_t x, std::int32_t y);

    // Makes the field rows x cols null entries for the current geometry. Callers empty the list
    // first with clear_cells; a list that is not empty is emptied (as clear_cells would).
    void reset_field();

    // Makes room for `records` listed records in all, so that adding up to that many allocates
    // nothing more. Throws std::bad_alloc with the world unchanged.
    void reserve(std::size_t records);

    // Exchanges everything but the settings with `other`: cells, dying squares, field, geometry
    // (the chosen size included) and drawing area. Never throws, so a world built aside (a loaded
    // pattern) replaces this one all at once.
    void swap(World& other) noexcept;

    // Gives memory back to the system once the world holds far fewer records than it has made
    // room for (a quarter, when that room is more than a few chunks): the records move to fresh
    // storage sized for the cells that are left. Pointers to records are then no longer valid. Does
    // nothing when the smaller storage cannot be had. Linear in the listed cells; O(1) otherwise.
    void give_back_memory() noexcept;
    // The records the world has room for before it allocates again.
    std::size_t record_room() const;

    // The number of places of the 3 x 3 block centred on (x, y), the centre included, that lie
    // on the board and hold a field entry whose record is not newborn. With wrapped edges every
    // place counts at its wrapped position, so on a board narrower or lower than 3 one position
    // may count more than once.
    int count_block(std::int32_t x, std::int32_t y) const;

    // Advances the world one generation under its rule and edges (see generation.cpp).
    friend void next_generation(World& world, Paint paint, Painter* painter);

    struct Impl;  // defined in model/world_impl.h, for the step's own use

private:
    friend struct StepAccess;
    friend struct AdvanceAccess;
    friend struct WorldCheck;
    void follow_geometry();
    cell* new_record(std::int32_t x, std::int32_t y, std::uint8_t newborn, std::int32_t age);
    void release(cell* c);

    Field field_;
    alive_cells cells_;
    std::int32_t cell_size_ = 7;
    std::int32_t area_width_ = 777;
    std::int32_t area_height_ = 673;
    std::int32_t rows_ = 96;
    std::int32_t cols_ = 111;
    std::optional<BoardSize> chosen_size_;
    Rule rule_;
    Edges edges_ = Edges::dead;
    std::unique_ptr<Impl> impl_;  // the record pool and the bit board
};

// Advances `world` by one generation. Which positions live afterwards, every age, the order of
// the list (survivors in their old order, then newborns in the order the birth scan around the
// listed cells finds them), and the field are exactly those of the literal two-phase step:
// phase 1 visits the listed cells in order, marks each for death unless count_block gives one
// more than a survival count of the rule (3 or 4 for B3/S23) and bears a cell at each empty
// position of its block (column outer, row inner) whose count_block is a birth count (3); phase 2
// applies the verdicts in list order. With wrapped edges the block's places wrap round. With
// Paint::on and a painter, each record's new state is reported in list order, as phase 2 would
// paint it.
//
// The literal two-phase step, written as plainly as possible on structures of its own, is
// tests/reference/reference_step.cpp: read it first to learn what this step must do. The tests
// in tests/model/ compare the two on random worlds, edits, duplicates and orphans included.
//
// Under a rule of more than two states (Generations) a listed record that dies leaves its square
// dying in state 2 when no record is left there; the dying squares that were there before move on
// one state, those past the last state emptying, and keep their order, the new ones following in
// list order. A dying square is not a live neighbour and takes no birth. Under an isotropic rule
// the 3 x 3 neighbourhood of live squares decides through the rule's table where the masks decide
// otherwise (a listed record whose field entry is null is decided as a live square with the live
// squares around it). With a painter, the dying squares are reported after the records (see
// Painter::paint_dying). A two-state rule without a table runs the step described above, untouched.
//
// Cost: linear in the live cells and the dying squares, plus the rule on the board rows holding
// live cells and their neighbours (64 positions per word; an isotropic rule: each position next to
// a live one); an empty world costs next to nothing whatever the board's size. No allocation per
// cell once the pool and buffers have grown.
// Ages saturate at the largest 32-bit value instead of overflowing.
void next_generation(World& world, Paint paint, Painter* painter = nullptr);

}  // namespace life
