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

int pixel_of(qreal coordinate) {
    return int(std::floor(coordinate));
}

}  // namespace

ImageView::ImageView(life::Image& image, QWidget* parent) : QWidget(parent), image_(image) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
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
    update(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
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
    const QRect shown = area.intersected(picture_.rect());
    if (shown != area)
        painter.fillRect(area, palette().color(QPalette::Window));
    if (!shown.isEmpty())
        painter.drawImage(shown, picture_, shown);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->buttons(), event->modifiers(),
                   pixel_of(event->position().x()), pixel_of(event->position().y()));
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->buttons(), event->modifiers(), pixel_of(event->position().x()),
                   pixel_of(event->position().y()));
}
