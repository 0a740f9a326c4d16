// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pointer.h"

#include <QTest>
#include <QWindow>

namespace {

// A widget's window has a handle only once its native window exists, so show the window before
// using these helpers.
QWindow* window_of(QWidget* widget) { return widget->window()->windowHandle(); }

// QTest takes positions relative to the window it sends to, so the widget's offset inside its
// top-level window is added.
QPoint in_window(QWidget* widget, QPoint position) {
    return widget->mapTo(widget->window(), position);
}

}  // namespace

namespace pointer {

void press(QWidget* widget, QPoint position, Qt::MouseButton button) {
    QTest::mousePress(window_of(widget), button, {}, in_window(widget, position));
}

void release(QWidget* widget, QPoint position, Qt::MouseButton button) {
    QTest::mouseRelease(window_of(widget), button, {}, in_window(widget, position));
}

void move(QWidget* widget, QPoint position) {
    QTest::mouseMove(window_of(widget), in_window(widget, position));
}

void click(QWidget* widget, QPoint position, Qt::MouseButton button) {
    // No move is sent first; call move() where hovering matters.
    press(widget, position, button);
    release(widget, position, button);
}

}  // namespace pointer
