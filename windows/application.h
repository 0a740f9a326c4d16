// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>

// What every start of the program sets on the application object before the windows exist.

// Names the application for the desktop (program name, version, the desktop entry that Wayland
// sessions match windows to), gives it its drawn icon, puts Qt's own texts into Russian and keeps
// Qt from writing a settings file; under an English locale the texts are English instead (see
// windows/language.h). Call once, after the application object exists.
void set_up_application(const QString& version);

// What the start leaves until the main window has painted once, so that the window shows without
// waiting for it: the icon theme's copy of the application icon in place of the drawn one (the
// theme's folders are read for it), and keep_painting_threads. Call once, before the main window
// shows; the work runs from the event loop after its first paint.
void finish_start_up_when_shown(QWidget& main_window);

// Loads Qt's own Russian texts (file and colour dialogs, message box buttons) from Qt's
// translations folder and makes Russian the default locale. Returns false when the
// translations are not installed; the dialogs then keep Qt's English texts.
bool load_russian_translations();

// Keeps Qt's settings of the user scope (the widget file dialog's history, the colour dialog's
// custom colours) out of the user's configuration: they go to a private temporary folder that is
// removed when the program ends, so every start reads none and nothing is kept.
void keep_settings_unwritten();

// The program's application object. An event handler that fails (std::bad_alloc from Qt's own
// code while painting, say, when memory runs out) must not end the program: an exception that
// left the handler would pass through the event loop's C frames and terminate the process. So
// every event is delivered inside a guard; a failure ends only that event's handling and is
// shown once in the main window's error box ("Недостаточно памяти" for a failed allocation) as soon
// as the loop is back.
//
// Its menu bars stay in their windows: a desktop's global menu would move the main window's menu
// out of the window, and merely asking whether the desktop offers one connects to the session
// bus before the first window shows (where no bus runs, by starting one), which doubled the
// time to the first window.
class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {
        setAttribute(Qt::AA_DontUseNativeMenuBar);
    }
    bool notify(QObject* receiver, QEvent* event) override;
};

// Starts every thread of Qt's global thread pool now and keeps them for the program's life. Qt's
// painting splits large fills and image conversions over that pool and waits for the parts; a
// thread it had to create later, when memory has run out, fails to start and the wait never
// ends. Call once, after the application object exists.
void keep_painting_threads();
