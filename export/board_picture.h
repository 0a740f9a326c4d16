// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "board/selection.h"
#include "export/pixels.h"
#include "model/world.h"

namespace life {

// The board's picture as the window shows it at zoom 1, for the exports.

// The pixels of the board's surface that the window shows: the top-left cols × cell size by
// rows × cell size of them, as far as the surface reaches. Empty before the surface exists.
Rect shown_area(const Board& board);

// The pixels of the selection's squares: from the grid line before its first column and row to
// the grid line after its last ones, within `shown` (the shown area). Empty when the selection
// has no square on the board.
Rect selection_area(const World& world, const Rect& shown, const Area& selection);

// The most dying colours a GIF picture shows: its palette holds 255 colours (the 256th entry
// stays for unchanged pixels), less the grid's, the background's and the cells'.
inline constexpr int gif_dying_shades = 252;

// The dying state whose colour a picture of at most `shades` dying colours shows for `state`
// (2 .. states - 1): the state itself while the rule has no more dying states than that. Else the
// dying states are cut into `shades` runs of consecutive states, as equal as can be, and each
// state shows its run's first state, so that the ramp keeps its order and starts where the
// board's does (under B3/S23/C256, 254 dying states in 252 colours: state 3 shows the colour of
// state 2 and state 130 that of state 129, every other state its own).
int shown_state(int state, int states, int shades);

// The colours of a GIF board picture: the grid's, the background's and the cells', each once,
// then under a rule of `states` > 2 the dying squares' ramp (dying_color) of the states that
// shown_state shows in gif_dying_shades colours: at most 255 colours.
std::vector<Color> picture_palette(Color back, Color cell, int states = 2);

// Draws, without a surface, the picture that redraw_board paints for a world, in the top-left
// `width` × `height` pixels: black grid lines on every multiple of the cell size, each square's
// inside in `cell` where the field holds a cell, in the dying colour over a dying square and in
// `back` elsewhere. Equal pixel for pixel to
// redraw_board's surface inside the shown area (checked by the tests for every cell size), as
// long as the rule has no more dying states than `shades`; beyond, a dying square shows the
// colour of shown_state(state, states, shades), as a GIF picture must. The
// pixels are kept for view(), which stays valid until the next draw.
//
// Cost: linear in the pixels; each row of squares is built once and copied for the rows of
// pixels inside it.
class PictureDrawer {
public:
    PictureDrawer(int width, int height, Color back, Color cell, int shades = 256);
    void draw(const World& world);
    PixelView view() const { return {pixels_.data(), width_, height_, width_}; }

private:
    void draw_square_row(const World& world, int square_row, Color* out) const;

    int width_;
    int height_;
    Color back_;
    Color cell_;
    int shades_;
    std::vector<Color> pixels_;
};

}  // namespace life
