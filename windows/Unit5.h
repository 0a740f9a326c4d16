#pragma once

#include <QWidget>

// Form5: "Справка". Created hidden at start-up, shown without being modal, hidden when closed.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
};

extern TForm5* Form5;
