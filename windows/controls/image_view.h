// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QVector>
#include <QWidget>

#include "board/board.h"

// What the control draws over the picture, in picture pixels: a rectangle's outline and filled
// rectangles. It is drawn on the screen only, never into the picture or the surface, so whatever
// reads the surface sees the board as if it were not there.
struct Overlay {
    QRect outline;         // null: none; the outline covers the rectangle's border pixels
    QVector<QRect> marks;  // filled
    QColor color;
    bool operator==(const Overlay&) const = default;
};

// The image control: shows the top-left block of a core Image's surface at the control's size
// and passes pointer events on. It does not own the surface; refresh() copies what the core has
// changed since the last refresh, and paintEvent only puts that copy on the screen.
//
// Pointer positions are given in picture pixels.
//
// Mouse tracking is on, so moves without a button arrive too. Qt's implicit grab keeps moves
// coming to this control while a button pressed on it is held, so during a drag that leaves it
// X and Y can be negative or beyond its size.
class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(life::Image& image, QWidget* parent);

    // Copies the surface's changed rectangle into the shown picture and schedules a repaint of
    // just that rectangle; the whole surface the first time the surface exists. Cost: linear in
    // the pixels of the changed rectangle.
    void refresh();

    // Device pixels per picture pixel: the whole number at or below the device pixel ratio, at
    // least 1. At a fractional ratio the picture is shown a little smaller than the control's
    // design size rather than with grid lines of two different widths.
    int scale() const;
    // The control's size (device-independent pixels) that shows a picture of `image_size`.
    QSize shown_size(QSize image_size) const;

    // The picture as last copied from the surface (null before the surface exists).
    const QImage& picture() const { return picture_; }

    // Replaces what is drawn over the picture, and repaints where it was and where it is.
    void set_overlay(const Overlay& overlay);
    const Overlay& overlay() const { return overlay_; }

signals:
    // A button was pressed: the button that caused it, the buttons and keys held, the position.
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys,
                   int x, int y);
    // The pointer moved: the buttons and keys held, the position.
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys, int x, int y);
    // A button was released: the button released, the buttons still held, the position.
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys,
                 int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void copy(const life::Rect& rect);
    // Device-independent pixels per picture pixel: scale() over the device pixel ratio, 1 at
    // every whole-number ratio.
    qreal zoom() const;
    // A rectangle of picture pixels in control coordinates, rounded outwards.
    QRect shown_rect(const QRect& picture_rect) const;
    // The picture pixels the overlay covers.
    QRect overlay_bounds() const;
    void paint_overlay(QPainter& painter) const;

    life::Image& image_;
    QImage picture_;
    Overlay overlay_;
};
