// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

// Form3: "Размер", the cell size window. Created hidden at start-up, shown without being modal
// by the main window's "Размеры", hidden when closed or by a successful OK. Its box is written
// only by the user and keeps its text between showings.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    // `main_window` is the window whose board takes the new size.
    explicit TForm3(TForm1& main_window, QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QLabel* Label1;

    // "OK": a size of 2 to 150 rebuilds the board empty with the new grid and hides the window.
    // Other numbers are ignored; a text that does not convert goes to the default error handler.
    // Either way nothing changes and the window stays open.
    void BitBtn1Click();

private:
    TForm1& main_window_;
};

extern TForm3* Form3;
