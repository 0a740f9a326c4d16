// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "board/editing.h"
#include "board/history.h"

namespace life {

// One pointer event over Image1: the position in Image1's pixels, whether the event is the left
// button's own press or release (not another button's, not a move), and whether the left button
// is held once the event is over.
struct PointerEvent {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool left_button_event = false;
    LeftButton left = LeftButton::up;
};

// A tool of the board's pointer: what a press, a move and a release over Image1 do. The main
// window holds the chosen tool (draw and erase share one StrokeTool; the selection tool and the
// paste preview are the window's own) and hands it every pointer event of Image1, converted to a
// PointerEvent. A tool refreshes whatever its event changed before it returns.
class PointerTool {
public:
    virtual ~PointerTool() = default;
    virtual void press(const PointerEvent& event) = 0;
    virtual void move(const PointerEvent& event) = 0;
    virtual void release(const PointerEvent& event) = 0;
};

// Drawing and erasing with the Editor (its `tool` text says which): a stroke is one undo step
// from the press to the release of the left button. A move with the button held and no stroke
// open (the step was closed while it was held) opens one; a move without it closes an open one.
// The other tools pass their moves and releases on here with the left button up, so that the
// age readout follows the pointer and a stroke left open by a change of tool still ends.
class StrokeTool : public PointerTool {
public:
    // `refresh` mirrors the board into the window after a press or a move; `guarded` runs the
    // closing of a stroke as a command (under the window's error handler, the board mirrored).
    StrokeTool(Editor& editor, History& history, std::function<void()> refresh,
               std::function<void(const std::function<void()>&)> guarded)
        : editor_(editor),
          history_(history),
          refresh_(std::move(refresh)),
          guarded_(std::move(guarded)) {}

    void press(const PointerEvent& event) override;
    void move(const PointerEvent& event) override;
    void release(const PointerEvent& event) override;

private:
    Editor& editor_;
    History& history_;
    std::function<void()> refresh_;
    std::function<void(const std::function<void()>&)> guarded_;
    bool stroke_open_ = false;  // a pointer stroke's undo step is open
};

}  // namespace life
