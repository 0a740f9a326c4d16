// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class Dialogs;

// The application's title, "Жизнь": the main window's caption and the error box's caption.
QString application_title();

// The application's default error handler: a message box with the stop icon and an OK button,
// captioned with the application's title, showing the message with a full stop added when its
// last character sorts after ".". Goes through `dialogs`, the main window's dialog seam, so tests
// record the messages instead of showing boxes.
void show_default_error(Dialogs& dialogs, const QString& message);

// Runs one command; returns whether it ran to its end. An exception ends it at the failing step
// and reaches the default error handler through `dialogs`; the program goes on with the next
// event. Running out of memory shows "Недостаточно памяти", not the library's name for it, with
// the memory reserve let go while the box is built and shown; nothing the box does gets out.
bool run_guarded(Dialogs& dialogs, const std::function<void()>& command);

// The memory reserve: a block held from start-up so that, when memory runs out, letting it go
// leaves room for the error box. hold_memory_reserve() takes it unless it is held (and is called
// again by every guarded command, so a reserve that could not be taken back is taken later);
// release_memory_reserve() lets it go.
void hold_memory_reserve();
void release_memory_reserve();
bool memory_reserve_held();

// The message as the default error handler shows it: a full stop is added when the last
// character's code is greater than that of "."; an empty message stays empty.
QString with_full_stop(const QString& message);
