// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save through the main window's menu, with real files in a temporary folder.
#include <memory>
#include <utility>

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "model/world_check.h"
#include "patterns/open_save.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "tests/support/allocation_seam.h"
#include "tests/support/cell_list.h"

namespace {

using life::testing::positions_of;

// A failed QVERIFY marks the test as failed but returns from this helper alone, so the calling
// test still goes on. The QFile destructor closes the file, which flushes the bytes before the
// command under test reads them.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened gives a marker text instead of no bytes, so a missing file can't
// pass for an empty one in a comparison.
QByteArray read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Presses the left button one pixel inside each square, just past its grid lines. With cell size
// 7, square (3, 4) is pressed at pixel (22, 29). The presses go straight to the editor rather than
// through the picture widget, so the form is refreshed once at the end.
void draw(TForm1& form, std::initializer_list<std::pair<int, int>> squares) {
    const int size = form.world.cell_size();
    for (const auto& [x, y] : squares)
        form.editor.mouse_down(x * size + 1, y * size + 1, life::LeftButton::held);
    form.refresh_board();
}

using Positions = std::vector<std::pair<int, int>>;

}  // namespace

// Each private slot is one test. It scripts the answers the file dialogs will give, triggers Open
// or Save on the form, then checks the world, the widgets, the recorded messages and the bytes on
// disk. A refused command has to leave all of the board as it was.
class FilesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    // Both pointers are borrowed from the fixture: init() sets them, and they dangle once
    // cleanup() has reset it.
    TForm1* form = nullptr;
    ScriptedDialogs* dialogs = nullptr;

private slots:
    // Qt Test calls this before every test function, so no board, scripted answer or recorded
    // message carries over from the test before.
    void init() {
        fixture = std::make_unique<FormsFixture>();
        form = &fixture->form1();
        dialogs = &fixture->dialogs();
    }
    // Runs after a failed test as well, so the fixture is torn down before the next init().
    void cleanup() { fixture.reset(); }

    void save_empty_board_writes_cell_size_alone();
    void save_then_open_gives_same_cells_in_order();
    void open_with_other_cell_size_refits_board();
    void dialogs_start_in_folder_then_with_last_name();
    void cancelled_dialogs_change_nothing_but_open_stops_run();
    void save_leaves_run_going();
    void open_of_missing_file_is_silent();
    void open_of_invalid_number_reports_and_changes_nothing();
    void open_of_file_without_board_reports_and_changes_nothing();
    void save_to_read_only_file_reports_and_keeps_it();
    void open_of_fifo_or_device_is_silent_and_save_over_them_is_refused();
    void open_past_the_size_limit_reports_and_changes_nothing();
    void open_running_out_of_memory_reports_and_changes_nothing();
};

void FilesTest::save_empty_board_writes_cell_size_alone() {
    dialogs->save_answers = {fixture->path("empty.cls")};
    form->N3->trigger();
    // With no cells the file is just the cell size, without a line break after it.
    QCOMPARE(read_file(fixture->path("empty.cls")), QByteArray("7"));
    QVERIFY(dialogs->messages.empty());
}

void FilesTest::save_then_open_gives_same_cells_in_order() {
    draw(*form, {{3, 4}, {10, 2}});
    dialogs->save_answers = {fixture->path("two")};
    form->N3->trigger();
    // The cell size comes first, then one "x y" pair for each cell. CR LF stands between the lines
    // and not after the last one.
    QCOMPARE(read_file(fixture->path("two")), QByteArray("7\r\n3 4\r\n10 2"));
    // Neither cell has a neighbour, so one generation empties the board. Whatever is there after
    // Open must therefore have come from the file.
    press_next(*form);  // both die
    QVERIFY(form->world.cells().empty());
    dialogs->open_answers = {fixture->path("two")};
    form->N2->trigger();
    // The comparison is ordered: the cells must come back in the order they were drawn and saved.
    QCOMPARE(positions_of(form->world), (Positions{{3, 4}, {10, 2}}));
    for (const life::cell* c : form->world.cells())
        QCOMPARE(c->age, 0);
    QCOMPARE(form->Edit1->text(), QStringLiteral("2"));
    // The middle of square (3, 4) is pixel (24, 31), so this shows that the loaded cells were also
    // painted, not just added to the world.
    QCOMPARE(form->Image1->picture().pixel(3 * 7 + 3, 4 * 7 + 3), 0xFF3FE500u);
    QVERIFY(dialogs->messages.empty());
}

