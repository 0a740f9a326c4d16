// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board.h"
#include "model/world.h"
#include "platform/language.h"

namespace life {

using Position = std::pair<std::int32_t, std::int32_t>;  // x (column), y (row)

// A rectangle of board squares: columns left .. left + width - 1, rows top .. top + height - 1.
// After a turn or a move it may reach past the board; every command uses its part on the board.
struct Area {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool contains(std::int32_t x, std::int32_t y) const;
    bool operator==(const Area&) const = default;
};

// The rectangle with the squares `a` and `b` as opposite corners.
Area area_between(Position a, Position b);
// Every square of the board.
Area whole_board(const World& world);

// Whether some listed cell lies inside `area`. Linear in the listed cells.
bool has_cells_in(const World& world, const Area& area);

// Copy: the bytes Save writes into an ".rle" file for the listed cells inside `area` (header with
// the world's rule, runs, "!"), without the "#N" line that a file's name gives.
std::string copy_text(const World& world, const Area& area);

// Delete and cut: at every square of `area`, the record the field refers to leaves the list, as
// the eraser removes it; an earlier record listed at the same square stays listed, without a
// field entry, as it does after the eraser. Returns whether a record was removed. Linear in the
// listed cells plus the board's positions; the world is unchanged when memory runs out
// (std::bad_alloc).
bool delete_cells(World& world, const Area& area);

// The four turns of a selection.
enum class Turn { clockwise, counterclockwise, left_right, top_bottom };

// The rectangle `area` becomes under `turn`: the same rectangle for the two flips; for the two
// rotations the rectangle of swapped sides around the same centre, its corner moved by half the
// difference of the sides rounded towards zero, so that turning back gives `area` again.
Area turned(const Area& area, Turn turn);
// Where the square (x, y) of `area` goes under `turn`, inside turned(area, turn).
Position turned_position(const Area& area, Turn turn, Position square);

// Rotate and flip: every listed record inside `area` moves to its turned square, keeping its age.
// The moved records go to the end of the list in their earlier order; a record that was not
// selected and lies on a square that a moved cell takes leaves the list (the moved cell replaces
// it). Refused, with nothing changed, when a moved cell would leave the board: returns the
// selection's new rectangle, or nothing when refused. Linear in the listed cells plus the board's
// positions.
std::optional<Area> turn_cells(World& world, const Area& area, Turn turn);
// Move: the same, every listed record inside `area` shifted by (dx, dy).
std::optional<Area> move_cells(World& world, const Area& area, std::int32_t dx, std::int32_t dy);

// The message shown when a turn or a move is refused.
inline const char* leaves_board() {
    return localized("Клетки вышли бы за край поля: ничего не изменено",
                     "The cells would leave the board: nothing was changed");
}

// A pattern read for pasting: its live cells relative to the top-left corner of the box around
// them, in reading order, each position once.
struct Clip {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Position> cells;
    std::vector<DyingSquare> dying = {};  // the dying squares of an RLE text with states
};

// Paste's refusals of a text that is no pattern of any format, and of one over the size limit of
// Open.
inline const char* clipboard_no_pattern() {
    return localized(
        "В буфере обмена нет узора: его текст не читается ни как RLE, ни как "
        "Plaintext, ни как Life 1.05 или 1.06, ни как файл клеток",
        "The clipboard holds no pattern: its text reads neither as RLE nor as "
        "Plaintext, Life 1.05 or 1.06, nor as a cell file");
}
inline const char* clipboard_too_large() {
    return localized("Текст в буфере обмена слишком большой (больше 16 МБ): вставить его нельзя",
                     "The text on the clipboard is too large (over 16 MB) to paste");
}

// Paste's reading: `text` by the readers of Open (every format, the same size limit, and the
// readers' messages as FileError), except that a text over the limit is refused with
// clipboard_too_large, and one that no reader recognises and that is not a cls text either (its
// first line or another is not a number) with clipboard_no_pattern.
// A cls text's cell size is checked as Open checks it and then plays no part. A pattern with no
// live cell, or larger than the board of `world`, is refused with a message of its own. Changes
// nothing.
Clip read_clip(std::string_view text, const World& world);

// Whether the clip's box, its top-left corner on square (x, y), lies on the board.
bool clip_fits(const World& world, const Clip& clip, Position corner);

// Placing: adds each cell of the clip whose square is empty (no field entry) as a new record with
// age 0, in the clip's reading order, as drawing them one by one would; squares already alive stay
// as they are. Refused (false, nothing changes) when the clip does not fit at `corner`.
bool paste_clip(World& world, const Clip& clip, Position corner);

// Repaints the squares of `area` that lie on the board from the field: the cell colour where an
// entry is, the background elsewhere.
void repaint_area(Board& board, const Area& area);

}  // namespace life
