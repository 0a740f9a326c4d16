#include "windows/Unit4.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "windows/controls/pictures.h"
#include "windows/form_setup.h"

TForm4* Form4 = nullptr;

namespace {

constexpr QRgb purple = qRgb(128, 0, 128);

const QStringList credit_lines = {
    QString(),
    QStringLiteral("   Программа «Жизнь»"),
    QStringLiteral("   Клеточный автомат"),
    QStringLiteral("   Для одного игрока"),
};

const QStringList title_lines = {
    QStringLiteral("     Математическая игра \"Жизнь\" "),
    QString(19, QLatin1Char(' ')),
};

// The About window's boxes are narrow: their lines stay whole, clipped at the right edge rather
// than wrapped, so the title line never slides under the OK button.
void keep_lines_whole(QPlainTextEdit& memo) {
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.document()->setDocumentMargin(2);
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("О программе"));
    set_up_form(*this, {208, 184}, {464, 203}, Face::highlight);

    Memo1 = make_memo(*this, {0, 0, 200, 73}, Border::none, VerticalBar::none);
    Memo1->setFont(bold_font(13));
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, QColor(purple));
    Memo1->setPalette(palette);
    keep_lines_whole(*Memo1);
    Memo1->setPlainText(credit_lines.join(QLatin1Char('\n')));

    Memo2 = make_memo(*this, {0, 72, 200, 75}, Border::none, VerticalBar::none);
    keep_lines_whole(*Memo2);
    Memo2->setPlainText(title_lines.join(QLatin1Char('\n')));

    // Made after Memo2, so it stands in front of Memo2's lower part.
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(32, 96, 129, 41);
    BitBtn1->setIcon(tick_picture());
    BitBtn1->setIconSize(tick_bitmap().size());
    // Enter presses the button only while it has the focus; a plain window has no default
    // button, so Escape and Enter elsewhere do nothing.
    BitBtn1->setAutoDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);

    setTabOrder(Memo1, Memo2);
    setTabOrder(Memo2, BitBtn1);
    Memo1->setFocus();
}

void TForm4::BitBtn1Click() { close(); }
