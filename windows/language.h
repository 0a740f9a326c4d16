// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The language of the windows' texts. The texts in the code are Russian; under a locale whose
// language is English the program loads its English translation (translations/zhizn_en.ts, built
// into zhizn_en.qm) and leaves Qt's own texts in English. Under any other locale, and with none,
// nothing is loaded and every text stays the Russian one of the code.

// The language ("en", "ru", …) the locale variables ask for, in gettext's order
// (life::locale_language, which the batch tool shares).
QString interface_language(const QByteArray& language, const QByteArray& lc_all,
                           const QByteArray& lc_messages, const QByteArray& lang);

// Whether this process's environment asks for English; the texts of the core (messages, the
// identification's lines) are set to the same language.
bool english_interface();

// Loads the program's English texts (zhizn_en.qm from the installed translations folder, or for a
// program run from its build tree, the build tree's) and makes English the default locale.
// Returns false when the translation is not found; the texts then stay Russian.
bool load_english_translations();
