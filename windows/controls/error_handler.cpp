#include "windows/controls/error_handler.h"

#include <exception>
#include <new>

#include <QCoreApplication>

#include "platform/file_error.h"
#include "windows/Unit1.h"
#include "windows/controls/dialogs.h"

QString with_full_stop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void show_default_error(const QString& message) {
    const Message box{QCoreApplication::applicationName(), with_full_stop(message),
                      QMessageBox::Critical};
    if (Form1 != nullptr) {
        Form1->dialogs().show_message(box);
        return;
    }
    QtDialogs(nullptr).show_message(box);
}

void run_guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::bad_alloc&) {
        show_default_error(QString::fromUtf8(life::out_of_memory));
    } catch (const std::exception& error) {
        show_default_error(QString::fromUtf8(error.what()));
    }
}
