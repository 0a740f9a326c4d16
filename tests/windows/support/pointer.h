// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QWidget>

// Real pointer input for a widget of a shown window: the events go through the window, as the
// window system delivers them, so Qt's implicit grab and the held-button state are those of a
// real drag. Positions are in the widget's coordinates and may lie outside it.
namespace pointer {

void press(QWidget* widget, QPoint position, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* widget, QPoint position, Qt::MouseButton button = Qt::LeftButton);
// A move with whatever buttons are held after the presses and releases above.
void move(QWidget* widget, QPoint position);
void click(QWidget* widget, QPoint position, Qt::MouseButton button = Qt::LeftButton);

}  // namespace pointer
