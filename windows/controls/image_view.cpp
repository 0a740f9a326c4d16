// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controls/image_view.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace {

// 0x00BBGGRR as the surface stores it to Qt's 0xAARRGGBB, opaque.
QRgb to_rgb(life::Color color) {
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

int pixel_of(qreal coordinate) { return int(std::floor(coordinate)); }

}  // namespace

ImageView::ImageView(life::Image& image, QWidget* parent) : QWidget(parent), image_(image) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

int ImageView::scale() const { return std::max(1, int(std::floor(devicePixelRatioF() + 1e-9))); }

qreal ImageView::zoom() const { return scale() / devicePixelRatioF(); }

QSize ImageView::shown_size(QSize image_size) const {
    const qreal factor = zoom();
    return {int(std::ceil(image_size.width() * factor - 1e-9)),
            int(std::ceil(image_size.height() * factor - 1e-9))};
}

QRect ImageView::shown_rect(const QRect& picture_rect) const {
    const qreal factor = zoom();
    if (factor == 1)
        return picture_rect;
    const QRectF scaled(picture_rect.x() * factor, picture_rect.y() * factor,
                        picture_rect.width() * factor, picture_rect.height() * factor);
    return scaled.toAlignedRect();
}

void ImageView::refresh() {
    life::Canvas& surface = image_.surface();
    if (!surface.exists())
        return;
    life::Rect rect = surface.take_dirty();
    if (picture_.size() != QSize(surface.width(), surface.height())) {
        picture_ = QImage(surface.width(), surface.height(), QImage::Format_RGB32);
        rect = life::Rect{0, 0, surface.width(), surface.height()};
    }
    if (rect.empty())
        return;
    copy(rect);
    update(shown_rect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top)));
}

void ImageView::copy(const life::Rect& rect) {
    const life::Canvas& surface = image_.surface();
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

void ImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const qreal factor = zoom();
    const QRect shown = area.intersected(shown_rect(picture_.rect()));
    if (shown != area)
        painter.fillRect(area, palette().color(QPalette::Window));
    if (shown.isEmpty())
        return;
    if (factor == 1) {
        painter.drawImage(shown, picture_, shown);
    } else {
        // Each picture pixel covers scale() x scale() device pixels exactly; the painter's clip
        // keeps the copy to the dirty area.
        painter.setClipRect(shown);
        painter.scale(factor, factor);
        painter.drawImage(0, 0, picture_);
    }
    paint_overlay(painter);
}

QRect ImageView::overlay_bounds() const {
    QRect bounds = overlay_.outline;
    for (const QRect& mark : overlay_.marks)
        bounds = bounds.united(mark);
    return bounds;
}

void ImageView::set_overlay(const Overlay& overlay) {
    if (overlay == overlay_)
        return;
    const QRect before = overlay_bounds();
    overlay_ = overlay;
    update(shown_rect(before.united(overlay_bounds())));
}

// The outline is drawn twice, a solid line of the overlay's colour under a dashed black one, so
// that it shows on every background colour and on the black grid.
void ImageView::paint_overlay(QPainter& painter) const {
    for (const QRect& mark : overlay_.marks)
        painter.fillRect(mark, overlay_.color);
    if (overlay_.outline.isNull())
        return;
    const QRectF line = QRectF(overlay_.outline).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(overlay_.color, 1));
    painter.drawRect(line);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(line);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->buttons(), event->modifiers(),
                   pixel_of(event->position().x() / zoom()),
                   pixel_of(event->position().y() / zoom()));
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->button(), event->buttons(), event->modifiers(),
                 pixel_of(event->position().x() / zoom()),
                 pixel_of(event->position().y() / zoom()));
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->buttons(), event->modifiers(), pixel_of(event->position().x() / zoom()),
                   pixel_of(event->position().y() / zoom()));
}