void FilesTest::open_with_other_cell_size_refits_board() {
    // At cell size 7 this cell covers pixel (353, 353). At size 10 that pixel lies inside square
    // (35, 35), which the file leaves empty, so the last pixel check below can tell whether the
    // old paint is gone.
    draw(*form, {{50, 50}});
    // The pairs are split by a blank, a tab and CR LF, so the reader has to take each of them as a
    // separator.
    write_file(fixture->path("ten.cls"), "10\r\n1 2\r\n3\t4 ");
    dialogs->open_answers = {fixture->path("ten.cls")};
    form->N2->trigger();
    QCOMPARE(form->world.cell_size(), 10);
    // The board takes as many whole squares as fit: 777 / 10 gives 77 columns and 673 / 10 gives
    // 67 rows, hence a picture of 770 x 670.
    QCOMPARE(form->world.cols(), 77);
    QCOMPARE(form->world.rows(), 67);
    QCOMPARE(form->Image1->size(), QSize(770, 670));
    // The drawing surface keeps its full width of 777; only the widget shrinks to the whole
    // squares.
    QCOMPARE(form->board.image1.surface().width(), 777);
    // The trailing blank gives one more position.
    QCOMPARE(positions_of(form->world), (Positions{{1, 2}, {3, 4}, {0, 0}}));
    const QImage& picture = form->Image1->picture();
    QCOMPARE(picture.pixel(1 * 10 + 5, 2 * 10 + 5), 0xFF3FE500u);
    // x = 10 is a multiple of the cell size, so this pixel is on a grid line. The one before it,
    // (15, 25), is the middle of square (1, 2).
    QCOMPARE(picture.pixel(10, 25), 0xFF000000u);
    QCOMPARE(picture.pixel(50 * 7 + 3, 50 * 7 + 3), 0xFF004080u);
    QCOMPARE(form->Edit1->text(), QStringLiteral("3"));
}

void FilesTest::dialogs_start_in_folder_then_with_last_name() {
    // Each dialog is answered with a path first and cancelled the second time. Both Saves run
    // before the Opens, so the file exists when Open reads it.
    dialogs->save_answers = {fixture->path("a.cls"), std::nullopt};
    dialogs->open_answers = {fixture->path("a.cls"), std::nullopt};
    form->N3->trigger();
    form->N3->trigger();
    form->N2->trigger();
    form->N2->trigger();
    for (const auto* shown : {&dialogs->save_shown, &dialogs->open_shown}) {
        QCOMPARE(shown->size(), std::size_t(2));
        QCOMPARE((*shown)[0].initial_dir, fixture->folder());
        QCOMPARE((*shown)[0].filter, shown == &dialogs->save_shown ? form->SaveDialog1.filter
                                                                   : form->OpenDialog1.filter);
        // This holds for Open too, although Save has already used a.cls by then: the two dialogs
        // remember their names separately.
        QCOMPARE((*shown)[0].file_name, QString());
        QCOMPARE((*shown)[1].file_name, fixture->path("a.cls"));
    }
    // The cancelled second Save must not wipe the remembered name.
    QCOMPARE(form->SaveDialog1.file_name, fixture->path("a.cls"));
}

// No answers are scripted here, so both dialogs end as cancelled.
void FilesTest::cancelled_dialogs_change_nothing_but_open_stops_run() {
    draw(*form, {{5, 5}, {6, 5}});
    form->BitBtn4->click();
    // Starts as true so that the test also fails if the hook never runs. The hook samples the
    // timer while the dialog is up, which a check after the command could not do.
    bool running_while_open = true;
    dialogs->while_open = [&] { running_while_open = form->Timer1->enabled(); };
    form->N2->trigger();
    QVERIFY2(!running_while_open, "Open stops the run before its dialog");
    QVERIFY2(!form->Timer1->enabled(), "and the run stays stopped after a cancel");
    form->N3->trigger();
    QCOMPARE(positions_of(form->world), (Positions{{5, 5}, {6, 5}}));
    QCOMPARE(QDir(fixture->folder()).entryList(QDir::Files), QStringList());
    QVERIFY(dialogs->messages.empty());
}

// Unlike Open, Save must not stop the run. The board is empty, so however many generations pass in
// the meantime, the file holds the cell size alone.
void FilesTest::save_leaves_run_going() {
    form->BitBtn4->click();
    dialogs->save_answers = {fixture->path("run.cls")};
    form->N3->trigger();
    QVERIFY(form->Timer1->enabled());
    QCOMPARE(read_file(fixture->path("run.cls")), QByteArray("7"));
}

void FilesTest::open_of_missing_file_is_silent() {
    draw(*form, {{5, 5}});
    dialogs->open_answers = {fixture->path("missing.cls")};
    form->N2->trigger();
    QCOMPARE(positions_of(form->world), (Positions{{5, 5}}));
    QVERIFY(dialogs->messages.empty());
}

