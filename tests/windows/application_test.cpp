// SPDX-License-Identifier: GPL-3.0-or-later
// What every start sets on the application: Qt's own dialogs speak Russian, the error box is
// captioned "Жизнь", and the file and colour dialogs leave no settings file behind. The test
// runs with HOME and XDG_CONFIG_HOME in a temporary folder of its own, set before the
// application object exists, and looks for any file written there.
#include <memory>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/forms_fixture.h"
#include "windows/application.h"
#include "windows/controls/error_handler.h"

namespace {

QTemporaryDir* home = nullptr;

QStringList files_under(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Closes the next modal dialog as soon as it shows, after handing it to `look`.
void when_shown(const std::function<void(QWidget&)>& look) {
    QTimer::singleShot(0, [look] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        look(*dialog);
        dialog->close();
    });
}

QStringList button_texts(QWidget& dialog) {
    QStringList texts;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { set_up_application(QStringLiteral("9.8.7")); }

    void names_the_application_for_the_desktop() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("zhizn"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("9.8.7"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.zhizn.Zhizn"));
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void error_box_is_captioned_with_the_title() {
        FormsFixture fixture;
        run_guarded(fixture.form1().dialogs(),
                    [] { throw std::runtime_error("Invalid numeric input"); });
        QCOMPARE(fixture.dialogs().messages.size(), std::size_t(1));
        QCOMPARE(fixture.dialogs().messages[0].caption, QStringLiteral("Жизнь"));
        // The program's own message stays English.
        QCOMPARE(fixture.dialogs().messages[0].text, QStringLiteral("Invalid numeric input."));
    }

    // The real dialogs, as the program shows them, in Russian.
    void qt_dialogs_speak_russian() {
        QtDialogs dialogs(nullptr);
        QStringList open_texts;
        when_shown([&](QWidget& dialog) {
            open_texts = button_texts(dialog);
            for (QLabel* label : dialog.findChildren<QLabel*>())
                open_texts << label->text();
        });
        FileDialog open{QStringLiteral("Клетки (*.cls)"), home->path(), QString()};
        QVERIFY(!dialogs.execute_open(open));
        QVERIFY2(open_texts.contains(QStringLiteral("Отмена")), qPrintable(open_texts.join('|')));
        QVERIFY2(open_texts.contains(QStringLiteral("&Открыть")) ||
                     open_texts.contains(QStringLiteral("Открыть")),
                 qPrintable(open_texts.join('|')));
        QVERIFY2(!open_texts.contains(QStringLiteral("Look in:")),
                 qPrintable(open_texts.join('|')));

        QString color_title;
        QStringList color_texts;
        when_shown([&](QWidget& dialog) {
            color_title = dialog.windowTitle();
            color_texts = button_texts(dialog);
        });
        ColorDialog color;
        QVERIFY(!dialogs.execute_color(color));
        QVERIFY2(color_title != QStringLiteral("Select Color"), qPrintable(color_title));
        QVERIFY2(color_texts.contains(QStringLiteral("Отмена")), qPrintable(color_texts.join('|')));
    }

    // Every dialog has been shown and closed above; the configuration folders stay empty.
    void no_settings_file_is_written() {
        QtDialogs dialogs(nullptr);
        when_shown([](QWidget&) {});
        FileDialog save{QStringLiteral("Клетки (*.cls)"), home->path(), QString()};
        dialogs.execute_save(save);
        QCoreApplication::sendPostedEvents();
        QVERIFY2(files_under(home->path()).isEmpty(),
                 qPrintable(files_under(home->path()).join(' ')));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir folder;
    home = &folder;
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    int status = 0;
    {
        QApplication application(argc, argv);
        ApplicationTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    // The colour dialog writes its custom colours when the application ends.
    const QStringList left = files_under(folder.path());
    if (!left.isEmpty()) {
        qWarning("settings written at the end: %s", qPrintable(left.join(' ')));
        status = 1;
    }
    return status;
}

#include "application_test.moc"
