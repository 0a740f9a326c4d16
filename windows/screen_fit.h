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

// Applies window_limits to `window` for the free area of the screen it will open on, counting a
// classic frame around it (4 pixels at the sides and the bottom, 23 at the top).
void fit_to_screen(QWidget& window, QSize layout);
