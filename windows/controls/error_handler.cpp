#include "windows/controls/error_handler.h"

#include <exception>

// Placeholder until the main window's dialog seam lands.
void show_default_error(const QString&) {}

void run_guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        show_default_error(QString::fromUtf8(error.what()));
    }
}
