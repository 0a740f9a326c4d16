// SPDX-License-Identifier: GPL-3.0-or-later
// "Файл" / "Экспорт" through its menu items, with real files in a temporary folder: the PNG
// against the window's own picture, the animation against the pictures the board shows when it
// is stepped, and the runs that are abandoned or refused.
#include <sys/stat.h>

#include <memory>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "model/world_snapshot.h"
#include "platform/syscalls.h"
#include "support/commands.h"
#include "support/forms_fixture.h"
#include "tests/export/decode.h"
#include "windows/gif_window.h"

namespace {

QByteArray read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A few cells that keep changing for a while: an R-pentomino and a glider, at cell size 7.
void draw_pattern(TForm1& form) {
    const int size = form.world.cell_size();
    for (const auto& [x, y] : {std::pair{40, 40},
                               {41, 40},
                               {39, 41},
                               {40, 41},
                               {40, 42},
                               {5, 5},
                               {6, 6},
                               {4, 7},
                               {5, 7},
                               {6, 7}})
        form.editor.mouse_down(x * size + 1, y * size + 1, life::LeftButton::held);
    form.refresh_board();
}

// The first pixel where `decoded` differs from the rectangle `area` of the window's picture.
QString difference(const life::testing::Decoded& decoded, const QImage& picture, QRect area) {
    if (decoded.width != area.width() || decoded.height != area.height())
        return QStringLiteral("size %1 x %2").arg(decoded.width).arg(decoded.height);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QRgb shown = picture.pixel(area.left() + x, area.top() + y);
            const life::Color color = decoded.pixels[std::size_t(y) * decoded.width + x];
            const QRgb got =
                0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
            if (got != shown)
                return QStringLiteral("pixel %1,%2").arg(x).arg(y);
        }
    return QString();
}

