// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/application.h"

#include <exception>
#include <functional>
#include <new>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include "platform/file_error.h"
#include "windows/Unit1.h"
#include "windows/controls/error_handler.h"
#include "windows/controls/pictures.h"
#include "windows/language.h"

void set_up_application(const QString& version) {
    QCoreApplication::setApplicationName(QStringLiteral("zhizn"));
    QCoreApplication::setApplicationVersion(version);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(application_id));
    // The drawn icon costs nothing; the icon theme's copy is looked up once the window shows.
    QApplication::setWindowIcon(window_icon());
    if (english_interface())
        load_english_translations();
    else
        load_russian_translations();
    keep_settings_unwritten();
}

namespace {

// Runs `work` once, from the event loop, after the first paint of the watched widget.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> work)
        : QObject(&window), work_(std::move(work)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

void finish_start_up_when_shown(QWidget& main_window) {
    new AfterFirstPaint(main_window, [] {
        QApplication::setWindowIcon(application_icon());
        keep_painting_threads();
    });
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

namespace {

// Shows a failed event's message once the event loop is back, unless one is already waiting.
void report_failed_event(const char* message) {
    static bool waiting = false;
    if (waiting)
        return;
    waiting = true;
    QTimer::singleShot(0, [text = QString::fromUtf8(message)] {
        waiting = false;
        if (Form1 != nullptr)
            show_default_error(Form1->dialogs(), text);
        hold_memory_reserve();
    });
}

}  // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        release_memory_reserve();
        try {
            report_failed_event(life::out_of_memory());
        } catch (...) {}
    } catch (const std::exception& error) {
        try {
            report_failed_event(error.what());
        } catch (...) {}
    }
    return false;
}

void keep_painting_threads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    // Each task waits until all have started, so the pool must start a thread for each. The
    // semaphores outlive any task, so a thread that starts late still finds them.
    static QSemaphore started, release, finished;
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i) {
        pool->start([] {
            started.release();
            release.acquire();
            finished.release();
        });
    }
    const bool all_started = started.tryAcquire(threads, 10000);
    release.release(threads);
    if (all_started)
        finished.acquire(threads);
}
