// SPDX-License-Identifier: GPL-3.0-or-later
// The selection tool's gestures on a board of 10 x 8 squares of 7 pixels.

#include "board/selection_tool.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace life {
namespace {

enum class Event { press, drag, release };

struct Step {
    Event event;
    std::int32_t px, py;
};

struct Gesture {
    const char* name;
    std::optional<Area> before;
    std::vector<Step> steps;
    std::optional<Area> after;
    std::optional<Position> released;  // what the last release returned
    std::optional<Position> moving;    // moving() after the last step before a release
};

TEST(SelectionTool, GesturesMarkRemoveAndMove) {
    constexpr Area marked{1, 1, 4, 2};
    const Gesture gestures[] = {
        {"drag marks",
         std::nullopt,
         {{Event::press, 10, 10}, {Event::drag, 30, 20}, {Event::release, 30, 20}},
         marked,
         std::nullopt,
         std::nullopt},
        {"drag up and left",
         std::nullopt,
         {{Event::press, 30, 20}, {Event::release, 10, 10}},
         marked,
         std::nullopt,
         std::nullopt},
        {"click outside removes",
         marked,
         {{Event::press, 50, 50}, {Event::release, 50, 50}},
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"click inside removes",
         marked,
         {{Event::press, 15, 10}, {Event::release, 20, 13}},
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"a drag back to the pressed square marks it",
         std::nullopt,
         {{Event::press, 10, 10}, {Event::drag, 30, 30}, {Event::release, 10, 10}},
         Area{1, 1, 1, 1},
         std::nullopt,
         std::nullopt},
        {"drag beyond the board stops at its edge",
         std::nullopt,
         {{Event::press, 10, 10}, {Event::release, -20, 200}},
         Area{0, 1, 2, 7},
         std::nullopt,
         std::nullopt},
        {"drag of the selection asks for a move",
         marked,
         {{Event::press, 15, 10}, {Event::drag, 36, 30}},
         marked,
         std::nullopt,
         Position{3, 3}},
        {"released, the move is handed back",
         marked,
         {{Event::press, 15, 10}, {Event::drag, 36, 30}, {Event::release, 36, 30}},
         marked,
         Position{3, 3},
         std::nullopt},
        {"dragged back, no move",
         marked,
         {{Event::press, 15, 10}, {Event::drag, 40, 40}, {Event::release, 15, 10}},
         marked,
         std::nullopt,
         std::nullopt},
        {"pixel -1 lies in square -1",
         Area{0, 0, 2, 2},
         {{Event::press, 3, 3}, {Event::release, -1, 3}},
         Area{0, 0, 2, 2},
         Position{-1, 0},
         std::nullopt},
        {"release without a press",
         marked,
         {{Event::release, 40, 40}},
         marked,
         std::nullopt,
         std::nullopt},
    };
    for (const Gesture& g : gestures) {
        World world;
        world.set_area(70, 56);
        world.set_cell_size(7);
        world.reset_field();
        SelectionTool tool(world);
        tool.selection = g.before;
        std::optional<Position> released;
        for (const Step& step : g.steps) {
            switch (step.event) {
                case Event::press: tool.press(step.px, step.py); break;
                case Event::drag: tool.drag(step.px, step.py); break;
                case Event::release: released = tool.release(step.px, step.py); break;
            }
        }
        EXPECT_EQ(tool.selection, g.after) << g.name;
        EXPECT_EQ(released, g.released) << g.name;
        EXPECT_EQ(tool.moving(), g.moving) << g.name;
    }
}

}  // namespace
}  // namespace life
