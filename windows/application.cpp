#include "windows/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include "windows/controls/pictures.h"

void set_up_application(const QString& version) {
    QCoreApplication::setApplicationName(QStringLiteral("zhizn"));
    QCoreApplication::setApplicationVersion(version);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(application_id));
    QApplication::setWindowIcon(application_icon());
    load_russian_translations();
    keep_settings_unwritten();
}

bool load_russian_translations() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    static QTranslator qt_texts;
    if (!qt_texts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&qt_texts);
}

void keep_settings_unwritten() {
    // Qt's dialogs open their settings in the native format of the user scope, whatever the
    // default format is; so the user scope's folder is moved to a private temporary folder,
    // removed with everything in it when the program ends.
    static QTemporaryDir scratch;
    const QString folder = scratch.isValid() ? scratch.path() : QString();
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}
