#pragma once

#include <QString>

// What every start of the program sets on the application object before the windows exist.

// Names the application for the desktop (program name, version, the desktop entry that Wayland
// sessions match windows to), gives it its icon, puts Qt's own texts into Russian and keeps Qt
// from writing a settings file. Call once, after the application object exists.
void set_up_application(const QString& version);

// Loads Qt's own Russian texts (file and colour dialogs, message box buttons) from Qt's
// translations folder and makes Russian the default locale. Returns false when the
// translations are not installed; the dialogs then keep Qt's English texts.
bool load_russian_translations();

// Keeps Qt's settings of the user scope (the widget file dialog's history, the colour dialog's
// custom colours) out of the user's configuration: they go to a private temporary folder that is
// removed when the program ends, so every start reads none and nothing is kept.
void keep_settings_unwritten();
