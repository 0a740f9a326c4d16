// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

// Form2: "Будущее", the generations dialog. Created hidden at start-up, shown without being modal
// by the main window's "Просчитать", hidden when closed or after a calculation; the count box
// keeps its text between showings.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    // `main_window` is the window whose board the calculation runs on and whose bar shows it.
    explicit TForm2(TForm1& main_window, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;

    // "Считать": computes the typed number of generations with the board unpainted, showing
    // progress on the main window's ProgressBar1, then repaints the board and hides the dialog.
    // An empty box does nothing; a text that does not convert goes to the default error handler
    // and leaves the bar shown and the dialog open. Closing the dialog or Escape in it during the
    // run abandons it: the board, the list, the ages, both readouts and the bar are put back as
    // they were before, and the dialog stays as the user left it (closed, or open after Escape).
    // Closing the main window during the run ends it and the program.
    void BitBtn1Click();

private:
    void calculate();

    TForm1& main_window_;
};

extern TForm2* Form2;
