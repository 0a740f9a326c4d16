#pragma once

#include <QWidget>

// Form4: "О программе". Created hidden at start-up, shown without being modal, hidden when closed.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
};

extern TForm4* Form4;
