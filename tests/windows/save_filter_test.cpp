// SPDX-License-Identifier: GPL-3.0-or-later
// Save with a filter chosen in its dialog: a name without an extension gets the extension of the
// RLE or plaintext filter; every other case writes to the name as typed, in the format its name
// gives.
#include <memory>

#include <QDir>
#include <QFile>
#include <QTest>

#include "support/commands.h"
#include "support/forms_fixture.h"

// Draws one cell, saves it through the scripted dialog and checks the name and exact bytes of the
// file that appears. The data method supplies rows of filter, typed name, written name and
// contents, and the test method runs once for each row. Qt Test calls init and cleanup around each
// row, so no row sees the board, dialog answers or files of another.
class SaveFilterTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(); }
    void cleanup() { fixture.reset(); }

    void chosen_filter_gives_a_bare_name_its_extension_data();
    void chosen_filter_gives_a_bare_name_its_extension();
};

void SaveFilterTest::chosen_filter_gives_a_bare_name_its_extension_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("bytes");
    // The title is the typed name without its extension, so "glider" and "glider.rle" must give
    // the same bytes.
    const QByteArray rle = "#N glider\nx = 1, y = 1, rule = B3/S23\no!\n";
    // Matches the cell the test draws: 7 is the divisor used for the click, and 3 4 is the cell's
    // column and row.
    const QByteArray cls = "7\r\n3 4";
    QTest::newRow("RLE, bare name") << "RLE (*.rle)"
                                    << "glider"
                                    << "glider.rle" << rle;
    QTest::newRow("plaintext, bare name") << "Plaintext (*.cells)"
                                          << "glider"
                                          << "glider.cells" << QByteArray("!Name: glider\nO\n");
    // The only dot is in the folder part, so looking for an extension in the whole path would
    // wrongly find one and add nothing.
    QTest::newRow("RLE, bare name in a folder with a dot") << "RLE (*.rle)"
                                                           << "sub.dir/glider"
                                                           << "sub.dir/glider.rle" << rle;
    QTest::newRow("RLE, name with .cls") << "RLE (*.rle)"
                                         << "glider.cls"
                                         << "glider.cls" << cls;
    QTest::newRow("RLE, name with another extension") << "RLE (*.rle)"
                                                      << "glider.txt"
                                                      << "glider.txt" << cls;
    // The typed extension wins over the filter: the contents are RLE although plaintext is chosen.
    QTest::newRow("plaintext, name with .rle") << "Plaintext (*.cells)"
                                               << "glider.rle"
                                               << "glider.rle" << rle;
    QTest::newRow("cells filter, bare name") << "Клетки (*.cls)"
                                             << "glider"
                                             << "glider" << cls;
    QTest::newRow("all files, bare name") << "Все файлы (*)"
                                          << "glider"
                                          << "glider" << cls;
}

void SaveFilterTest::chosen_filter_gives_a_bare_name_its_extension() {
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, bytes);
    // Needed by the row that saves into this folder, but made for all of them. mkdir returns false
    // for an existing folder, so each row must start without it.
    QVERIFY(QDir(fixture->folder()).mkdir(QStringLiteral("sub.dir")));
    TForm1& form = fixture->form1();
    // Pixel (22, 29) falls in square (3, 4), since 22 / 7 = 3 and 29 / 7 = 4 in whole numbers.
    form.editor.mouse_down(3 * 7 + 1, 4 * 7 + 1, life::LeftButton::held);
    form.refresh_board();
    ScriptedDialogs& dialogs = fixture->dialogs();
    // The row's filter text must equal one of the offered entries exactly, or the row would test a
    // choice nobody can make.
    QVERIFY(form.SaveDialog1.filter.split(QStringLiteral(";;")).contains(filter));
    dialogs.save_filter_choice = filter;
    dialogs.save_answers = {fixture->path(typed)};
    choose_save(form);
    QVERIFY(dialogs.messages.empty());
    QFile file(fixture->path(written));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
    // The file is opened without text mode, so the "\r\n" in the cell list is compared as written.
    QCOMPARE(file.readAll(), bytes);
    // Nothing else was written: the folder holds the subfolder and the one file.
    const QStringList entries =
        QDir(fixture->folder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // entryList does not descend into subfolders, so this one is counted separately: the sum is 0
    // + 1 for the "sub.dir/glider" row and 1 + 0 for the others.
    const QStringList in_sub =
        QDir(fixture->path(QStringLiteral("sub.dir"))).entryList(QDir::Files);
    QCOMPARE(entries.size() + in_sub.size(), 1);
}

QTEST_MAIN(SaveFilterTest)
#include "save_filter_test.moc"