void FilesTest::open_of_invalid_number_reports_and_changes_nothing() {
    draw(*form, {{5, 5}});
    // In the first entry a valid new size, 10, comes before the bad word, so it shows that nothing
    // is applied until the whole file has been read. The others try a fraction, a byte order mark
    // before the number and a letter straight after a digit.
    const QByteArray bad[] = {"10\r\n1 x", "7\r\n1.5 2", "\uFEFF7", "7\r\n2 3a"};
    for (const QByteArray& bytes : bad) {
        dialogs->messages.clear();
        write_file(fixture->path("bad.cls"), bytes);
        dialogs->open_answers = {fixture->path("bad.cls")};
        form->N2->trigger();
        // A failed QVERIFY2 returns from the test, so messages[0] below is not reached when there
        // is no message. The bytes serve as the label that tells which entry failed.
        QVERIFY2(dialogs->messages.size() == 1, bytes.constData());
        QVERIFY2(dialogs->messages[0].text == "Invalid numeric input.", bytes.constData());
        QVERIFY2(dialogs->messages[0].icon == QMessageBox::Critical, bytes.constData());
        QVERIFY2(dialogs->messages[0].caption == QStringLiteral("Жизнь"), bytes.constData());
        QVERIFY2(positions_of(form->world) == (Positions{{5, 5}}), bytes.constData());
        QVERIFY2(form->world.cell_size() == 7, bytes.constData());
        // The untouched board at size 7 has 111 columns and 96 rows, which makes 777 x 672 pixels.
        QVERIFY2(form->Image1->size() == QSize(777, 672), bytes.constData());
    }
}

void FilesTest::open_of_file_without_board_reports_and_changes_nothing() {
    draw(*form, {{5, 5}});
    // These are readable numbers that give no usable board. At 674 not one row fits, since 673 /
    // 674 is 0. At size 7 the columns run from 0 to 110 and the rows from 0 to 95, so x = 111 and
    // y = 96 are the first ones outside.
    const QByteArray refused[] = {"0", "", "674", "-3", "7\r\n111 0", "7\r\n0 96"};
    for (const QByteArray& bytes : refused) {
        dialogs->messages.clear();
        write_file(fixture->path("refused.cls"), bytes);
        dialogs->open_answers = {fixture->path("refused.cls")};
        form->N2->trigger();
        QVERIFY2(dialogs->messages.size() == 1, bytes.constData());
        // Any text will do here, because the test does not fix the wording for these cases.
        QVERIFY2(!dialogs->messages[0].text.isEmpty(), bytes.constData());
        QVERIFY2(positions_of(form->world) == (Positions{{5, 5}}), bytes.constData());
        QVERIFY2(form->world.cell_size() == 7, bytes.constData());
    }
}

void FilesTest::save_to_read_only_file_reports_and_keeps_it() {
    draw(*form, {{1, 1}});
    const QString target = fixture->path("locked.cls");
    // The file holds another cell than the board, so an overwrite could not go unnoticed.
    write_file(target, "7\r\n9 9");
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    dialogs->save_answers = {target};
    form->N3->trigger();
    QCOMPARE(dialogs->messages.size(), std::size_t(1));
    QCOMPARE(dialogs->messages[0].text, QStringLiteral("File access denied."));
    QCOMPARE(read_file(target), QByteArray("7\r\n9 9"));
    QCOMPARE(positions_of(form->world), (Positions{{1, 1}}));
}

void FilesTest::open_of_fifo_or_device_is_silent_and_save_over_them_is_refused() {
    draw(*form, {{5, 5}});
    const QByteArray fifo = fixture->path("fifo").toLocal8Bit();
    const QByteArray device = fixture->path("zero").toLocal8Bit();
    QCOMPARE(::mkfifo(fifo.constData(), 0666), 0);  // no writer: a blocking open would hang here
    // Device 1:5 on Linux is /dev/zero, whose data has no end, so it must not be read like a plain
    // file. Making a device node needs the CAP_MKNOD privilege there, and without it the test
    // stops at this line.
    QCOMPARE(::mknod(device.constData(), S_IFCHR | 0666, ::makedev(1, 5)), 0);
    for (const QByteArray& special : {fifo, device}) {
        // The inode, mode and device number are compared before and after. A save that put a
        // regular file in place of the special one would change them, even if the name stayed the
        // same.
        struct stat before {};
        ::stat(special.constData(), &before);
        dialogs->messages.clear();
        dialogs->open_answers = {QString::fromLocal8Bit(special)};
        form->N2->trigger();
        QVERIFY2(dialogs->messages.empty(), special.constData());
        QVERIFY2(positions_of(form->world) == (Positions{{5, 5}}), special.constData());
        dialogs->save_answers = {QString::fromLocal8Bit(special)};
        form->N3->trigger();
        QVERIFY2(dialogs->messages.size() == 1, special.constData());
        QCOMPARE(dialogs->messages[0].text, QStringLiteral("File access denied."));
        struct stat after {};
        ::stat(special.constData(), &after);
        QVERIFY2(after.st_ino == before.st_ino && after.st_mode == before.st_mode &&
                     after.st_rdev == before.st_rdev,
                 special.constData());
    }
    // QDir::System is needed to list FIFOs and device files at all, and QDir::Hidden adds dot
    // files. The exact list also shows that the refused saves left no extra file behind.
    QCOMPARE(QDir(fixture->folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{"fifo", "zero"}));
}

