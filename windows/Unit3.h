#pragma once

#include <QWidget>

// Form3: "Размер". Created hidden at start-up, shown without being modal, hidden when closed.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

extern TForm3* Form3;
