#include "windows/screen_fit.h"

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

void fit_to_screen(QWidget& window, QSize layout) {
    const QScreen* screen = window.screen();
    const QSize room =
        screen != nullptr ? screen->availableGeometry().size() - classic_frame : layout;
    const WindowLimits limits = window_limits(layout, room);
    window.setMinimumSize(limits.minimum);
    window.setMaximumSize(limits.maximum);
    window.resize(limits.initial);
}
