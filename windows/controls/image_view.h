// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <utility>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QVector>
#include <QWidget>

#include "board/age_colours.h"
#include "board/board.h"
#include "board/view_transform.h"

// What the control draws over the picture, in picture pixels: a rectangle's outline and filled
// rectangles. It is drawn on the screen only, never into the picture or the surface, so whatever
// reads the surface sees the board as if it were not there.
struct Overlay {
    QRect outline;         // null: none; the outline covers the rectangle's border pixels
    QVector<QRect> marks;  // filled
    QColor color;
    // Filled each in a colour of its own, before `marks` (a paste's dying squares).
    QVector<std::pair<QRect, QColor>> shaded;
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
// The view: at zoom z (see zoom_steps) the control keeps its size and shows part of the picture,
// every picture pixel a z x z block of the pixels it would have at zoom 1; the wheel pans (Shift:
// sideways), Ctrl + wheel zooms at the pointer, a drag with the middle button pans. With ages
// shown, every live cell's square is drawn in its age band's colour. Both are drawn on the
// screen only: the surface and picture() stay the board's two-colour picture.
//
// Pointer positions are given in picture pixels, at every zoom.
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

    // What the control shows at zoom 1: picture() with the ages' colours when they are shown.
    const QImage& shown_picture() const { return ages_ != nullptr ? aged_ : picture_; }

    int zoom() const { return view_.zoom; }
    // The part of the picture shown (picture pixels, right and bottom exclusive).
    QRect shown_part() const;
    // Zooms keeping the middle of the control in place, or the picture pixel under `position`.
    void set_zoom(int zoom);
    void zoom_at(int zoom, QPointF position);
    // Moves the view by (dx, dy) pixels of the control, as far as the picture's edges allow;
    // with board panning on, what the edges stop goes on as PanBeyond.
    void pan(int dx, int dy);
    // Board panning (for a board larger than its picture): the wheel pans at zoom 1 too, and a pan
    // past the picture's edges is passed on (PanBeyond) for the board to move under the picture.
    void set_board_panning(bool on) { board_panning_ = on; }

    // Shows every live cell of `board`'s world in its age band's colour, or (null) the two
    // colours again. The board must outlive the control or a later call with null.
    void show_ages(const life::Board* board);
    bool ages_shown() const { return ages_ != nullptr; }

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
    // The zoom changed (by the wheel or a call).
    void ZoomChanged(int zoom);
    // With board panning on: a pan went (dx, dy) picture pixels past the picture's edges.
    void PanBeyond(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void copy(const life::Rect& rect);
    // Copies a rectangle of picture_ into aged_ and paints the ages over aged_; returns the
    // rectangle of aged_ that changed, `rect` included.
    QRect paint_ages(const QRect& rect);
    // What the control shows at zoom 1, in its own pixels: shown_picture() at a whole-number
    // ratio, device_ at a fractional one.
    const QImage& frame() const { return fractional() ? device_ : shown_picture(); }
    // A rectangle of picture pixels as a rectangle of frame(); and one of frame() as shown.
    QRect frame_rect(const QRect& picture_rect) const;
    QRect zoomed(const QRect& frame_rect) const;
    // Shows the frame's rectangle `rect` again: device_ and zoomed_ copied, the area repainted.
    void show_changed(const QRect& picture_rect);
    // Makes the view fit the frame's size, and zoomed_ the view.
    void fit_view();
    void magnify_all();
    void view_changed(int old_zoom);
    bool fractional() const;
    // The board's place in device pixels: the control's largest size times the ratio.
    QSize room() const;
    // A rectangle of picture pixels in device pixels of the control, by grid_.
    QRect device_rect(const QRect& picture_rect) const;
    // The pixel of frame() under a pointer coordinate of the control, at zoom 1.
    int frame_pixel(qreal coordinate) const;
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
    const life::Board* ages_ = nullptr;
    QImage aged_;  // with ages shown: picture_ with every live cell in its band's colour
    life::ViewTransform view_;    // over frame()
    QImage zoomed_;               // above zoom 1: the view of frame(), its size
    std::optional<QPoint> drag_;  // a middle-button drag: its last position
    bool board_panning_ = false;
    QPoint beyond_;  // zoomed pixels past the edges, not yet a whole picture pixel
};
