// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controls/image_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "model/squares.h"

namespace {

// 0x00BBGGRR as the surface stores it to Qt's 0xAARRGGBB, opaque.
QRgb to_rgb(life::Color color) {
    // The red and blue bytes change places and green stays put: 0x00112233 becomes 0xFF332211.
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// Floor, not a cast: -0.5 becomes -1, so a pointer just left of the control does not count as
// pixel 0.
int pixel_of(qreal coordinate) { return int(std::floor(coordinate)); }

// Pixels of the control the view moves by for one notch of the wheel.
constexpr int wheel_pan = 60;

// QRect::right() is the last column inside, while the right edge of life::Rect is exclusive, so it
// is built from the width: left 2, width 3 gives right 5.
life::Rect to_life(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect to_qt(const life::Rect& rect) {
    // An empty rectangle becomes the null QRect, which QRect::united leaves out of the union.
    return rect.empty()
               ? QRect()
               : QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Callers treat the result as one array of width x height pixels. That holds for the 32-bit images
// made here, whose scan lines have no padding.
const std::uint32_t* pixels_of(const QImage& image) {
    return reinterpret_cast<const std::uint32_t*>(image.constBits());
}

// The smallest rectangle holding both.
life::Rect united(const life::Rect& a, const life::Rect& b) {
    // An empty rectangle must not enter the minimum and maximum: an empty one at the origin would
    // stretch {10, 10, 20, 20} to {0, 0, 20, 20}.
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

GridScale GridScale::fitting(int cell, int line, QSize picture, QSize room) {
    // Both are kept at 1 or more because the divisions below and in the two mappings rely on it.
    GridScale grid{std::max(cell, 1), std::max(line, 1), 0};
    grid.period = grid.cell * grid.line;
    // Rounded up, so a partial last square counts: 101 picture pixels in squares of 10 make 11
    // columns.
    const int cols = (picture.width() + grid.cell - 1) / grid.cell;
    const int rows = (picture.height() + grid.cell - 1) / grid.cell;
    // In a room 167 device pixels wide and high, 11 columns and rows give a period of 167 / 11 =
    // 15. A cell of 1 has no inside to stretch, so its period stays equal to the line.
    if (grid.cell > 1 && cols > 0 && rows > 0)
        grid.period = std::max(grid.period, std::min(room.width() / cols, room.height() / rows));
    return grid;
}

int GridScale::to_device(int x) const {
    // Floor division keeps the offset within 0 to cell - 1 for negative x too: with cell 10, x =
    // -3 is square -1, offset 7.
    const int square = life::floor_div(x, cell);
    const int offset = x - square * cell;
    const int inside = offset == 0 ? 0 : line + (offset - 1) * (period - line) / (cell - 1);
    return square * period + inside;
}

// The inverse of to_device: the last picture pixel of the square that starts at or before `d`.
int GridScale::to_picture(int d) const {
    const int square = life::floor_div(d, period);
    const int offset = d - square * period;
    // Every device pixel of the grid line shows the square's first picture pixel. With a cell of 1
    // the period equals the line, so this returns before the division by period - line.
    if (offset < line)
        return square * cell;
    const int inside = ((offset - line + 1) * (cell - 1) - 1) / (period - line);
    return square * cell + 1 + std::min(inside, cell - 2);
}

ImageView::ImageView(life::Image& image, QWidget* parent) : QWidget(parent), image_(image) {
    setMouseTracking(true);
    // Qt does not clear the background before a paint event, so paintEvent has to fill whatever
    // the picture leaves uncovered.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

// The small addend keeps a ratio stored a hair under a whole number from dropping to the number
// below.
int ImageView::scale() const { return std::max(1, int(std::floor(devicePixelRatioF() + 1e-9))); }

// A ratio below 1 counts as fractional too, since scale() is at least 1.
bool ImageView::fractional() const { return std::abs(devicePixelRatioF() - scale()) > 1e-9; }

// shown_size() uses the new value at once; grid_ follows only at the next refresh(), through
// fit_grid().
void ImageView::set_cell_size(int cell_size) { cell_size_ = std::max(cell_size, 1); }

QSize ImageView::room() const {
    const qreal ratio = devicePixelRatioF();
    return {int(std::floor(maximumWidth() * ratio + 1e-9)),
            int(std::floor(maximumHeight() * ratio + 1e-9))};
}

QSize ImageView::shown_size(QSize image_size) const {
    if (!fractional())
        return image_size;
    const GridScale grid = GridScale::fitting(cell_size_, scale(), image_size, room());
    const qreal ratio = devicePixelRatioF();
    // Rounded up so that the last device column and row have room: 151 device pixels at ratio 1.5
    // need 101. The small subtrahend keeps an exact 150 / 1.5 at 100.
    return {int(std::ceil(grid.to_device(image_size.width()) / ratio - 1e-9)),
            int(std::ceil(grid.to_device(image_size.height()) / ratio - 1e-9))};
}

QRect ImageView::device_rect(const QRect& picture_rect) const {
    const QPoint from(grid_.to_device(picture_rect.left()), grid_.to_device(picture_rect.top()));
    // The far corner is the mapped start of the next pixel, so neighbouring rectangles meet
    // without a gap. A size cannot be mapped alone, because picture pixels differ in device width.
    const QPoint to(grid_.to_device(picture_rect.left() + picture_rect.width()),
                    grid_.to_device(picture_rect.top() + picture_rect.height()));
    return {from, QSize(to.x() - from.x(), to.y() - from.y())};
}

QRect ImageView::frame_rect(const QRect& picture_rect) const {
    return fractional() ? device_rect(picture_rect) : picture_rect;
}

QRect ImageView::zoomed(const QRect& frame_rect) const {
    const int z = view_.zoom;
    if (z == 1)
        return frame_rect;
    // The view's position is in zoomed pixels, so it is subtracted after multiplying: at zoom 3
    // and position 10, x = 5 and width 2 become x = 5 and width 6.
    return {frame_rect.x() * z - view_.x, frame_rect.y() * z - view_.y, frame_rect.width() * z,
            frame_rect.height() * z};
}

QRect ImageView::shown_rect(const QRect& picture_rect) const {
    const QRect placed = zoomed(frame_rect(picture_rect));
    if (!fractional())
        return placed;
    const QRectF device(placed);
    const qreal ratio = devicePixelRatioF();
    // Rounding outwards keeps partly covered pixels in the repaint: device pixel 34 at ratio 1.5
    // spans 22.67 to 23.33, so columns 22 and 23 are taken.
    return QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect();
}

// Qt gives the pointer's device pixel rounded to a whole device-independent one, so at a
// fractional ratio the device pixel nearest to it is the best guess (and exact where the position
// is not rounded).
int ImageView::frame_pixel(qreal coordinate) const {
    return fractional() ? pixel_of(coordinate * devicePixelRatioF() + 0.5) : pixel_of(coordinate);
}

QPoint ImageView::picture_point(QPointF position) const {
    // The steps of shown_rect() are undone in reverse: control to frame pixels, then the zoom,
    // then the grid.
    const int x = view_.to_picture_x(frame_pixel(position.x()));
    const int y = view_.to_picture_y(frame_pixel(position.y()));
    if (!fractional())
        return {x, y};
    return {grid_.to_picture(x), grid_.to_picture(y)};
}

QRect ImageView::shown_part() const {
    const life::Rect part = view_.shown();
    if (!fractional())
        return to_qt(part);
    const QPoint from(grid_.to_picture(part.left), grid_.to_picture(part.top));
    // The part's right and bottom are exclusive, while a QRect made from two points includes both,
    // hence the - 1.
    const QPoint to(grid_.to_picture(part.right - 1), grid_.to_picture(part.bottom - 1));
    return QRect(from, to);
}

void ImageView::set_zoom(int zoom) {
    const int old = view_.zoom;
    view_.zoom_centre(zoom);
    view_changed(old);
}

void ImageView::zoom_at(int zoom, QPointF position) {
    const int old = view_.zoom;
    view_.zoom_at(zoom, frame_pixel(position.x()), frame_pixel(position.y()));
    view_changed(old);
}

void ImageView::pan(int dx, int dy) {
    // The view lies over frame(), which is in device pixels at a fractional ratio, so the
    // control's distances are converted first.
    const qreal ratio = fractional() ? devicePixelRatioF() : 1.0;
    const QPoint wanted(int(std::lround(dx * ratio)), int(std::lround(dy * ratio)));
    // Kept so that the distance really moved can be told from the distance asked for.
    const QPoint was(view_.x, view_.y);
    view_.pan(wanted.x(), wanted.y());
    view_changed(view_.zoom);
    if (!board_panning_)
        return;
    // At zoom 4, asking for 10 and moving 3 leaves 7 beyond the edge: one whole step is passed on
    // and 3 wait for the next pan, so slow drags lose nothing.
    beyond_ += wanted - (QPoint(view_.x, view_.y) - was);
    const QPoint whole(beyond_.x() / view_.zoom, beyond_.y() / view_.zoom);
    beyond_ -= whole * view_.zoom;
    if (!whole.isNull())
        emit PanBeyond(whole.x(), whole.y());
}

void ImageView::view_changed(int old_zoom) {
    // The magnified copy is redone before the signal goes out, so receivers find the view and its
    // image in agreement.
    magnify_all();
    update();
    if (view_.zoom != old_zoom)
        emit ZoomChanged(view_.zoom);
}

void ImageView::magnify_all() {
    const QImage& shown = frame();
    // At zoom 1 the frame is drawn directly, so the magnified copy is let go.
    if (view_.zoom == 1 || shown.isNull()) {
        zoomed_ = QImage();
        return;
    }
    if (zoomed_.size() != shown.size())
        zoomed_ = QImage(shown.size(), QImage::Format_RGB32);
    life::magnify(view_, pixels_of(shown), reinterpret_cast<std::uint32_t*>(zoomed_.bits()),
                  life::Rect{0, 0, view_.width, view_.height});
}

void ImageView::fit_view() {
    const QSize size = frame().size();
    if (size == QSize(view_.width, view_.height))
        return;
    view_.width = size.width();
    view_.height = size.height();
    view_.clamp();
    magnify_all();
    update();
}

void ImageView::show_ages(const life::Board* board) {
    ages_ = board;
    // Without an old copy, paint_ages() takes the whole picture afresh, so no colours of a former
    // board remain.
    aged_ = QImage();
    // Before the first copy there is nothing to colour; refresh() will do it, as ages_ is already
    // set.
    if (picture_.isNull())
        return;
    if (ages_ != nullptr)
        paint_ages(picture_.rect());
    show_changed(picture_.rect());
}

QRect ImageView::paint_ages(const QRect& rect) {
    QRect changed = rect;
    // Needs ages_ set. A missing or wrongly sized copy is replaced whole, and then the whole
    // picture counts as changed.
    if (aged_.size() != picture_.size()) {
        aged_ = picture_.copy();
        changed = picture_.rect();
    } else {
        // The two-colour pixels are put back first, so a square whose cell has died loses its age
        // colour. An empty rectangle copies nothing.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(picture_.constScanLine(y)) + rect.left(),
                        rect.width(), reinterpret_cast<QRgb*>(aged_.scanLine(y)) + rect.left());
    }
    // The ramp is converted because the picture's pixels are already in Qt's colour order, not the
    // surface's.
    const life::AgeRamp ramp =
        life::converted(life::age_ramp(ages_->back_color, life::grid_color), to_rgb);
    const life::Rect aged = life::paint_ages(
        ages_->world(), ramp, to_rgb(ages_->cell_color), pixels_of(picture_),
        reinterpret_cast<std::uint32_t*>(aged_.bits()), picture_.width(), picture_.height(),
        {image_.surface().origin_x(), image_.surface().origin_y()});
    return changed.united(to_qt(aged));
}

void ImageView::show_changed(const QRect& picture_rect) {
    // device_ must be brought up to date first: at a fractional ratio it is the frame that the
    // magnifying below reads.
    if (fractional())
        copy_to_device(picture_rect);
    // When the sizes disagree this step is left out; in a refresh, fit_view() then rebuilds the
    // whole magnified copy for the new frame size.
    if (view_.zoom > 1 && zoomed_.size() == frame().size() &&
        QSize(view_.width, view_.height) == zoomed_.size()) {
        life::magnify(view_, pixels_of(frame()), reinterpret_cast<std::uint32_t*>(zoomed_.bits()),
                      view_.to_view(to_life(frame_rect(picture_rect))));
    }
    update(shown_rect(picture_rect));
}

void ImageView::refresh() {
    life::Canvas& surface = image_.surface();
    if (!surface.exists())
        return;
    // What changed stays to be copied until a refresh gets through (memory may run out here).
    unshown_ = united(unshown_, surface.take_dirty());
    // A new image holds no earlier pixels, so the whole surface is marked for copying.
    if (picture_.size() != QSize(surface.width(), surface.height())) {
        picture_ = QImage(surface.width(), surface.height(), QImage::Format_RGB32);
        unshown_ = life::Rect{0, 0, surface.width(), surface.height()};
    }
    const life::Rect rect = unshown_;
    QRect changed;
    if (!rect.empty()) {
        copy(rect);
        changed = to_qt(rect).intersected(picture_.rect());
    }
    // Called even when the surface has not changed, since a cell can grow into another age band
    // while its two-colour square stays the same.
    if (ages_ != nullptr)
        changed = paint_ages(changed);
    if (!changed.isEmpty())
        show_changed(changed);
    // Cleared only after the copying and showing above; an exception before this point leaves the
    // rectangle for the next refresh.
    unshown_ = {};
    // fit_grid() goes first because it may replace device_, whose size fit_view() then reads
    // through frame().
    fit_grid();
    fit_view();
}

void ImageView::copy(const life::Rect& rect) {
    const life::Canvas& surface = image_.surface();
    // The changed rectangle is clipped to the surface. Writing the same coordinates into picture_
    // is within bounds because refresh() has already matched its size.
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, surface.width());
    const int bottom = std::min(rect.bottom, surface.height());
    for (int y = std::max(rect.top, 0); y < bottom; ++y) {
        const life::Color* from = surface.pixels().data() + std::size_t(y) * surface.width();
        auto* to = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = left; x < right; ++x)
            to[x] = to_rgb(from[x]);
    }
}

void ImageView::fit_grid() {
    if (!fractional()) {
        device_ = QImage();
        return;
    }
    const GridScale grid =
        GridScale::fitting(cell_size_, scale(), QSize(image_.width(), image_.height()), room());
    const QSize size(grid.to_device(picture_.width()), grid.to_device(picture_.height()));
    // With the same grid and size, device_ is already current: show_changed() has copied the
    // changed part.
    if (grid == grid_ && device_.size() == size)
        return;
    grid_ = grid;
    device_ = QImage(size, QImage::Format_RGB32);
    // Both grid_ and device_ must be set before this, as the copy maps through one and clips to
    // the other.
    copy_to_device(picture_.rect());
    update();
}

// Cost: linear in the device pixels of the rectangle.
void ImageView::copy_to_device(const QRect& picture_rect) {
    // A device_ not yet made has an empty rectangle, so nothing is copied until fit_grid() creates
    // it.
    const QRect area = device_rect(picture_rect).intersected(device_.rect());
    if (area.isEmpty())
        return;
    // The column mapping is the same for every row, so it is worked out once and the inner loop
    // does no division.
    std::vector<int> columns(std::size_t(area.width()));
    for (int x = area.left(); x <= area.right(); ++x)
        columns[std::size_t(x - area.left())] = grid_.to_picture(x);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from =
            reinterpret_cast<const QRgb*>(shown_picture().constScanLine(grid_.to_picture(y)));
        auto* to = reinterpret_cast<QRgb*>(device_.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            to[x] = from[columns[std::size_t(x - area.left())]];
    }
}

void ImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const QRect shown = area.intersected(shown_rect(picture_.rect()));
    // At a fractional ratio the control's last device column and row may lie past the picture.
    if (shown != area || fractional())
        painter.fillRect(area, palette().color(QPalette::Window));
    if (shown.isEmpty())
        return;
    const bool zooming = view_.zoom > 1 && !zoomed_.isNull();
    if (!fractional()) {
        // One rectangle serves as target and source, since here a control pixel and a frame pixel
        // have the same coordinates.
        painter.drawImage(shown, zooming ? zoomed_ : shown_picture(), shown);
    } else {
        // The painter works in device pixels, so each one of device_ lands on one of the screen;
        // the clip keeps the copy to the dirty area.
        painter.setClipRect(shown);
        const qreal ratio = devicePixelRatioF();
        painter.scale(1 / ratio, 1 / ratio);
        painter.drawImage(0, 0, zooming ? zoomed_ : device_);
    }
    // Drawn last, to lie over the picture. At a fractional ratio the painter is still scaled to
    // device pixels, as the overlay's coordinates need.
    paint_overlay(painter);
}

QRect ImageView::overlay_bounds() const {
    QRect bounds = overlay_.outline;
    for (const QRect& mark : overlay_.marks)
        bounds = bounds.united(mark);
    for (const auto& [mark, color] : overlay_.shaded)
        bounds = bounds.united(mark);
    return bounds;
}

void ImageView::set_overlay(const Overlay& overlay) {
    if (overlay == overlay_)
        return;
    // Taken before the assignment, so that the old overlay's area is repainted as well and leaves
    // no trace.
    const QRect before = overlay_bounds();
    overlay_ = overlay;
    update(shown_rect(before.united(overlay_bounds())));
}

// The outline is drawn twice, a solid line of the overlay's colour under a dashed black one, so
// that it shows on every background colour and on the black grid. At a fractional ratio the
// painter works in device pixels and the outline is as wide as a grid line.
void ImageView::paint_overlay(QPainter& painter) const {
    const bool device = fractional();
    const auto placed = [&](const QRect& rect) { return zoomed(frame_rect(rect)); };
    for (const auto& [mark, color] : overlay_.shaded)
        painter.fillRect(placed(mark), color);
    for (const QRect& mark : overlay_.marks)
        painter.fillRect(placed(mark), overlay_.color);
    if (overlay_.outline.isNull())
        return;
    const qreal width = (device ? grid_.line : 1) * view_.zoom;
    const qreal half = width / 2;
    // A pen is centred on its path, so the path is moved in by half the width to keep the line on
    // the rectangle's own border pixels: at width 4, a 40-pixel side becomes 36.
    const QRectF line = QRectF(placed(overlay_.outline)).adjusted(half, half, -half, -half);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(overlay_.color, width));
    painter.drawRect(line);
    painter.setPen(QPen(Qt::black, width, Qt::DashLine));
    painter.drawRect(line);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    // The middle button starts a pan, but its press is still reported like any other.
    if (event->button() == Qt::MiddleButton)
        drag_ = event->position().toPoint();
    const QPoint at = picture_point(event->position());
    emit MouseDown(event->button(), event->buttons(), event->modifiers(), at.x(), at.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        drag_.reset();
    const QPoint at = picture_point(event->position());
    emit MouseUp(event->button(), event->buttons(), event->modifiers(), at.x(), at.y());
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    // Both are checked: the drag must have begun with a press here, and the button must still be
    // down.
    if (drag_ && event->buttons().testFlag(Qt::MiddleButton)) {
        const QPoint at = event->position().toPoint();
        // Old minus new: dragging 5 to the right pans by -5, so the picture follows the pointer.
        pan(drag_->x() - at.x(), drag_->y() - at.y());
        drag_ = at;
    }
    // Worked out after the pan, so the reported pixel is the one under the pointer in the moved
    // view.
    const QPoint at = picture_point(event->position());
    emit MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

// At zoom 1 without Ctrl the wheel is not the control's: it goes on to the window (which scrolls
// where the screen is too small for it), as it always has.
void ImageView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // A purely sideways turn has no zoom direction; it is still accepted below, so it does not
        // reach the window.
        if (delta.y() != 0)
            zoom_at(delta.y() > 0 ? life::zoom_in_step(zoom()) : life::zoom_out_step(zoom()),
                    event->position());
        event->accept();
        return;
    }
    if (view_.zoom == 1 && !board_panning_) {
        event->ignore();
        return;
    }
    // Qt reports 120 for a common wheel notch, which gives 60 pixels. Multiplying first keeps
    // finer steps: a delta of 30 moves 15. The minus makes turning the wheel up move the view up.
    QPoint move = -delta * wheel_pan / 120;
    // With Shift the vertical turn becomes the sideways one; a delta that is only horizontal is
    // used as it is.
    if (event->modifiers().testFlag(Qt::ShiftModifier))
        move = QPoint(move.y() != 0 ? move.y() : move.x(), 0);
    pan(move.x(), move.y());
    event->accept();
}
