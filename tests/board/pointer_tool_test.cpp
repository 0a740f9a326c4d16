// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/pointer_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/editing.h"
#include "board/history.h"
#include "tests/board/board_support.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using testing::records_of;
using testing::StartedBoard;

enum class Kind { press, move, release };

// One event of a gesture, at the middle of square (x, y) of a board of cell size 7.
struct Step {
    Kind kind;
    std::int32_t x;
    std::int32_t y;
    bool left_button_event;
    LeftButton left;
};

struct Gesture {
    const char* name;
    const char* tool;
    std::vector<std::pair<std::int32_t, std::int32_t>> cells_before;
    std::vector<Step> steps;
    std::size_t live_after;  // live cells once the gesture is over
    bool open_after;         // the stroke's undo step is still open
    int guarded;             // closings run as a command
    int undo_steps;          // the undo steps the gesture left (0 or 1)
};

constexpr LeftButton held = LeftButton::held;
constexpr LeftButton up = LeftButton::up;

const Gesture gestures[] = {
    {"a drawn stroke is one step",
     tool_draw,
     {},
     {{Kind::press, 2, 2, true, held},
      {Kind::move, 3, 2, false, held},
      {Kind::move, 4, 2, false, held},
      {Kind::release, 4, 2, true, up}},
     3,
     false,
     1,
     1},
    {"an erased stroke is one step",
     tool_erase,
     {{10, 10}, {11, 10}},
     {{Kind::press, 10, 10, true, held},
      {Kind::move, 11, 10, false, held},
      {Kind::release, 11, 10, true, up}},
     0,
     false,
     1,
     1},
    {"another button's release leaves the stroke open",
     tool_draw,
     {},
     {{Kind::press, 2, 2, true, held}, {Kind::release, 2, 2, false, held}},
     1,
     true,
     0,
     0},
    {"a held move without a press opens a stroke, a plain move closes it",
     tool_draw,
     {},
     {{Kind::move, 5, 5, false, held}, {Kind::move, 6, 5, false, up}},
     1,
     false,
     0,
     1},
    {"a press of another button draws nothing and opens nothing",
     tool_draw,
     {},
     {{Kind::press, 2, 2, false, up}, {Kind::release, 2, 2, false, up}},
     0,
     false,
     0,
     0},
};

TEST(StrokeTool, GesturesMakeOneUndoStepEach) {
    for (const Gesture& gesture : gestures) {
        StartedBoard started;
        for (const auto& [x, y] : gesture.cells_before)
            started.world.add_cell(x, y, 0, 0);
        started.board.redraw_board();
        History history(started.board);
        history.reset();
        Editor editor(started.board);
        editor.tool = gesture.tool;
        int refreshed = 0;
        int guarded = 0;
        StrokeTool tool(
            editor, history, [&] { ++refreshed; },
            [&](const std::function<void()>& steps) {
                ++guarded;
                steps();
            });
        const auto before = records_of(started.world);
        for (const Step& step : gesture.steps) {
            const PointerEvent event{step.x * 7 + 3, step.y * 7 + 3, step.left_button_event,
                                     step.left};
            step.kind == Kind::press  ? tool.press(event)
            : step.kind == Kind::move ? tool.move(event)
                                      : tool.release(event);
        }
        EXPECT_EQ(started.world.cells().size(), gesture.live_after) << gesture.name;
        EXPECT_EQ(history.is_open(), gesture.open_after) << gesture.name;
        EXPECT_EQ(guarded, gesture.guarded) << gesture.name;
        const int releases = static_cast<int>(
            std::count_if(gesture.steps.begin(), gesture.steps.end(),
                          [](const Step& step) { return step.kind == Kind::release; }));
        EXPECT_EQ(refreshed, static_cast<int>(gesture.steps.size()) - releases) << gesture.name;
        if (gesture.open_after)
            continue;
        int undone = 0;
        for (; history.can_undo(); ++undone)
            history.undo();
        EXPECT_EQ(undone, gesture.undo_steps) << gesture.name;
        EXPECT_EQ(records_of(started.world), before) << gesture.name << ": undone";
    }
}

}  // namespace
}  // namespace life
