// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "board/selection.h"
#include "model/world.h"

namespace life {

inline constexpr const char* tool_select = "select";

// The selection tool's pointer, on positions in Image1's pixels: a drag marks a rectangle of
// squares, a drag that starts inside the selection moves it, and a click without a drag (the
// pointer never left the square it was pressed on) removes it. A gesture begins with press();
// drag() and release() without one do nothing. It changes no cell itself: a
// finished move is handed back to the caller, which runs it as a command (move_cells).
class SelectionTool {
public:
    explicit SelectionTool(const World& world) : world_(world) {}

    std::optional<Area> selection;

    // The left button went down at (px, py).
    void press(std::int32_t px, std::int32_t py);
    // The pointer moved to (px, py) with the left button held.
    void drag(std::int32_t px, std::int32_t py);
    // The left button went up at (px, py). Returns the offset in squares of a move of the
    // selection that the drag asks for, or nothing.
    std::optional<Position> release(std::int32_t px, std::int32_t py);
    // The offset in squares of the move in progress, while the selection is being dragged.
    std::optional<Position> moving() const;
    // Drops the selection and any drag in progress.
    void cancel();

    // The square under pixel (px, py), counted from the board's top-left square; negative and
    // beyond the board where the pointer is (a drag keeps reporting outside the image).
    Position square_at(std::int32_t px, std::int32_t py) const;

private:
    enum class Gesture { none, marking, moving };
    // The square under (px, py), moved onto the board.
    Position board_square_at(std::int32_t px, std::int32_t py) const;

    const World& world_;
    Gesture gesture_ = Gesture::none;
    Position pressed_{0, 0};
    Position now_{0, 0};
    bool dragged_ = false;  // the pointer has left the pressed square since the press
};

}  // namespace life
