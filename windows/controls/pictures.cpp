// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controls/pictures.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

namespace {

// A grey field of the given size with a figure drawn on it in green, without anti-aliasing so
// that the bitmap keeps exactly two colours.
QImage bitmap(int width, int height, const std::function<void(QPainter&)>& figure) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(picture_grey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(QColor(picture_green));
    painter.setPen(Qt::NoPen);
    figure(painter);
    return image;
}

void thick_pen(QPainter& painter, int width) {
    painter.setPen(QPen(QColor(picture_green), width, Qt::SolidLine, Qt::FlatCap));
}

// A cross from corner to corner of the box from (left, top) to (right, bottom), `width` thick.
void cross(QPainter& painter, int width, int left, int top, int right, int bottom) {
    thick_pen(painter, width);
    painter.drawLine(left, top, right, bottom);
    painter.drawLine(left, bottom, right, top);
}

}  // namespace

QImage next_bitmap() {
    return bitmap(50, 35, [](QPainter& painter) {
        painter.drawRect(6, 13, 24, 9);
        painter.drawPolygon(QPolygon({{30, 5}, {44, 17}, {30, 29}}));
    });
}

QImage calculate_bitmap() {
    return bitmap(50, 35, [](QPainter& painter) {
        thick_pen(painter, 3);
        painter.drawLine(21, 5, 18, 30);
        painter.drawLine(32, 5, 29, 30);
        painter.drawLine(12, 13, 40, 13);
        painter.drawLine(10, 22, 38, 22);
    });
}

QImage clear_bitmap() {
    return bitmap(50, 35, [](QPainter& painter) { cross(painter, 4, 6, 9, 44, 26); });
}

QImage auto_bitmap() {
    return bitmap(50, 35, [](QPainter& painter) {
        painter.drawPolygon(QPolygon({{16, 5}, {38, 17}, {16, 29}}));
    });
}

QImage stop_bitmap() {
    return bitmap(50, 35, [](QPainter& painter) { painter.drawRect(14, 6, 22, 22); });
}

QImage exit_bitmap() {
    return bitmap(35, 35, [](QPainter& painter) { cross(painter, 5, 7, 7, 27, 27); });
}

QImage tick_bitmap() {
    return bitmap(50, 35, [](QPainter& painter) {
        thick_pen(painter, 5);
        painter.drawPolyline(QPolygon({{13, 17}, {21, 26}, {37, 8}}));
    });
}

QIcon transparent_picture(const QImage& bitmap) {
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb grey = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == grey)
                line[x] = 0;
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

QIcon next_picture() { return transparent_picture(next_bitmap()); }
QIcon calculate_picture() { return transparent_picture(calculate_bitmap()); }
QIcon clear_picture() { return transparent_picture(clear_bitmap()); }
QIcon auto_picture() { return transparent_picture(auto_bitmap()); }
QIcon stop_picture() { return transparent_picture(stop_bitmap()); }
QIcon exit_picture() { return transparent_picture(exit_bitmap()); }
QIcon tick_picture() { return transparent_picture(tick_bitmap()); }

QPolygonF icon_outline(double size) {
    QPolygonF outline;
    const double scale = size / 32;
    for (int step = 0; step < 16; ++step) {
        const double angle = step * std::numbers::pi / 8;
        const double radius = 11 + 3 * std::sin(3 * angle) + 1.5 * std::cos(5 * angle);
        outline << QPointF((16 + radius * std::cos(angle)) * scale,
                           (16 + radius * std::sin(angle)) * scale);
    }
    return outline;
}

QImage icon_image(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, size != 32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(picture_green));
    painter.drawPolygon(icon_outline(size));
    return image;
}

QIcon window_icon() { return QIcon(QPixmap::fromImage(icon_image(32))); }

QIcon application_icon() {
    return QIcon::fromTheme(QString::fromLatin1(application_id), window_icon());
}
