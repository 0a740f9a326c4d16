// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controls/error_handler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <QCoreApplication>

#include "platform/file_error.h"
#include "windows/controls/dialogs.h"

QString with_full_stop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

QString application_title() { return QCoreApplication::translate("ErrorHandler", "Жизнь"); }

void show_default_error(Dialogs& dialogs, const QString& message) {
    dialogs.show_message({application_title(), with_full_stop(message), QMessageBox::Critical});
}

namespace {

// Enough for the box, its window and its painting (a few hundred kilobytes), many times over. It
// is taken with malloc and never touched, so it costs address space, not memory in use.
constexpr std::size_t reserve_bytes = std::size_t{16} << 20;
void* reserve = nullptr;

// The box for running out of memory, built and shown with the reserve let go. When even that
// fails the message goes to the standard error stream, which needs no memory.
void show_out_of_memory(Dialogs& dialogs) {
    release_memory_reserve();
    try {
        show_default_error(dialogs, QString::fromUtf8(life::out_of_memory()));
    } catch (...) {
        std::fputs("zhizn: ", stderr);
        std::fputs(life::out_of_memory(), stderr);
        std::fputs("\n", stderr);
    }
    hold_memory_reserve();
}

}  // namespace

void hold_memory_reserve() {
    if (reserve == nullptr)
        reserve = std::malloc(reserve_bytes);
}

void release_memory_reserve() {
    std::free(reserve);
    reserve = nullptr;
}

bool memory_reserve_held() { return reserve != nullptr; }

bool run_guarded(Dialogs& dialogs, const std::function<void()>& command) {
    hold_memory_reserve();
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        show_out_of_memory(dialogs);
    } catch (const std::exception& error) {
        // A load reports memory running out as a file error with the same message.
        if (std::strcmp(error.what(), life::out_of_memory()) == 0) {
            show_out_of_memory(dialogs);
            return false;
        }
        try {
            show_default_error(dialogs, QString::fromUtf8(error.what()));
        } catch (const std::bad_alloc&) {
            show_out_of_memory(dialogs);
        }
    }
    return false;
}
