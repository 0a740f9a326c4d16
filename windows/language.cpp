// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include "platform/language.h"

namespace {

QString translations_folder() {
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("zhizn/translations"),
                                                     QStandardPaths::LocateDirectory);
    if (!installed.isEmpty())
        return installed;
#ifdef LIFE_BUILD_TRANSLATIONS
    if (QDir(QStringLiteral(LIFE_BUILD_TRANSLATIONS)).exists())
        return QStringLiteral(LIFE_BUILD_TRANSLATIONS);
#endif
    return QString();
}

}  // namespace

QString interface_language(const QByteArray& language, const QByteArray& lc_all,
                           const QByteArray& lc_messages, const QByteArray& lang) {
    return QString::fromStdString(
        life::locale_language(language.toStdString(), lc_all.toStdString(),
                              lc_messages.toStdString(), lang.toStdString()));
}

bool english_interface() {
    const bool english = life::language_from_environment() == life::Language::english;
    life::set_text_language(english ? life::Language::english : life::Language::russian);
    return english;
}
bool load_english_translations() {
    QLocale::setDefault(QLocale(QLocale::English));
    static QTranslator texts;
    const QString folder = translations_folder();
    if (folder.isEmpty() || !texts.load(QStringLiteral("zhizn_en"), folder))
        return false;
    return QCoreApplication::installTranslator(&texts);
}
