// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "windows/Unit1.h"
#include "windows/controls/dialogs.h"

// How many pixels of the shown board break the rule: black grid lines every cell_size pixels,
// each square's interior in the cell colour where the field holds a cell, else the background.
inline int pixels_off_rule(const TForm1& form) {
    const QImage& picture = form.Image1->picture();
    const int size = form.world.cell_size();
    const QRgb grid = qRgb(0, 0, 0);
    const QRgb back = to_qcolor(form.board.back_color).rgb();
    const QRgb cell = to_qcolor(form.board.cell_color).rgb();
    int wrong = 0;
    for (int y = 0; y < form.Image1->height(); ++y) {
        for (int x = 0; x < form.Image1->width(); ++x) {
            const bool line = x % size == 0 || y % size == 0;
            const bool alive = form.world.field()[y / size][x / size] != nullptr;
            wrong += picture.pixel(x, y) != (line ? grid : alive ? cell : back);
        }
    }
    return wrong;
}
