#include "windows/Unit2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "board/generations.h"
#include "platform/integer_text.h"
#include "windows/Unit1.h"
#include "windows/controls/error_handler.h"
#include "windows/form_setup.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TForm1& main_window, QWidget* parent)
    : QWidget(parent), main_window_(main_window) {
    setWindowTitle(QStringLiteral("Будущее"));
    set_up_form(*this, {215, 93}, {189, 123}, Face::button);

    Label1 = new QLabel(QStringLiteral("Укажите число поколений"), this);
    place_label(*Label1, {32, 8, 134, 13});
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(0, 24, 121, 21);
    BitBtn1 = new QPushButton(QStringLiteral("Считать"), this);
    BitBtn1->setGeometry(128, 24, 75, 25);
    // Enter presses the button only while it has the focus; Enter in the box does nothing.
    BitBtn1->setAutoDefault(true);
    setTabOrder(Edit1, BitBtn1);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

void TForm2::BitBtn1Click() {
    if (Edit1->text().isEmpty())
        return;
    main_window_.ProgressBar1->show();
    run_guarded(main_window_.dialogs(), [this] { calculate(); });
}

// No events are handled until the board is repainted: the bar alone is repainted directly
// whenever its position changes (once per percent at most, however many steps), so it advances
// on screen while the rest of the program waits.
void TForm2::calculate() {
    const std::int32_t n = life::str_to_int(Edit1->text().toStdString());
    QProgressBar* bar = main_window_.ProgressBar1;
    life::calculate_generations(main_window_.board, n, [bar](int position) {
        if (position == bar->value())
            return;
        bar->setValue(position);
        bar->repaint();
    });
    bar->hide();
    main_window_.refresh_board();
    close();
}
