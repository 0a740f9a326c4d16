// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/form_setup.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>

#include "windows/controls/look.h"

namespace {

constexpr int frame_side = 4;
constexpr int frame_top = 23;
constexpr int frame_bottom = 4;

// Hides the window it watches on an Escape press that reaches the window itself, that is, one
// that no control inside took.
class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            window_.close();
            return true;
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

QSize client_for_outer(QSize outer) {
    return {outer.width() - 2 * frame_side, outer.height() - frame_top - frame_bottom};
}

QFont bold_font(int pixel_size) {
    QFont font = form_font();
    font.setPixelSize(pixel_size);
    font.setWeight(QFont::Bold);
    return font;
}

void set_up_form(QWidget& form, QSize outer, QPoint position, Face face) {
    form.setFixedSize(client_for_outer(outer));
    form.move(position);
    apply_form_look(form);
    if (face == Face::highlight) {
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Light));
        form.setPalette(palette);
    }
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.setAttribute(Qt::WA_QuitOnClose, false);
}

void close_with_escape(QWidget& window) { window.installEventFilter(new EscapeCloses(window)); }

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
    memo->setTabChangesFocus(true);
    return memo;
}

void place_label(QLabel& label, const QRect& design) {
    QRect rect = design;
    rect.setWidth(std::max(design.width(), label.sizeHint().width()));
    label.setGeometry(rect);
}
