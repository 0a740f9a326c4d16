// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// Form4: "О программе", the credits and the program's title line. Created hidden at start-up,
// shown without being modal, hidden when closed or by its OK button.
// The room the About window's texts keep free at the right edge of their boxes.
inline constexpr int about_margin = 4;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPushButton* BitBtn1;

    void BitBtn1Click();
};

extern TForm4* Form4;
