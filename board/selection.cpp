// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/selection.h"

#include <algorithm>
#include <functional>

#include "patterns/open_save.h"
#include "patterns/rle.h"
#include "platform/file_error.h"
#include "platform/integer_text.h"
#include "platform/language.h"

namespace life {

bool Area::contains(std::int32_t x, std::int32_t y) const {
    const std::int64_t dx = std::int64_t{x} - left;
    const std::int64_t dy = std::int64_t{y} - top;
    return dx >= 0 && dy >= 0 && dx < width && dy < height;
}

Area area_between(Position a, Position b) {
    const std::int32_t left = std::min(a.first, b.first);
    const std::int32_t top = std::min(a.second, b.second);
    return {left, top, std::max(a.first, b.first) - left + 1,
            std::max(a.second, b.second) - top + 1};
}

Area whole_board(const World& world) { return {0, 0, world.cols(), world.rows()}; }

bool has_cells_in(const World& world, const Area& area) {
    return std::any_of(world.cells().begin(), world.cells().end(),
                       [&](const cell* c) { return area.contains(c->x, c->y); }) ||
           std::any_of(world.dying().begin(), world.dying().end(),
                       [&](const DyingSquare& d) { return area.contains(d.x, d.y); });
}

std::string copy_text(const World& world, const Area& area) {
    World inside;
    inside.take_geometry(world);
    inside.reset_field();
    inside.set_rule(world.rule());
    for (const cell* c : world.cells()) {
        if (area.contains(c->x, c->y)) {
            inside.add_cell(c->x, c->y, 0, 0);
        }
    }
    for (const DyingSquare& d : world.dying()) {
        if (area.contains(d.x, d.y)) {
            inside.set_dying(d.x, d.y, d.state);
        }
    }
    return format_rle(inside, "", Grid::left_out);
}

namespace {

struct Record {
    std::int32_t x;
    std::int32_t y;
    std::int32_t age;
};

// The squares of a board, one flag each.
class SquareFlags {
public:
    explicit SquareFlags(const World& world)
        : cols_(static_cast<std::size_t>(world.cols())),
          flags_(static_cast<std::size_t>(world.rows()) * cols_, false) {}
    bool operator[](Position p) const { return flags_[index(p)]; }
    void set(Position p, bool value = true) { flags_[index(p)] = value; }

private:
    std::size_t index(Position p) const {
        return static_cast<std::size_t>(p.second) * cols_ + static_cast<std::size_t>(p.first);
    }
    std::size_t cols_;
    std::vector<bool> flags_;
};

// Replaces the world's cells by `records`, first to last, each field entry referring to the last
// record listed at its square, except at the squares flagged in `null_field`, whose entries stay
// null; then the dying squares `dying` where no record is. The new world is built aside and
// swapped in, so running out of memory changes nothing.
void rebuild(World& world, const std::vector<Record>& records, const SquareFlags& null_field,
             const std::vector<DyingSquare>& dying) {
    SquareFlags seen(world);
    std::vector<bool> ends_null(records.size(), false);
    for (std::size_t i = records.size(); i-- > 0;) {
        const Position square{records[i].x, records[i].y};
        if (!seen[square]) {
            seen.set(square);
            ends_null[i] = null_field[square];
        }
    }
    World built;
    built.take_geometry(world);
    built.reset_field();
    built.reserve(records.size() + 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        built.add_cell(r.x, r.y, 0, r.age);
        if (ends_null[i]) {
            // Added and removed at once: the field entry becomes null and the list stays.
            built.remove_cell(built.add_cell(r.x, r.y, 0, 0));
        }
    }
    for (const DyingSquare& d : dying) {
        built.set_dying(d.x, d.y, d.state);
    }
    world.swap(built);
}

// Moves every listed record inside `area` to where `to` sends its square; see turn_cells.
bool relocate(World& world, const Area& area, const std::function<Position(Position)>& to) {
    SquareFlags taken(world);
    for (const cell* c : world.cells()) {
        if (area.contains(c->x, c->y)) {
            const Position target = to({c->x, c->y});
            if (!world.on_board(target.first, target.second)) {
                return false;
            }
            taken.set(target);
        }
    }
    std::vector<DyingSquare> moved_dying;
    for (const DyingSquare& d : world.dying()) {
        if (area.contains(d.x, d.y)) {
            const Position target = to({d.x, d.y});
            if (!world.on_board(target.first, target.second)) {
                return false;
            }
            taken.set(target);
            moved_dying.push_back({target.first, target.second, d.state});
        }
    }
    std::vector<DyingSquare> dying;
    for (const DyingSquare& d : world.dying()) {
        if (!area.contains(d.x, d.y) && !taken[{d.x, d.y}]) {
            dying.push_back(d);
        }
    }
    dying.insert(dying.end(), moved_dying.begin(), moved_dying.end());
    const FieldView field = world.field();
    SquareFlags null_field(world);
    std::vector<Record> kept;
    std::vector<Record> moved;
    kept.reserve(world.cells().size());
    for (const cell* c : world.cells()) {
        const bool no_entry = field[c->y][c->x] == nullptr;
        if (area.contains(c->x, c->y)) {
            const Position target = to({c->x, c->y});
            moved.push_back({target.first, target.second, c->age});
            null_field.set(target, no_entry);
        } else if (!taken[{c->x, c->y}]) {
            kept.push_back({c->x, c->y, c->age});
            null_field.set({c->x, c->y}, no_entry);
        }
    }
    kept.insert(kept.end(), moved.begin(), moved.end());
    rebuild(world, kept, null_field, dying);
    return true;
}

}  // namespace

bool delete_cells(World& world, const Area& area) {
    const FieldView field = world.field();
    SquareFlags null_field(world);
    std::vector<Record> kept;
    kept.reserve(world.cells().size());
    bool removed = false;
    for (const cell* c : world.cells()) {
        const bool inside = area.contains(c->x, c->y);
        if (inside && field[c->y][c->x] == c) {
            removed = true;
            continue;
        }
        kept.push_back({c->x, c->y, c->age});
        null_field.set({c->x, c->y}, inside || field[c->y][c->x] == nullptr);
    }
    std::vector<DyingSquare> dying;
    for (const DyingSquare& d : world.dying()) {
        if (area.contains(d.x, d.y)) {
            removed = true;
        } else {
            dying.push_back(d);
        }
    }
    if (removed) {
        rebuild(world, kept, null_field, dying);
    }
    return removed;
}

Area turned(const Area& area, Turn turn) {
    if (turn == Turn::left_right || turn == Turn::top_bottom) {
        return area;
    }
    return {area.left + (area.width - area.height) / 2, area.top + (area.height - area.width) / 2,
            area.height, area.width};
}

Position turned_position(const Area& area, Turn turn, Position square) {
    const std::int32_t u = square.first - area.left;
    const std::int32_t v = square.second - area.top;
    const Area to = turned(area, turn);
    switch (turn) {
        case Turn::clockwise: return {to.left + area.height - 1 - v, to.top + u};
        case Turn::counterclockwise: return {to.left + v, to.top + area.width - 1 - u};
        case Turn::left_right: return {area.left + area.width - 1 - u, square.second};
        case Turn::top_bottom: return {square.first, area.top + area.height - 1 - v};
    }
    return square;
}

std::optional<Area> turn_cells(World& world, const Area& area, Turn turn) {
    if (!relocate(world, area, [&](Position p) { return turned_position(area, turn, p); })) {
        return std::nullopt;
    }
    return turned(area, turn);
}

std::optional<Area> move_cells(World& world, const Area& area, std::int32_t dx, std::int32_t dy) {
    const auto shift = [&](Position p) {
        const std::int64_t x = std::int64_t{p.first} + dx;
        const std::int64_t y = std::int64_t{p.second} + dy;
        // A square beyond the 32-bit range is off the board; (-1, -1) says so.
        if (x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX) {
            return Position{-1, -1};
        }
        return Position{std::int32_t(x), std::int32_t(y)};
    };
    if (!relocate(world, area, shift)) {
        return std::nullopt;
    }
    return Area{area.left + dx, area.top + dy, area.width, area.height};
}

namespace {

// The shape of a pasted text, with the clipboard's own words for a text that is no pattern.
Shape read_clip_shape(std::string_view text, const World& world) {
    try {
        return read_any_shape(text, world.area_width(), world.area_height());
    } catch (const FileError& error) {
        const std::string_view first_line = text.substr(0, text.find_first_of("\r\n"));
        const bool counts =
            first_line.find_first_not_of(" \t0123456789") == std::string_view::npos &&
            first_line.find_first_of("0123456789") != std::string_view::npos;
        if (recognise(text) == Format::cls &&
            (!counts || std::string_view(error.what()) == invalid_numeric_input)) {
            throw FileError(clipboard_no_pattern());
        }
        throw;
    }
}

}  // namespace

Clip read_clip(std::string_view text, const World& world) {
    if (text.size() > max_pattern_bytes) {
        throw FileError(clipboard_too_large());
    }
    Shape shape = read_clip_shape(text, world);
    if (!shape.cells_seen()) {
        throw FileError(localized("В узоре нет живых клеток: вставлять нечего",
                                  "The pattern has no live cells: there is nothing to paste"));
    }
    if (shape.truncated || shape.width() > world.cols() || shape.height() > world.rows()) {
        throw FileError(localized("Узор ", "The pattern ") + std::to_string(shape.width()) +
                        " \u00d7 " + std::to_string(shape.height()) +
                        localized(" больше поля (", " is larger than the board (") +
                        int_to_str(world.cols()) + " \u00d7 " + int_to_str(world.rows()) + ")");
    }
    Clip clip{std::int32_t(shape.width()), std::int32_t(shape.height()), {}};
    clip.cells.reserve(shape.cells.size());
    for (const auto& [x, y] : shape.cells) {
        clip.cells.emplace_back(std::int32_t(x - shape.min_x), std::int32_t(y - shape.min_y));
    }
    for (const DyingAt& d : shape.dying) {
        clip.dying.push_back(
            {std::int32_t(d.x - shape.min_x), std::int32_t(d.y - shape.min_y), d.state});
    }
    std::sort(clip.cells.begin(), clip.cells.end(), [](Position a, Position b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    return clip;
}

bool clip_fits(const World& world, const Clip& clip, Position corner) {
    return corner.first >= 0 && corner.second >= 0 &&
           std::int64_t{corner.first} + clip.width <= world.cols() &&
           std::int64_t{corner.second} + clip.height <= world.rows();
}

bool paste_clip(World& world, const Clip& clip, Position corner) {
    if (!clip_fits(world, clip, corner)) {
        return false;
    }
    world.reserve(world.cells().size() + clip.cells.size());
    for (const auto& [x, y] : clip.cells) {
        const std::int32_t column = corner.first + x;
        const std::int32_t row = corner.second + y;
        if (world.field()[row][column] == nullptr) {
            world.add_cell(column, row, 0, 0);
        }
    }
    // A dying square goes only where the board is empty and the rule has its state.
    for (const DyingSquare& d : clip.dying) {
        const std::int32_t column = corner.first + d.x;
        const std::int32_t row = corner.second + d.y;
        if (world.state_at(column, row) == 0 && d.state < world.rule().states) {
            world.set_dying(column, row, d.state);
        }
    }
    return true;
}

void repaint_area(Board& board, const Area& area) {
    World& world = board.world();
    const std::int32_t left = std::max(area.left, 0);
    const std::int32_t top = std::max(area.top, 0);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{area.left} + area.width, world.cols());
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{area.top} + area.height, world.rows());
    for (std::int32_t y = top; y < bottom; ++y) {
        for (std::int32_t x = left; x < right; ++x) {
            const int state = world.state_at(x, y);
            board.fill_cell(x, y,
                            state == 1   ? board.cell_color
                            : state == 0 ? board.back_color
                                         : board.dying_color(state));
        }
    }
}

}  // namespace life
