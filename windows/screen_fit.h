// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

// How a window whose layout has a fixed size fits the screen it opens on.

// The sizes of the window: the smallest and largest it may be given, and the size it opens at.
struct WindowLimits {
    QSize minimum;
    QSize maximum;
    QSize initial;
};

// The smallest size a window is shrunk to on a screen too small for its layout.
inline constexpr QSize smallest_window{240, 160};

// `layout` is the window's size without the frame, `room` the screen's free area less the
// frame. Where the layout fits, the window is fixed at it (minimum = maximum = initial). Where it
// does not, the window can be resized between smallest_window (or less, on a tinier screen) and
// the layout, and opens as large as the room allows.
WindowLimits window_limits(QSize layout, QSize room);

// The scale factor the windows run at, for a window of `outer` device-independent pixels (its
// frame included) on a screen whose free area is `room` device pixels, where the desktop asks for
// `desktop`: the desktop's factor where the window fits at it; otherwise the largest multiple of
// 1/4 below it, and at least 1, at which the window fits (at a quarter step every layout
// position that is a multiple of 4 lands on a whole device pixel); 1 where it fits at none, and
// the window then scrolls. A desktop factor at or below 1 is kept.
qreal fitting_scale_factor(qreal desktop, QSize outer, QSize room);

// The main window's outer size at factor 1 for a given layout size: the layout and a classic
// frame.
QSize framed(QSize layout);

// Applies window_limits to `window` for the free area of the screen it will open on, counting a
// classic frame around it (4 pixels at the sides and the bottom, 23 at the top).
void fit_to_screen(QWidget& window, QSize layout);