ssize_t full_disk_write(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    TForm1* form = nullptr;
    ScriptedDialogs* dialogs = nullptr;

    GifWindow& open_gif_window() {
        form->exports().GifItem->trigger();
        return *form->exports().gif_window();
    }

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>();
        form = &fixture->form1();
        dialogs = &fixture->dialogs();
    }
    void cleanup() { fixture.reset(); }

    void menu_items() {
        ExportCommands& exports = form->exports();
        QCOMPARE(form->N1->actions(),
                 (QList<QAction*>{form->N2, form->library().LibraryMenu->menuAction(),
                                  exports.ExportMenu->menuAction(), form->N3, form->N4}));
        QCOMPARE(exports.ExportMenu->title(), QStringLiteral("Экспорт"));
        QCOMPARE(exports.ExportMenu->actions(),
                 (QList<QAction*>{exports.PngItem, exports.GifItem}));
        QCOMPARE(exports.PngItem->text(), QStringLiteral("Картинка PNG…"));
        QCOMPARE(exports.GifItem->text(), QStringLiteral("Анимация GIF…"));
    }

    // The whole board, and with a selection only its squares, each as the window shows them;
    // a bare name gets ".png", a name with an extension keeps it.
    void png_is_the_window_picture() {
        draw_pattern(*form);
        const QImage& picture = form->Image1->picture();
        const struct {
            const char* typed;
            const char* written;
            std::optional<life::Area> selection;
            QRect area;
        } cases[] = {
            {"board", "board.png", std::nullopt, QRect(0, 0, 777, 672)},
            {"part.PNG", "part.PNG", life::Area{38, 39, 5, 4}, QRect(266, 273, 36, 29)},
            {"edge.png", "edge.png", life::Area{105, 90, 6, 6}, QRect(735, 630, 42, 42)},
        };
        for (const auto& [typed, written, selection, area] : cases) {
            form->edit().selection.selection = selection;
            dialogs->save_answers = {fixture->path(typed)};
            form->exports().PngItem->trigger();
            QCOMPARE(dialogs->save_shown.back().filter, QStringLiteral("PNG (*.png)"));
            const auto decoded =
                life::testing::decode_png(read_file(fixture->path(written)).toStdString());
            QVERIFY2(difference(decoded, picture, area).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(written,
                                                             difference(decoded, picture, area))));
        }
        QVERIFY2(dialogs->messages.empty(), "no message");
        dialogs->save_answers = {std::nullopt};
        form->exports().PngItem->trigger();
        QCOMPARE(QDir(fixture->folder()).entryList(QDir::Files).size(), 3);
    }

    // With "Цвет по возрасту" on, the PNG is the picture the window shows at zoom 1, cells in
    // their ages' colours, for the whole board and for a selection; turned off, two colours again.
    void png_shows_the_ages_the_window_shows() {
        draw_pattern(*form);
        for (int i = 0; i < 5; ++i)
            form->BitBtn1->click();
        form->view_commands->AgeColoursItem->trigger();
        QVERIFY(form->view_commands->ages_coloured());
        const QImage aged = form->Image1->shown_picture();
        QVERIFY2(aged != form->Image1->picture(), "the ages change the picture shown");
        const struct {
            const char* name;
            std::optional<life::Area> selection;
            QRect area;
            bool ages;
        } cases[] = {
            {"aged.png", std::nullopt, QRect(0, 0, 777, 672), true},
            {"aged-part.png", life::Area{36, 37, 9, 9}, QRect(252, 259, 64, 64), true},
            {"plain.png", std::nullopt, QRect(0, 0, 777, 672), false},
        };
        for (const auto& [name, selection, area, ages] : cases) {
            if (form->view_commands->ages_coloured() != ages)
                form->view_commands->AgeColoursItem->trigger();
            form->edit().selection.selection = selection;
            dialogs->save_answers = {fixture->path(name)};
            form->exports().PngItem->trigger();
            const auto decoded =
                life::testing::decode_png(read_file(fixture->path(name)).toStdString());
            const QImage& expected = ages ? aged : form->Image1->picture();
            QVERIFY2(difference(decoded, expected, area).isEmpty(),
                     qPrintable(
                         QStringLiteral("%1: %2").arg(name, difference(decoded, expected, area))));
        }
        QVERIFY2(dialogs->messages.empty(), "no message");
    }

    // The window's boxes and their bounds; frame k of the file is what the board shows after
    // "Далее" k times the generations per frame, and the board, its readouts and its history are
    // as they were until then.
    void gif_frames_are_the_board_stepped() {
        draw_pattern(*form);
        GifWindow& window = open_gif_window();
        QVERIFY(window.isVisible());
        QCOMPARE(window.GenerationsBox->minimum(), 1);
        QCOMPARE(window.GenerationsBox->maximum(), 100000);
        QCOMPARE(window.EveryBox->maximum(), 1000);
        QCOMPARE(window.DelayBox->value(), 100);
        QCOMPARE(window.DelayBox->minimum(), 10);
        QCOMPARE(window.DelayBox->maximum(), 10000);
        QVERIFY(window.LoopBox->isChecked());
        window.GenerationsBox->setValue(7);
        window.EveryBox->setValue(2);
        window.DelayBox->setValue(250);
        window.LoopBox->setChecked(false);
        const life::WorldSnapshot before(form->world);
        const QString count = form->Edit1->text();
        const bool could_undo = form->history.can_undo();
        dialogs->save_answers = {fixture->path("film")};
        window.WriteButton->click();
        QCOMPARE(dialogs->save_shown.back().filter, QStringLiteral("GIF (*.gif)"));
        QVERIFY2(!window.isVisible(), "the window hides once the file is written");
        QVERIFY2(window.ProgressBar->isHidden(), "the bar hides");
        QVERIFY(life::WorldSnapshot(form->world) == before);
        QCOMPARE(form->Edit1->text(), count);
        QCOMPARE(form->GenerationBox->text(), QStringLiteral("0"));
        QCOMPARE(form->history.can_undo(), could_undo);
        const auto gif = life::testing::decode_gif(fixture->path("film.gif").toStdString());
        QVERIFY(gif.read);
        QCOMPARE(gif.frames.size(), std::size_t(4));
        QVERIFY2(!gif.loops, "plays once");
        for (std::size_t k = 0; k < gif.frames.size(); ++k) {
            QCOMPARE(gif.delays[k], 25);
            const QString wrong =
                difference(gif.frames[k], form->Image1->picture(), QRect(0, 0, 777, 672));
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(k).arg(wrong)));
            press_next(*form);
            press_next(*form);
        }
    }

    // Escape in the window or closing it while the file is written: no file, an earlier one
    // untouched, nothing beside it, the board as it was.
    void abandoned_gif_leaves_nothing() {
        draw_pattern(*form);
        write_file(fixture->path("earlier.gif"), "earlier");
        const struct {
            const char* name;
            const char* typed;
            bool escape;
        } cases[] = {{"Escape, new file", "new.gif", true},
                     {"closed, earlier file", "earlier.gif", false}};
        for (const auto& [name, typed, escape] : cases) {
            GifWindow& window = open_gif_window();
            window.GenerationsBox->setValue(100000);
            const life::WorldSnapshot before(form->world);
            dialogs->save_answers = {fixture->path(typed)};
            QTimer::singleShot(0, &window, [&window, escape = escape] {
                if (escape)
                    QTest::keyClick(&window, Qt::Key_Escape);
                else
                    window.close();
            });
            window.WriteButton->click();
            QVERIFY2(life::WorldSnapshot(form->world) == before, name);
            QCOMPARE(QDir(fixture->folder()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{"earlier.gif"});
            QCOMPARE(read_file(fixture->path("earlier.gif")), QByteArray("earlier"));
            QCOMPARE(window.isVisible(), escape);
            QVERIFY2(dialogs->messages.empty(), name);
        }
    }

    // A full disk: the message of the failure, the earlier file of that name as it was and
    // nothing beside it, for both items.
    void full_disk_loses_nothing() {
        draw_pattern(*form);
        write_file(fixture->path("board.png"), "earlier picture");
        write_file(fixture->path("film.gif"), "earlier film");
        life::Syscalls table = life::posix_syscalls();
        table.write = full_disk_write;
        const life::SyscallsOverride override(table);
        dialogs->save_answers = {fixture->path("board.png")};
        form->exports().PngItem->trigger();
        GifWindow& window = open_gif_window();
        dialogs->save_answers = {fixture->path("film.gif")};
        window.WriteButton->click();
        QCOMPARE(dialogs->messages.size(), std::size_t(2));
        for (const Message& message : dialogs->messages)
            QCOMPARE(message.text, QStringLiteral("I/O error 28."));
        QVERIFY2(window.isVisible(), "the window stays open");
        QCOMPARE(read_file(fixture->path("board.png")), QByteArray("earlier picture"));
        QCOMPARE(read_file(fixture->path("film.gif")), QByteArray("earlier film"));
        QCOMPARE(QDir(fixture->folder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"board.png", "film.gif"}));
    }

    // A FIFO as the target: refused with Save's message, left as it is, the window still open.
    void gif_to_a_fifo_is_refused() {
        const QString fifo = fixture->path("pipe.gif");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
        GifWindow& window = open_gif_window();
        dialogs->save_answers = {fifo};
        window.WriteButton->click();
        QCOMPARE(dialogs->messages.size(), std::size_t(1));
        QCOMPARE(dialogs->messages[0].text, QStringLiteral("File access denied."));
        QVERIFY(window.isVisible());
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        dialogs->save_answers = {fifo};
        form->exports().PngItem->trigger();
        QCOMPARE(dialogs->messages.size(), std::size_t(2));
        QCOMPARE(QDir(fixture->folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"pipe.gif"});
    }
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
