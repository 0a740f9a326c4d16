#include <QApplication>

#include "windows/Unit1.h"
#include "windows/forms.h"
#include "windows/controls/pictures.h"

// Creates the five windows in their order, shows the main window and runs the event loop until
// the main window closes. Nothing is saved.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(window_icon());
    Forms forms;
    Form1->show();
    return application.exec();
}