void FilesTest::open_past_the_size_limit_reports_and_changes_nothing() {
    draw(*form, {{5, 5}});
    QFile huge(fixture->path("huge.cls"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // The size is taken from the constant, one byte over it, so the file follows when the limit
    // changes. The message text below has the limit written out and would need changing by hand.
    QVERIFY(huge.resize(qint64(life::max_pattern_bytes) + 1));  // sparse: no disk taken
    huge.close();
    dialogs->open_answers = {huge.fileName()};
    form->N2->trigger();
    QCOMPARE(dialogs->messages.size(), std::size_t(1));
    QCOMPARE(dialogs->messages[0].text, QStringLiteral("Файл слишком большой (больше 16 МБ)"));
    QCOMPARE(positions_of(form->world), (Positions{{5, 5}}));
    QCOMPARE(form->world.cell_size(), 7);
}

void FilesTest::open_running_out_of_memory_reports_and_changes_nothing() {
    // Each allocation of the command after the dialog fails in turn, until the load gets through.
    draw(*form, {{5, 5}, {6, 5}});
    QByteArray bytes = "3";
    // Gives two full rows of 200 cells: i = 199 is cell (199, 0) and i = 200 is (0, 1). Size 3 has
    // room for them with 777 / 3 = 259 columns, while the present size 7 has only 111.
    for (int i = 0; i < 400; ++i)
        bytes += "\r\n" + QByteArray::number(i % 200) + " " + QByteArray::number(i / 200);
    write_file(fixture->path("big.cls"), bytes);
    // QImage shares its data until one side is written to, so this copy keeps the old pixels even
    // if the widget's picture is painted later.
    const QImage picture = form->Image1->picture();
    const QString count = form->Edit1->text();
    int failures = 0;
    // Pass n lets n - 1 allocations succeed and fails the next. If the upper bound were ever
    // reached without a load, the final checks on size and cell count would fail.
    for (std::size_t n = 1; n < 100000; ++n) {
        dialogs->messages.clear();
        dialogs->open_answers = {fixture->path("big.cls")};
        bool armed = false;  // the message box shown afterwards counts as a dialog too
        dialogs->while_open = [&armed, n] {
            // std::exchange returns the old value, so only the first dialog of a pass starts the
            // count. Otherwise the message box that reports the failure would start it again.
            if (!std::exchange(armed, true))
                life::testing::fail_allocation(n);
        };
        form->N2->trigger();
        // The result is read first and the seam then switched off, because the checks below
        // allocate memory themselves and a count still pending could hit them.
        const bool failed = life::testing::allocation_failed();
        life::testing::fail_allocation(0);
        // Size 3 means that the new board is already in place, so the "nothing changed" checks no
        // longer apply.
        if (!failed || form->world.cell_size() == 3)
            break;  // loaded; a failure after that lies in mirroring the board into the widgets
        ++failures;
        const QByteArray name = "allocation " + QByteArray::number(qulonglong(n));
        // For each failed allocation there must be one message, and the cells, size, picture and
        // count must all be the old ones. A half-applied load would show up in one of them.
        QVERIFY2(dialogs->messages.size() == 1, name);
        QVERIFY2(dialogs->messages[0].text == "Недостаточно памяти.", name);
        QVERIFY2(positions_of(form->world) == (Positions{{5, 5}, {6, 5}}), name);
        QVERIFY2(form->world.cell_size() == 7, name);
        QVERIFY2(form->Image1->size() == QSize(777, 672), name);
        QVERIFY2(form->Image1->picture() == picture, name);
        QVERIFY2(form->Edit1->text() == count, name);
    }
    // Guards against a test that proves nothing: if the seam never made the load fail, the loop
    // would end on its first pass with no refusal counted.
    QVERIFY2(failures >= 5, QByteArray::number(failures));
    QCOMPARE(form->world.cells().size(), std::size_t(400));
    QCOMPARE(form->world.cell_size(), 3);
    // After all the failed tries, the world that did load must also be consistent in itself.
    QCOMPARE(life::world_fault(form->world), std::string());
}

// Runs the private slots in the order they are declared. The class with Q_OBJECT is defined in a
// source file, so the generated moc code has to be included below it.
QTEST_MAIN(FilesTest)
#include "files_test.moc"
