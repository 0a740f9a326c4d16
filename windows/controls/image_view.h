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

// How the board's picture is drawn at a fractional device pixel ratio. Scaling every picture
// pixel by the ratio would give grid lines and squares of two sizes, so the picture's squares
// (`cell` picture pixels, the first column and row of each a grid line) are drawn instead
// `period` device pixels apart: each grid line `line` device pixels wide and each square's inside
// the rest, its picture pixels spread over it as evenly as whole device pixels allow. `period` is
// the largest that fits the board's place, and at least `cell` × `line`.
struct GridScale {
    int cell = 1;
    int line = 1;
    int period = 1;

    // `cell` picture pixels a square, `line` device pixels a grid line, in a place of `room`
    // device pixels for a picture of `picture` pixels.
    static GridScale fitting(int cell, int line, QSize picture, QSize room);
    // The first device pixel of picture pixel `x` (any integer; also the end of pixel x - 1).
    int to_device(int x) const;
    // The picture pixel that device pixel `d` shows (any integer).
    int to_picture(int d) const;
    bool operator==(const GridScale&) const = default;
};

// The image control: shows the top-left block of a core Image's surface at the control's size
// (at a fractional device pixel ratio through a GridScale) and passes pointer events on. It does
// not own the surface; refresh() copies what the core has changed since the last refresh, and
// paintEvent only puts that copy on the screen.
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

    // Device pixels per picture pixel at a whole-number device pixel ratio, and the width of a
    // grid line at a fractional one: the whole number at or below the ratio, at least 1.
    int scale() const;
    // The squares of the picture: `cell_size` picture pixels each, the first column and row of
    // each a grid line. Used only at a fractional ratio (see GridScale).
    void set_cell_size(int cell_size);
    // The control's size (device-independent pixels) that shows a picture of `image_size`.
    QSize shown_size(QSize image_size) const;
    // Device pixels of one square at a fractional ratio, 0 at a whole-number one.
    int square_period() const { return fractional() ? grid_.period : 0; }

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
    bool fractional() const;
    // The board's place in device pixels: the control's largest size times the ratio.
    QSize room() const;
    // A rectangle of picture pixels in device pixels of the control, by grid_.
    QRect device_rect(const QRect& picture_rect) const;
    // The picture pixel under a pointer position of the control.
    QPoint picture_point(QPointF position) const;
    // A rectangle of picture pixels in control coordinates, rounded outwards.
    QRect shown_rect(const QRect& picture_rect) const;
    // At a fractional ratio: makes grid_ and device_ fit the ratio and the picture's size, and
    // copies the picture into device_ again when they change.
    void fit_grid();
    // Copies a rectangle of picture pixels into device_.
    void copy_to_device(const QRect& picture_rect);
    // The picture pixels the overlay covers.
    QRect overlay_bounds() const;
    // Draws the overlay with the painter in picture pixels (whole ratio) or device pixels.
    void paint_overlay(QPainter& painter) const;

    life::Image& image_;
    QImage picture_;
    life::Rect unshown_;  // taken from the surface as changed, not yet copied (a refresh failed)
    Overlay overlay_;
    int cell_size_ = 1;
    GridScale grid_;
    QImage device_;  // at a fractional ratio: the picture as drawn, in device pixels
};
