// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/selection_tool.h"

#include <algorithm>

#include "model/squares.h"

namespace life {

Position SelectionTool::square_at(std::int32_t px, std::int32_t py) const {
    const std::int32_t s = std::max(world_.cell_size(), 1);
    return {square_of(px, s), square_of(py, s)};
}

Position SelectionTool::board_square_at(std::int32_t px, std::int32_t py) const {
    const auto [x, y] = square_at(px, py);
    return {std::clamp(x, 0, std::max(world_.cols() - 1, 0)),
            std::clamp(y, 0, std::max(world_.rows() - 1, 0))};
}

void SelectionTool::press(std::int32_t px, std::int32_t py) {
    const Position square = square_at(px, py);
    const bool inside = selection && selection->contains(square.first, square.second);
    gesture_ = inside ? Gesture::moving : Gesture::marking;
    pressed_ = inside ? square : board_square_at(px, py);
    now_ = pressed_;
    dragged_ = false;
}

void SelectionTool::drag(std::int32_t px, std::int32_t py) {
    if (gesture_ == Gesture::none) {
        return;
    }
    now_ = gesture_ == Gesture::moving ? square_at(px, py) : board_square_at(px, py);
    dragged_ = dragged_ || now_ != pressed_;
    if (gesture_ == Gesture::marking && dragged_) {
        selection = area_between(pressed_, now_);
    }
}

std::optional<Position> SelectionTool::release(std::int32_t px, std::int32_t py) {
    if (gesture_ == Gesture::none) {
        return std::nullopt;
    }
    drag(px, py);
    const Gesture gesture = gesture_;
    gesture_ = Gesture::none;
    if (!dragged_) {
        selection.reset();  // a click
        return std::nullopt;
    }
    if (gesture == Gesture::moving && now_ != pressed_) {
        return Position{now_.first - pressed_.first, now_.second - pressed_.second};
    }
    return std::nullopt;
}

std::optional<Position> SelectionTool::moving() const {
    if (gesture_ != Gesture::moving) {
        return std::nullopt;
    }
    return Position{now_.first - pressed_.first, now_.second - pressed_.second};
}

void SelectionTool::cancel() {
    selection.reset();
    gesture_ = Gesture::none;
}

}  // namespace life
