// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QPolygonF>

// The pictures of the program, drawn in code. Each button picture is a two-colour bitmap, a dark
// green figure (0, 128, 0) on a grey field (157, 157, 161), whose grey is shown transparent.

inline constexpr QRgb picture_green = 0xFF008000u;
inline constexpr QRgb picture_grey = 0xFF9D9DA1u;

// The bitmaps as drawn, grey field included (50 x 35 unless noted).
QImage next_bitmap();       // an arrow pointing right
QImage calculate_bitmap();  // a number sign
QImage clear_bitmap();      // a wide, flat cross
QImage auto_bitmap();       // a solid triangle pointing right
QImage stop_bitmap();       // a solid square
QImage exit_bitmap();       // a cross, 35 x 35
QImage tick_bitmap();       // a tick

// A bitmap with its grey (the colour of its bottom-left pixel) made transparent.
QIcon transparent_picture(const QImage& bitmap);

QIcon next_picture();
QIcon calculate_picture();
QIcon clear_picture();
QIcon auto_picture();
QIcon stop_picture();
QIcon exit_picture();
QIcon tick_picture();

// The title-bar icon of every window: an irregular dark green blob on a transparent 32 x 32
// field, drawn without smoothing. The installed application icon is the same blob.
QIcon window_icon();

// The application's id: the name of its desktop entry and of its installed icon.
inline constexpr char application_id[] = "io.github.zhizn.Zhizn";

// The icon of the windows: the installed application icon where the icon theme has it,
// otherwise the drawn window_icon().
QIcon application_icon();

// The blob's outline on a field of `size` x `size` (the same shape at every size).
QPolygonF icon_outline(double size);
// The blob on a transparent field of `size` x `size`: smoothed at every size but 32.
QImage icon_image(int size);
