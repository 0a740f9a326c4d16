#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// Form4: "О программе", the credits and the program's title line. Created hidden at start-up,
// shown without being modal, hidden when closed or by its OK button.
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
