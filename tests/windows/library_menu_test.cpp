// SPDX-License-Identifier: GPL-3.0-or-later
// "Файл" / "Библиотека" when the library's files cannot be read: each item says why in the error
// box and changes nothing. Tests run as root, whom permissions do not stop, so the unreadable
// library is one whose pattern names are folders: opening them fails as a folder without read
// permission does for a user, with "File access denied".
#include <memory>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "patterns/library.h"
#include "support/forms_fixture.h"

class LibraryMenuTest : public QObject {
    Q_OBJECT
    QTemporaryDir data;
    QByteArray previous_data_home;
    std::unique_ptr<FormsFixture> fixture;

private slots:
    void initTestCase() {
        QVERIFY(data.isValid());
        const QString library = data.filePath(QStringLiteral("zhizn/patterns"));
        for (const life::LibraryPattern& pattern : life::pattern_library())
            QVERIFY(QDir().mkpath(library + u'/' + QString::fromUtf8(pattern.file)));
        previous_data_home = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        fixture = std::make_unique<FormsFixture>();
    }
    void cleanupTestCase() {
        fixture.reset();
        qputenv("XDG_DATA_HOME", previous_data_home);
    }

    void every_item_says_why_it_cannot_open() {
        Form1->world.add_cell(2, 2, 0, 0);
        Form1->board.redraw_board();
        Form1->refresh_board();
        for (QAction* kind : Form1->library().LibraryMenu->actions()) {
            for (QAction* item : kind->menu()->actions()) {
                fixture->dialogs().messages.clear();
                item->trigger();
                const QString name = item->text();
                QCOMPARE(fixture->dialogs().messages.size(), std::size_t{1});
                const QString message = fixture->dialogs().messages.front().text;
                QVERIFY2(message.contains(QStringLiteral("File access denied")), qPrintable(name));
                QVERIFY2(message.contains(data.path()), qPrintable(message));
                QVERIFY2(Form1->world.cells().size() == 1, qPrintable(name));
            }
        }
    }
};

QTEST_MAIN(LibraryMenuTest)
#include "library_menu_test.moc"
