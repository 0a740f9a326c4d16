// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/board_size_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "windows/controls/keyboard.h"
#include "windows/form_setup.h"

BoardSizeWindow::BoardSizeWindow(const life::World& world,
                                 std::function<void(std::optional<life::BoardSize>)> set_size,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), world_(world), set_size_(std::move(set_size)) {
    setWindowTitle(tr("Размер поля"));
    set_up_form(*this, {232, 170}, {240, 160}, Face::button);
    close_with_escape(*this);
    FollowWindowBox = new QCheckBox(tr("По окну"), this);
    FollowWindowBox->setGeometry(12, 8, 200, 21);
    ColsLabel = new QLabel(tr("Столбцы:"), this);
    place_label(*ColsLabel, QRect(12, 40, 80, 16));
    ColsBox = new QSpinBox(this);
    ColsBox->setGeometry(100, 37, 110, 22);
    RowsLabel = new QLabel(tr("Строки:"), this);
    place_label(*RowsLabel, QRect(12, 70, 80, 16));
    RowsBox = new QSpinBox(this);
    RowsBox->setGeometry(100, 67, 110, 22);
    for (QSpinBox* box : {ColsBox, RowsBox})
        box->setRange(1, life::max_board_side);
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setGeometry(60, 102, 105, 31);
    connect(FollowWindowBox, &QCheckBox::toggled, this, [this] { follow_check(); });
    connect(OkButton, &QPushButton::clicked, this, &BoardSizeWindow::OkClick);
    show_current();
    adopt_keyboard_habits(*this);
}

void BoardSizeWindow::follow_check() {
    const bool chosen = !FollowWindowBox->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{ColsLabel, ColsBox, RowsLabel, RowsBox})
        control->setEnabled(chosen);
}

void BoardSizeWindow::show_current() {
    FollowWindowBox->setChecked(!world_.chosen_size().has_value());
    ColsBox->setValue(world_.cols());
    RowsBox->setValue(world_.rows());
    follow_check();
}

void BoardSizeWindow::OkClick() {
    std::optional<life::BoardSize> size;
    if (!FollowWindowBox->isChecked())
        size = life::BoardSize{ColsBox->value(), RowsBox->value()};
    if (set_size_)
        set_size_(size);
    hide();
}
