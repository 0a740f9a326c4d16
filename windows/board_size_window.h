// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "model/world.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Размер поля", the board size window: the board's columns and rows (1 to 4096 each), or "По
// окну", where the board follows the window and the cell size as it always has; "OK" sets what
// it shows. Shown without being modal; closing it (Escape too) only hides it.
class BoardSizeWindow : public QWidget {
    Q_OBJECT
public:
    // `world` is the world whose size the window shows; `set_size` sets a new one (the main
    // window, as one undo step), none for "По окну".
    BoardSizeWindow(const life::World& world,
                    std::function<void(std::optional<life::BoardSize>)> set_size,
                    QWidget* parent = nullptr);

    QCheckBox* FollowWindowBox;  // "По окну": the board follows the window and the cell size
    QLabel* ColsLabel;           // "Столбцы:"
    QSpinBox* ColsBox;           // the columns, 1 to 4096; greyed out with "По окну"
    QLabel* RowsLabel;           // "Строки:"
    QSpinBox* RowsBox;           // the rows, 1 to 4096; greyed out with "По окну"
    QPushButton* OkButton;       // "OK": sets the size shown and hides the window

    // "OK": sets "По окну" or the columns and rows shown, and hides the window.
    void OkClick();
    // Shows the world's size: "По окну" checked with the window's board's columns and rows, or
    // the chosen size.
    void show_current();

private:
    void follow_check();

    const life::World& world_;
    std::function<void(std::optional<life::BoardSize>)> set_size_;
};
