// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <new>
#include <utility>

#include "model/squares.h"
#include "model/world.h"
#include "model/world_impl.h"

namespace life {

World::World() : impl_(std::make_unique<Impl>()) { reset_field(); }

World::~World() = default;  // the pool frees every record with its chunks

void World::follow_geometry() {
    rows_ = chosen_size_ ? chosen_size_->rows : area_height_ / cell_size_;
    cols_ = chosen_size_ ? chosen_size_->cols : area_width_ / cell_size_;
}

void World::set_area(std::int32_t width, std::int32_t height) {
    area_width_ = std::max(width, 0);
    area_height_ = std::max(height, 0);
    follow_geometry();
}

bool World::set_cell_size(std::int32_t size) {
    if (size < 1)
        return false;
    cell_size_ = size;
    follow_geometry();
    return true;
}

bool World::choose_size(std::optional<BoardSize> size) {
    if (size && !valid_board_size(*size))
        return false;
    chosen_size_ = size;
    follow_geometry();
    return true;
}

void World::take_geometry(const World& other) {
    area_width_ = other.area_width_;
    area_height_ = other.area_height_;
    cell_size_ = other.cell_size_;
    chosen_size_ = other.chosen_size_;
    follow_geometry();
}

bool World::on_board(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_)
        return false;
    const auto row = static_cast<std::size_t>(y);
    return row < field_.size() && static_cast<std::size_t>(x) < field_[row].size();
}

cell* World::new_record(std::int32_t x, std::int32_t y, std::uint8_t newborn, std::int32_t age) {
    cell* c = impl_->pool.take();
    *c = cell{1, newborn, x, y, age};
    return c;
}

void World::release(cell* c) { impl_->pool.give_back(c); }

void World::set_rule(const Rule& rule) {
    rule_ = rule;
    Impl& impl = *impl_;
    const auto past = [&](const DyingSquare& d) {
        if (d.state < rule.states)
            return false;
        impl.dying_state[impl.state_index(d.x, d.y)] = 0;
        return true;
    };
    impl.dying.erase(std::remove_if(impl.dying.begin(), impl.dying.end(), past), impl.dying.end());
}

DyingView World::dying() const { return impl_->dying; }

int World::state_at(std::int32_t x, std::int32_t y) const {
    if (!on_board(x, y))
        return 0;
    if (field_[y][x] != nullptr)
        return 1;
    const Impl& impl = *impl_;
    return impl.dying_state.empty() ? 0 : impl.dying_state[impl.state_index(x, y)];
}

bool World::set_dying(std::int32_t x, std::int32_t y, int state) {
    if (!on_board(x, y) || field_[y][x] != nullptr || state < 2 || state > 255)
        return false;
    Impl& impl = *impl_;
    const auto s = static_cast<std::uint8_t>(state);
    if (state_at(x, y) == 0) {
        impl.add_dying(x, y, s);
        return true;
    }
    impl.dying_state[impl.state_index(x, y)] = s;
    for (DyingSquare& d : impl.dying)
        if (d.x == x && d.y == y)
            d.state = s;
    return true;
}

void World::clear_dying(std::int32_t x, std::int32_t y) {
    Impl& impl = *impl_;
    if (!on_board(x, y) || impl.dying_state.empty() ||
        impl.dying_state[impl.state_index(x, y)] == 0)
        return;
    impl.dying_state[impl.state_index(x, y)] = 0;
    const auto found = std::find_if(impl.dying.begin(), impl.dying.end(),
                                    [&](const DyingSquare& d) { return d.x == x && d.y == y; });
    impl.dying.erase(found);
}

const cell* World::add_cell(std::int32_t x, std::int32_t y, std::uint8_t newborn,
                            std::int32_t age) {
    if (!on_board(x, y))
        return nullptr;
    if (!impl_->dying.empty())
        clear_dying(x, y);
    cell* c = new_record(x, y, newborn, age);
    cells_.push_back(c);
    impl_->places.push_back(BitBoard::index(x, y, impl_->bits.row_bits()));
    field_[y][x] = c;
    impl_->age_bound = std::max(impl_->age_bound, age);
    if (impl_->bits.test(x, y))
        impl_->irregular = true;
    impl_->bits.set(x, y);
    return c;
}

