// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/pointer_tool.h"

namespace life {

void StrokeTool::press(const PointerEvent& event) {
    if (event.left == LeftButton::held && !stroke_open_) {
        history_.open(StepKind::edit);
        stroke_open_ = true;
    }
    editor_.mouse_down(event.x, event.y, event.left);
    refresh_();
}

void StrokeTool::move(const PointerEvent& event) {
    if ((event.left == LeftButton::held) != stroke_open_) {
        stroke_open_ ? history_.close() : history_.open(StepKind::edit);
        stroke_open_ = !stroke_open_;
    }
    editor_.mouse_move(event.x, event.y, event.left);
    if (event.left == LeftButton::up)
        history_.pointer_moved();
    refresh_();
}

void StrokeTool::release(const PointerEvent& event) {
    if (stroke_open_ && event.left == LeftButton::up) {
        stroke_open_ = false;
        guarded_([this] { history_.close(); });
    }
}

}  // namespace life
