// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the application icon into a folder, from the same outline as the windows' drawn icon:
// the scalable SVG and the 48 and 128 pixel PNGs of the hicolor theme.
//   make_icons FOLDER
#include <cstdio>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include "windows/controls/pictures.h"

namespace {

QByteArray svg_of_outline() {
    const QPolygonF outline = icon_outline(128);
    QByteArray points;
    for (const QPointF& point : outline)
        points += QByteArray::number(point.x(), 'f', 2) + ',' +
                  QByteArray::number(point.y(), 'f', 2) + ' ';
    const QByteArray green = QColor(picture_green).name().toLatin1();
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
           "viewBox=\"0 0 128 128\">\n  <polygon fill=\"" +
           green + "\" points=\"" + points.trimmed() + "\"/>\n</svg>\n";
}

bool write_file(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_icons FOLDER\n", stderr);
        return 2;
    }
    // Drawing shapes into an image and saving it as PNG need no application object, so no
    // platform is loaded and nothing is asked of the session (its runtime folder included).
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString base = folder + u'/' + QString::fromLatin1(application_id);
    bool written = write_file(base + QStringLiteral(".svg"), svg_of_outline());
    for (int size : {48, 128})
        written = written && icon_image(size).save(base + QStringLiteral("-%1.png").arg(size));
    if (!written) {
        std::fprintf(stderr, "make_icons: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
