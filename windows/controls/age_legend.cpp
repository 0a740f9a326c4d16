// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controls/age_legend.h"

#include <QPainter>

namespace {

constexpr int rows = life::age_bands / 2;
constexpr int row_height = 12;
constexpr int header_height = 16;
constexpr int column_width = 100;
constexpr int margin = 4;
constexpr int swatch = 10;

QColor to_qcolor(life::Color color) {
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

}  // namespace

AgeLegend::AgeLegend(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    resize(panel_size());
}

QSize AgeLegend::panel_size() {
    return {2 * column_width + 2 * margin, header_height + rows * row_height + 2 * margin};
}

void AgeLegend::set_ramp(const life::AgeRamp& ramp) {
    if (ramp == ramp_)
        return;
    ramp_ = ramp;
    update();
}

// Two columns of sixteen bands, youngest at the top left; each line a swatch and the band's first
// age ("от 7": ages 7 to 14 have that colour).
void AgeLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 230));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(QRect(margin, margin, width() - 2 * margin, header_height),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Возраст клетки (от … поколений)"));
    for (int band = 0; band < life::age_bands; ++band) {
        const int x = margin + (band / rows) * column_width;
        const int y = margin + header_height + (band % rows) * row_height;
        painter.fillRect(x, y + 1, swatch, swatch, to_qcolor(ramp_[band]));
        painter.drawRect(x, y + 1, swatch, swatch);
        painter.drawText(QRect(x + swatch + 4, y, column_width - swatch - 4, row_height),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("от %1").arg(life::band_first_age(band)));
    }
}
