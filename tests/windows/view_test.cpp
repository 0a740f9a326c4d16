// SPDX-License-Identifier: GPL-3.0-or-later
// The "Вид" menu through its real items, keys and pointer events: zoom and pan of the board,
// pointer actions at every zoom, generations per auto-run tick, and the colours by age.
// About 500 lines: one fixture and one set of helpers serve every case of the menu.
#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

#include "board/age_colours.h"
#include "board/cell_size.h"
#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "tests/support/cell_list.h"

namespace {

using life::testing::CellRecord;
using life::testing::records_of;
using Records = std::vector<CellRecord>;

QStringList captions(const QMenu* menu) {
    QStringList list;
    for (const QAction* action : menu->actions())
        list << action->text();
    return list;
}

QRgb to_rgb(life::Color color) {
    return qRgb(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

// The middle of square (x, y) in Image1's pixels at `zoom`, the view zoomed in from x1 by the
// keys (which keep the middle of the 777 x 672 picture at cell size 7: its pixel 388, 336).
QPoint on_screen(int x, int y, int zoom) {
    const int px = x * 7 + 3;
    const int py = y * 7 + 3;
    return {px * zoom - 388 * (zoom - 1) + zoom / 2, py * zoom - 336 * (zoom - 1) + zoom / 2};
}

// What a pointer action left behind, to compare between zooms.
struct Outcome {
    Records records;
    QString age;
    std::optional<life::Area> selection;
    Overlay overlay;
    bool operator==(const Outcome&) const = default;
};

void wheel(QWidget* widget, QPoint at, QPoint delta, Qt::KeyboardModifiers keys) {
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), delta, Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

class ViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    TForm1* form = nullptr;
    ViewCommands* view = nullptr;

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form, Qt::Key(key), modifiers);
    }
    void put(const Records& records) {
        for (const auto& [x, y, age] : records)
            form->world.add_cell(x, y, 0, age);
        form->board.redraw_board();
        form->refresh_board();
    }
    void tick() {
        form->Timer1->expire_now();
        QCoreApplication::sendPostedEvents();
    }
    // Every live square of the shown picture in its band's colour, every other pixel as the
    // board's picture has it.
    void check_ages_shown(const char* name) {
        const QImage& shown = form->Image1->shown_picture();
        const QImage& picture = form->Image1->picture();
        const life::AgeRamp ramp = life::age_ramp(form->board.back_color, life::grid_color);
        QImage want = picture.copy();
        for (const life::cell* record : form->world.cells())
            for (int y = record->y * 7 + 1; y < record->y * 7 + 7; ++y)
                for (int x = record->x * 7 + 1; x < record->x * 7 + 7; ++x)
                    want.setPixel(x, y, to_rgb(ramp[life::age_band(record->age)]));
        QVERIFY2(shown == want, name);
    }

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window);
        form = &fixture->form1();
        view = form->view_commands;
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void cleanup() { fixture.reset(); }

    void menu_holds_the_view_commands() {
        QStringList menus;
        for (QAction* menu : form->MainMenu1->actions())
            menus << menu->text();
        QCOMPARE(menus, (QStringList{"Файл", "Правка", "Вид", "Опции", "Помощь"}));
        // The view's own items come first; identification's follow after a separator.
        QCOMPARE(captions(form->ViewMenu).mid(0, 6),
                 (QStringList{"Крупнее", "Мельче", "Обычный масштаб", "Масштаб",
                              "Поколений за такт", "Цвет по возрасту"}));
        QCOMPARE(captions(view->ZoomMenu),
                 (QStringList{"×1", "×2", "×3", "×4", "×6", "×8", "×12", "×16"}));
        QCOMPARE(captions(view->TickMenu).mid(0, 11),
                 (QStringList{"1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024"}));
        QVERIFY(view->zoom_items[0]->isChecked());
        QVERIFY(view->tick_items[0]->isChecked());
        QVERIFY(view->AgeColoursItem->isCheckable() && !view->AgeColoursItem->isChecked());
        QVERIFY(view->Legend->isHidden());
        QCOMPARE(form->Image1->zoom(), 1);
        QCOMPARE(form->Image1->size(), QSize(777, 672));
    }

    // The keys and items zoom keeping the middle of the place; the radio items follow.
    void keys_and_items_zoom_about_the_middle() {
        const struct {
            const char* name;
            std::function<void()> act;
            int zoom;
        } steps[] = {
            {"Ctrl+=", [&] { key(Qt::Key_Equal, Qt::ControlModifier); }, 2},
            {"Ctrl++", [&] { key(Qt::Key_Plus, Qt::ControlModifier); }, 3},
            {"Крупнее", [&] { view->ZoomInItem->trigger(); }, 4},
            {"Ctrl+-", [&] { key(Qt::Key_Minus, Qt::ControlModifier); }, 3},
            {"Мельче", [&] { view->ZoomOutItem->trigger(); }, 2},
            {"×16", [&] { view->zoom_items[7]->trigger(); }, 16},
            {"Ctrl++ at the largest", [&] { key(Qt::Key_Plus, Qt::ControlModifier); }, 16},
            {"Ctrl+0", [&] { key(Qt::Key_0, Qt::ControlModifier); }, 1},
            {"×6", [&] { view->zoom_items[4]->trigger(); }, 6},
            {"Обычный масштаб", [&] { view->NormalZoomItem->trigger(); }, 1},
            {"Ctrl+- at x1", [&] { key(Qt::Key_Minus, Qt::ControlModifier); }, 1},
        };
        for (const auto& step : steps) {
            step.act();
            QVERIFY2(form->Image1->zoom() == step.zoom, step.name);
            const std::size_t index = std::size_t(
                std::find(std::begin(life::zoom_steps), std::end(life::zoom_steps), step.zoom) -
                std::begin(life::zoom_steps));
            QVERIFY2(view->zoom_items[index]->isChecked(), step.name);
            const QRect part = form->Image1->shown_part();
            QVERIFY2(part.contains(388, 336), step.name);
            QVERIFY2(std::abs(part.center().x() - 388) <= 1, step.name);
            QVERIFY2(std::abs(part.center().y() - 336) <= 1, step.name);
            QVERIFY2(form->Image1->size() == QSize(777, 672), step.name);
        }
    }

    // Ctrl + wheel zooms keeping the picture pixel under the pointer; the age readout under the
    // pointer reads the same cell before and after.
    void ctrl_wheel_keeps_the_pixel_under_the_pointer() {
        put({{20, 20, 9}, {90, 80, 4}, {60, 40, 11}});
        const struct {
            const char* name;
            QPoint at;
            const char* age;
        } cases[] = {{"top left", QPoint(20 * 7 + 2, 20 * 7 + 5), "9"},
                     {"bottom right", QPoint(90 * 7 + 6, 80 * 7 + 1), "4"},
                     {"middle", QPoint(60 * 7 + 4, 40 * 7 + 3), "11"}};
        for (const auto& c : cases) {
            view->NormalZoomItem->trigger();
            QPoint at = c.at;
            for (int notch = 0; notch < 4; ++notch) {
                wheel(form->Image1, at, QPoint(0, 120), Qt::ControlModifier);
                pointer::move(form->Image1, at);
                QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки ") + c.age);
            }
            QVERIFY2(form->Image1->zoom() == 6, c.name);
            QVERIFY2(view->zoom_items[4]->isChecked(), c.name);
            wheel(form->Image1, at, QPoint(0, -120), Qt::ControlModifier);
            QVERIFY2(form->Image1->zoom() == 4, c.name);
            pointer::move(form->Image1, at + QPoint(1, 0));
            QCOMPARE(form->Edit2->text(), QStringLiteral("Возраст этой клетки ") + c.age);
        }
    }

    // The wheel scrolls, Shift + wheel scrolls sideways, a middle-button drag moves the view,
    // and none of them goes past the picture's edges.
    void wheel_and_middle_drag_pan_within_the_edges() {
        view->zoom_items[3]->trigger();  // x4
        const QRect start = form->Image1->shown_part();
        wheel(form->Image1, QPoint(100, 100), QPoint(0, -120), Qt::NoModifier);
        QCOMPARE(form->Image1->shown_part(), start.translated(0, 15));
        wheel(form->Image1, QPoint(100, 100), QPoint(0, -120), Qt::ShiftModifier);
        QCOMPARE(form->Image1->shown_part(), start.translated(15, 15));
        pointer::press(form->Image1, QPoint(300, 300), Qt::MiddleButton);
        pointer::move(form->Image1, QPoint(260, 220));
        pointer::release(form->Image1, QPoint(260, 220), Qt::MiddleButton);
        QCOMPARE(form->Image1->shown_part(), start.translated(25, 35));
        QVERIFY(form->world.cells().empty());
        for (int notch = 0; notch < 200; ++notch) {
            wheel(form->Image1, QPoint(100, 100), QPoint(0, -120), Qt::NoModifier);
            wheel(form->Image1, QPoint(100, 100), QPoint(0, -120), Qt::ShiftModifier);
        }
        QCOMPARE(form->Image1->shown_part().bottomRight(), QPoint(776, 671));
        for (int notch = 0; notch < 200; ++notch) {
            wheel(form->Image1, QPoint(100, 100), QPoint(0, 120), Qt::NoModifier);
            wheel(form->Image1, QPoint(100, 100), QPoint(0, 120), Qt::ShiftModifier);
        }
        QCOMPARE(form->Image1->shown_part().topLeft(), QPoint(0, 0));
        QCOMPARE(form->Image1->shown_part().size(), QSize(195, 168));
    }

    // Each pointer action at every zoom acts on the square under the pointer: the records, the
    // age readout, the selection and what is drawn over the board are those of the same action
    // at x1.
    void pointer_actions_act_on_the_square_under_the_pointer() {
        using At = std::function<QPoint(int, int)>;
        const struct {
            const char* name;
            std::function<void(const At&)> act;
        } actions[] = {
            {"draw a click and a stroke",
             [&](const At& at) {
                 pointer::click(form->Image1, at(55, 48));
                 pointer::press(form->Image1, at(54, 47));
                 pointer::move(form->Image1, at(57, 47));
                 pointer::release(form->Image1, at(57, 47));
             }},
            {"erase and the square eraser",
             [&](const At& at) {
                 put({{55, 48, 1}, {56, 48, 2}, {58, 50, 3}, {53, 46, 4}});
                 form->N12->trigger();
                 pointer::press(form->Image1, at(55, 48));
                 pointer::move(form->Image1, at(57, 48));
                 pointer::release(form->Image1, at(57, 48));
             }},
            {"age readout",
             [&](const At& at) {
                 put({{56, 49, 9}, {57, 49, 3}});
                 pointer::move(form->Image1, at(56, 49));
             }},
            {"selection",
             [&](const At& at) {
                 form->edit().SelectToolItem->trigger();
                 pointer::press(form->Image1, at(54, 47));
                 pointer::move(form->Image1, at(57, 49));
                 pointer::release(form->Image1, at(57, 49));
             }},
            {"moving a selection",
             [&](const At& at) {
                 put({{54, 47, 1}, {55, 48, 2}});
                 form->edit().SelectToolItem->trigger();
                 pointer::press(form->Image1, at(54, 47));
                 pointer::move(form->Image1, at(55, 48));
                 pointer::release(form->Image1, at(55, 48));
                 pointer::press(form->Image1, at(55, 48));
                 pointer::move(form->Image1, at(57, 50));
                 pointer::release(form->Image1, at(57, 50));
             }},
            {"paste preview and placing",
             [&](const At& at) {
                 put({{54, 46, 1}});
                 QGuiApplication::clipboard()->setText(
                     QStringLiteral("x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"));
                 pointer::move(form->Image1, at(55, 47));
                 key(Qt::Key_V, Qt::ControlModifier);
                 pointer::move(form->Image1, at(56, 48));
                 pointer::click(form->Image1, at(55, 46));
                 pointer::move(form->Image1, at(53, 49));
             }},
        };
        const auto outcome = [&] {
            return Outcome{records_of(form->world), form->Edit2->text(),
                           form->edit().selection.selection, form->Image1->overlay()};
        };
        for (const auto& action : actions) {
            std::optional<Outcome> at_one;
            for (int zoom : {1, 2, 3, 4, 6, 8, 12, 16}) {
                key(Qt::Key_Escape);
                form->N11->trigger();
                form->BitBtn3Click();
                while (form->Image1->zoom() < zoom)
                    view->ZoomInItem->trigger();
                action.act([zoom](int x, int y) { return on_screen(x, y, zoom); });
                const QByteArray name =
                    QByteArray(action.name) + " at x" + QByteArray::number(zoom);
                if (!at_one) {
                    at_one = outcome();
                    QVERIFY2(!at_one->records.empty() || at_one->selection, name);
                } else {
                    QVERIFY2(outcome() == *at_one, name);
                }
                view->NormalZoomItem->trigger();
            }
        }
    }

    // At any scale factor: a square drawn at x1 under a point is the one the eraser takes at that
    // point after Ctrl + wheel zoomed in there, at every zoom; the view keeps its size.
    void zoom_at_the_pointer_at_any_factor() {
        const QSize size = form->Image1->size();
        const QPoint points[] = {QPoint(2, 3), QPoint(250, 300), QPoint(size.width() / 2, 200),
                                 QPoint(size.width() - 5, size.height() - 5)};
        for (QPoint at : points) {
            // A point on a grid line draws nothing: the next point inside a square instead.
            view->NormalZoomItem->trigger();
            form->N11->trigger();
            form->BitBtn3Click();
            pointer::click(form->Image1, at);
            while (form->world.cells().empty()) {
                at -= QPoint(1, 1);
                pointer::click(form->Image1, at);
            }
            for (int notches = 1; notches < 8; ++notches) {
                const QByteArray name = QByteArray::number(at.x()) + "," +
                                        QByteArray::number(at.y()) + " after " +
                                        QByteArray::number(notches) + " notches";
                view->NormalZoomItem->trigger();
                form->N11->trigger();
                form->BitBtn3Click();
                pointer::click(form->Image1, at);
                QVERIFY2(form->world.cells().size() == 1, name);
                for (int k = 0; k < notches; ++k)
                    wheel(form->Image1, at, QPoint(0, 120), Qt::ControlModifier);
                QVERIFY2(form->Image1->zoom() == life::zoom_steps[notches], name);
                QVERIFY2(form->Image1->size() == size, name);
                form->N12->trigger();
                pointer::click(form->Image1, at);
                QVERIFY2(form->world.cells().empty(), name);
            }
        }
    }

    // At x1 a draw lands in the square of the pixel clicked, as it always has.
    void at_one_the_square_is_the_pixels() {
        pointer::click(form->Image1, QPoint(55 * 7 + 1, 48 * 7 + 6));
        QCOMPARE(records_of(form->world), (Records{{55, 48, 0}}));
    }

    // A new cell size and an Open put the view back to x1.
    void new_cell_size_and_open_return_to_x1() {
        view->zoom_items[5]->trigger();
        QCOMPARE(form->Image1->zoom(), 8);
        QVERIFY(life::apply_cell_size(form->board, 3));
        form->refresh_board();
        QCOMPARE(form->Image1->zoom(), 1);
        QVERIFY(view->zoom_items[0]->isChecked());
        view->zoom_items[2]->trigger();
        QFile file(fixture->path("glider.rle"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x = 3, y = 3\nbo$2bo$3o!\n");
        file.close();
        form->open_named(fixture->path("glider.rle"));
        QCOMPARE(form->world.cells().size(), std::size_t(5));
        QCOMPARE(form->Image1->zoom(), 1);
    }

    // "]" doubles and "[" halves the generations a tick, between 1 and 1024.
    void brackets_and_items_set_the_generations_per_tick() {
        const struct {
            const char* name;
            std::function<void()> act;
            int n;
        } steps[] = {
            {"]", [&] { key(Qt::Key_BracketRight); }, 2},
            {"] again", [&] { key(Qt::Key_BracketRight); }, 4},
            {"[", [&] { key(Qt::Key_BracketLeft); }, 2},
            {"1024", [&] { view->tick_items[10]->trigger(); }, 1024},
            {"] at the most", [&] { key(Qt::Key_BracketRight); }, 1024},
            {"1", [&] { view->tick_items[0]->trigger(); }, 1},
            {"[ at the least", [&] { key(Qt::Key_BracketLeft); }, 1},
            {"Вдвое больше", [&] { view->MoreTickItem->trigger(); }, 2},
            {"Вдвое меньше", [&] { view->FewerTickItem->trigger(); }, 1},
        };
        for (const auto& step : steps) {
            step.act();
            QVERIFY2(view->generations_per_tick() == step.n, step.name);
            const int index = std::countr_zero(unsigned(step.n));
            QVERIFY2(view->tick_items[std::size_t(index)]->isChecked(), step.name);
        }
    }

    // Ticks of n generations show generation n x ticks and the readouts of the last one; the run
    // is one undo step; a step back goes back one generation; everything matches as many steps
    // of "Далее".
    void ticks_compute_the_chosen_generations() {
        const Records start{{50, 50, 0}, {51, 50, 0}, {49, 51, 0}, {50, 51, 0}, {50, 52, 0}};
        const struct {
            int item;  // of "Поколений за такт"
            int ticks;
        } runs[] = {{3, 1}, {1, 5}, {6, 2}};
        for (const auto& run : runs) {
            const int n = (1 << run.item) * run.ticks;
            const QByteArray name = "generation " + QByteArray::number(n);
            form->BitBtn3Click();
            for (const auto& [x, y, age] : start)
                pointer::click(form->Image1, on_screen(x, y, 1));
            QVERIFY2(records_of(form->world) == start, name);
            pointer::move(form->Image1, on_screen(50, 51, 1));
            view->tick_items[std::size_t(run.item)]->trigger();
            form->BitBtn4Click();
            for (int k = 0; k < run.ticks; ++k)
                tick();
            form->BitBtn5Click();
            QCOMPARE(form->GenerationBox->text(), QString::number(n));
            const Records last = records_of(form->world);
            const QString count = form->Edit1->text();
            const QImage picture = form->Image1->picture();
            QCOMPARE(count, QString::number(last.size()));
            const auto under = std::find_if(last.begin(), last.end(), [](const CellRecord& c) {
                return std::get<0>(c) == 50 && std::get<1>(c) == 51;
            });
            if (under != last.end())
                QCOMPARE(form->Edit2->text(),
                         QStringLiteral("Возраст этой клетки %1").arg(std::get<2>(*under)));

            key(Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(records_of(form->world) == start, name);
            QCOMPARE(form->GenerationBox->text(), QStringLiteral("0"));
            key(Qt::Key_Y, Qt::ControlModifier);
            QVERIFY2(records_of(form->world) == last, name);

            key(Qt::Key_Backspace);
            QCOMPARE(form->GenerationBox->text(), QString::number(n - 1));
            const Records before_last = records_of(form->world);
            key(Qt::Key_Home, Qt::ControlModifier);
            QVERIFY2(records_of(form->world) == start, name);
            for (int k = 0; k < n - 1; ++k)
                form->BitBtn1Click();
            QVERIFY2(records_of(form->world) == before_last, name);
            form->BitBtn1Click();
            QCOMPARE(form->GenerationBox->text(), QString::number(n));
            QVERIFY2(records_of(form->world) == last, name);
            QCOMPARE(form->Edit1->text(), count);
            QVERIFY2(form->Image1->picture() == picture, name);
        }
    }

    // With the auto-stop on, a run of 4 generations a tick stops after the tick in which the
    // board settled.
    void auto_stop_after_the_tick_that_settled() {
        put({{10, 10, 0}, {11, 10, 0}, {10, 11, 0}, {11, 12, 0}});  // becomes a block
        form->StopWhenSettled->trigger();
        view->tick_items[2]->trigger();  // 4
        form->BitBtn4Click();
        int ticks = 0;
        while (form->Timer1->enabled() && ticks < 10) {
            tick();
            ++ticks;
        }
        QVERIFY(!form->Timer1->enabled());
        QCOMPARE(ticks, 1);
        QCOMPARE(form->GenerationBox->text(), QStringLiteral("4"));
        QCOMPARE(form->StopNotice->text(),
                 QStringLiteral("Остановлено: всё замерло или повторяется"));
    }

    // F8 colours every live square by its age band on the screen only; the legend shows; the
    // colours follow steps and undo; turning it off gives the two colours back pixel for pixel.
    void ages_are_coloured_on_the_screen_only() {
        put({{10, 10, 0}, {11, 10, 2}, {10, 11, 6}, {11, 11, 100}, {55, 48, 70000}, {41, 40, 1}});
        form->history.reset();  // the board as a load would leave it: the start of the history
        const QImage two_colours = form->Image1->grab().toImage();
        const QImage picture = form->Image1->picture();
        key(Qt::Key_F8);
        QVERIFY(view->AgeColoursItem->isChecked());
        QVERIFY(view->Legend->isVisible());
        QCOMPARE(form->Image1->picture(), picture);
        check_ages_shown("turned on");
        QImage grabbed = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(grabbed == form->Image1->shown_picture().convertToFormat(QImage::Format_RGB32));
        form->BitBtn1Click();
        check_ages_shown("after a step");
        form->BitBtn1Click();
        check_ages_shown("after two steps");
        while (form->history.can_undo())
            key(Qt::Key_Z, Qt::ControlModifier);
        check_ages_shown("after undo");
        pointer::click(form->Image1, QPoint(30 * 7 + 3, 30 * 7 + 3));
        check_ages_shown("after drawing");
        QCOMPARE(form->Image1->picture().pixel(30 * 7 + 3, 30 * 7 + 3),
                 to_rgb(form->board.cell_color));
        view->zoom_items[3]->trigger();
        grabbed = form->Image1->grab().toImage();
        const QPoint cell = on_screen(55, 48, 4);
        const life::AgeRamp ramp = life::age_ramp(form->board.back_color, life::grid_color);
        QCOMPARE(grabbed.pixel(cell), to_rgb(ramp[life::age_band(70000)]));
        view->NormalZoomItem->trigger();
        key(Qt::Key_Z, Qt::ControlModifier);
        view->AgeColoursItem->trigger();
        QVERIFY(view->Legend->isHidden());
        QVERIFY(form->Image1->grab().toImage() == two_colours);
    }
};

QTEST_MAIN(ViewTest)
#include "view_test.moc"
