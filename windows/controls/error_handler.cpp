// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controls/error_handler.h"

#include <exception>
#include <new>

#include "platform/file_error.h"
#include "windows/controls/dialogs.h"

QString with_full_stop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

QString application_title() { return QStringLiteral("Жизнь"); }

void show_default_error(Dialogs& dialogs, const QString& message) {
    dialogs.show_message({application_title(), with_full_stop(message), QMessageBox::Critical});
}

void run_guarded(Dialogs& dialogs, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::bad_alloc&) {
        show_default_error(dialogs, QString::fromUtf8(life::out_of_memory));
    } catch (const std::exception& error) {
        show_default_error(dialogs, QString::fromUtf8(error.what()));
    }
}
