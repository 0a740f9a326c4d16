// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPlainTextEdit;

// Form5: "Справка", the rules of the game. Created hidden at start-up, shown without being
// modal, hidden when closed; it keeps its scroll position between showings.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
};

extern TForm5* Form5;
