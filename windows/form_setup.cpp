#include "windows/form_setup.h"

#include <QFontDatabase>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

constexpr int frame_side = 4;
constexpr int frame_top = 23;
constexpr int frame_bottom = 4;

}  // namespace

QSize client_for_outer(QSize outer) {
    return {outer.width() - 2 * frame_side, outer.height() - frame_top - frame_bottom};
}

QFont form_font(int pixel_size, QFont::Weight weight) {
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                                      ? QStringLiteral("MS Sans Serif")
                                      : QStringLiteral("DejaVu Sans");
    QFont font(family);
    font.setPixelSize(pixel_size);
    font.setWeight(weight);
    return font;
}

void set_up_form(QWidget& form, QSize outer, QPoint position, Face face) {
    form.setFixedSize(client_for_outer(outer));
    form.move(position);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window,
                     palette.color(face == Face::button ? QPalette::Button : QPalette::Light));
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    form.setFont(form_font(11));
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.setAttribute(Qt::WA_QuitOnClose, false);
}

QPlainTextEdit* make_memo(QWidget& parent, const QRect& geometry, Border border, VerticalBar bar) {
    auto* memo = new QPlainTextEdit(&parent);
    memo->setGeometry(geometry);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFrameStyle(border == Border::none ? QFrame::NoFrame
                                               : QFrame::StyledPanel | QFrame::Sunken);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(bar == VerticalBar::always ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    memo->setFocusPolicy(Qt::StrongFocus);
    return memo;
}