void World::remove_cell(const cell* removed) {
    const auto found = std::find(cells_.begin(), cells_.end(), removed);
    if (found == cells_.end())
        return;
    cell* c = *found;
    impl_->places.erase(impl_->places.begin() + (found - cells_.begin()));
    cells_.erase(found);
    // A record always lies within the field it was added to; the test guards a caller that
    // rebuilt the field without emptying the list first.
    if (static_cast<std::size_t>(c->y) < field_.size() &&
        static_cast<std::size_t>(c->x) < field_[c->y].size()) {
        field_[c->y][c->x] = nullptr;
        impl_->bits.reset(c->x, c->y);
    }
    release(c);
}

void World::clear_cells() {
    for (cell* c : cells_)
        release(c);
    cells_.clear();
    impl_->places.clear();
    impl_->irregular = false;
    impl_->age_bound = 0;
    impl_->clear_dying();
    for (str& row : field_)
        std::fill(row.begin(), row.end(), nullptr);
    impl_->bits.clear();
    give_back_memory();
}

void World::reset_field() {
    // Listed records would lie outside the new field; callers empty the list first, and a list
    // left non-empty is emptied here rather than left pointing off the field.
    if (!cells_.empty())
        clear_cells();
    // A new field rather than assign(), so that rows of a finer grid do not keep their room.
    Field fresh(static_cast<std::size_t>(std::max(rows_, 0)),
                str(static_cast<std::size_t>(std::max(cols_, 0)), nullptr));
    impl_->bits.resize(rows_, cols_);
    impl_->dying.clear();
    impl_->dying_state = std::vector<std::uint8_t>();
    field_.swap(fresh);
}

void World::reserve(std::size_t records) {
    cells_.reserve(records);
    impl_->places.reserve(records);
    impl_->pool.reserve(records);
}

std::size_t World::record_room() const { return impl_->pool.made(); }

void World::swap(World& other) noexcept {
    field_.swap(other.field_);
    cells_.swap(other.cells_);
    std::swap(cell_size_, other.cell_size_);
    std::swap(area_width_, other.area_width_);
    std::swap(area_height_, other.area_height_);
    std::swap(rows_, other.rows_);
    std::swap(cols_, other.cols_);
    std::swap(chosen_size_, other.chosen_size_);
    impl_.swap(other.impl_);
}

// Below this many records made, the room is kept: a few chunks cost little, and a world that
// shrinks and grows again around this size would otherwise move its records back and forth.
static constexpr std::size_t least_room_given_back = 16 * CellPool::chunk_size;

void World::give_back_memory() noexcept {
    Impl& impl = *impl_;
    const std::size_t live = cells_.size();
    if (impl.pool.made() <= least_room_given_back || live > impl.pool.made() / 4)
        return;
    try {
        // Everything is allocated first; the moves below allocate nothing and cannot fail.
        const std::size_t room = 2 * live;
        CellPool pool;
        pool.reserve(room);
        alive_cells list;
        list.reserve(room);
        std::vector<std::size_t> places;
        places.reserve(room);
        places.assign(impl.places.begin(), impl.places.end());
        for (cell* c : cells_) {
            cell* moved = pool.take();
            *moved = *c;
            cell*& entry = field_[c->y][c->x];
            if (entry == c)
                entry = moved;  // a duplicate position refers to its later record only
            list.push_back(moved);
        }
        cells_.swap(list);
        impl.places.swap(places);
        std::swap(impl.pool, pool);
        impl.births_at = std::vector<std::size_t>();  // regrown by the next step as needed
        impl.deaths_at = std::vector<std::size_t>();
    } catch (const std::bad_alloc&) {
        return;  // the larger storage stays; nothing has changed
    }
#if defined(__GLIBC__)
    // The old chunks were small heap blocks, some below the new ones; only a trim hands the
    // pages they leave free back to the system.
    malloc_trim(0);
#endif
}

int World::count_block(std::int32_t x, std::int32_t y) const {
    // A place beyond an edge, wrapped round when the edges wrap.
    const auto wrap = [this](std::int32_t at, std::int32_t size) {
        return edges_ == Edges::wrap && size > 0 ? wrapped(at, size) : at;
    };
    int count = 0;
    for (std::int32_t place_x = x - 1; place_x <= x + 1; ++place_x) {
        for (std::int32_t place_y = y - 1; place_y <= y + 1; ++place_y) {
            const std::int32_t col = wrap(place_x, cols_), row = wrap(place_y, rows_);
            if (!on_board(col, row))
                continue;
            const cell* c = field_[row][col];
            if (c != nullptr && c->newborn == 0)
                ++count;
        }
    }
    return count;
}

}  // namespace life
