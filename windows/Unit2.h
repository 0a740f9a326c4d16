#pragma once

#include <QWidget>

// Form2: "Будущее". Created hidden at start-up, shown without being modal, hidden when closed.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

extern TForm2* Form2;
