// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/screen_fit.h"

#include <cmath>

#include <QScreen>
#include <QWidget>

namespace {

constexpr QSize classic_frame{8, 27};

}  // namespace

WindowLimits window_limits(QSize layout, QSize room) {
    if (layout.width() <= room.width() && layout.height() <= room.height())
        return {layout, layout, layout};
    const QSize initial = layout.boundedTo(room).expandedTo(QSize(1, 1));
    return {smallest_window.boundedTo(initial), layout, initial};
}

qreal fitting_scale_factor(qreal desktop, QSize outer, QSize room) {
    const auto fits = [&](qreal factor) {
        return std::ceil(outer.width() * factor - 1e-9) <= room.width() &&
               std::ceil(outer.height() * factor - 1e-9) <= room.height();
    };
    if (desktop <= 1 || fits(desktop))
        return desktop;
    for (qreal factor = std::floor(desktop * 4 - 1e-6) / 4; factor > 1; factor -= 0.25)
        if (fits(factor))
            return factor;
    return 1;
}

QSize framed(QSize layout) { return layout + classic_frame; }

void fit_to_screen(QWidget& window, QSize layout) {
    const QScreen* screen = window.screen();
    const QSize room =
        screen != nullptr ? screen->availableGeometry().size() - classic_frame : layout;
    const WindowLimits limits = window_limits(layout, room);
    window.setMinimumSize(limits.minimum);
    window.setMaximumSize(limits.maximum);
    window.resize(limits.initial);
}
