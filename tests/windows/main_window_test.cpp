// SPDX-License-Identifier: GPL-3.0-or-later
// The main window right after start-up: its state, layout, menu, pictures, the default error
// handler and the exit commands.
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "support/commands.h"
#include "support/forms_fixture.h"
#include "windows/Unit4.h"
#include "windows/controls/error_handler.h"
#include "windows/controls/pictures.h"

// Checks a form that the test fixture builds anew for each test, so a test can show, close or
// start things on it without touching the next one. Qt Test takes the private slots as tests and
// runs them in the order declared, with init before and cleanup after each. The earlier tests only
// read properties and pixels of the form or call free functions of the window code; the focus and
// exit tests show it and need a live window. The exit tests also run the event loop, each with a
// time limit, so a window that fails to close gives a failure and not a hang.
class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(); }
    // Without this reset, the next init would build its new fixture before the assignment dropped
    // the old one, and two sets of forms would exist at once behind globals such as Form1.
    void cleanup() { fixture.reset(); }

    void start_state();
    void empty_board_is_painted();
    void file_dialogs_start_in_current_folder();
    void layout_of_controls();
    void tab_order_and_focus();
    void menu_tree();
    void window_is_fixed_and_carries_icon_and_font();
    void button_pictures();
    void full_stop_rule();
    void default_error_box();
    void exit_commands_close_main_window();
    void closing_main_window_ends_run_with_others_open();
};

void MainWindowTest::start_state() {
    TForm1& form = fixture->form1();
    // The global pointer and the fixture give the same form, so tests may go through either.
    QCOMPARE(Form1, &form);
    QCOMPARE(form.windowTitle(), QStringLiteral("Жизнь"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("0"));
    // A null QString compares equal to an empty one, so this asks for an empty age readout.
    QCOMPARE(form.Edit2->text(), QString());
    QVERIFY2(form.N11->isChecked(), "Рисовать carries the check mark");
    QVERIFY2(!form.N12->isChecked(), "Ластик carries none");
    // isHidden gives the widget's own flag, which means something even while the form is not on
    // screen. isVisible would be false for every control of a window not yet shown.
    QVERIFY2(form.ProgressBar1->isHidden(), "progress bar hidden");
    QVERIFY2(form.Image2->isHidden(), "swatch hidden");
    // 111 columns of 7 pixels make 777 and 96 rows of 7 make 672, so the picture holds whole
    // squares only. The world's area height, checked below, is 673, one pixel more than the
    // picture.
    QCOMPARE(form.Image1->size(), QSize(777, 672));
    QCOMPARE(form.board.image1.surface().width(), 777);
    QCOMPARE(form.board.image1.surface().height(), 672);
    QCOMPARE(form.world.cell_size(), 7);
    QCOMPARE(form.world.cols(), 111);
    QCOMPARE(form.world.rows(), 96);
    QCOMPARE(form.world.area_width(), 777);
    QCOMPARE(form.world.area_height(), 673);
    QVERIFY(form.world.cells().empty());
    QCOMPARE(form.editor.tool, std::string("draw"));
    QCOMPARE(form.Image1->cursor().shape(), Qt::CrossCursor);
    QVERIFY2(!form.Timer1->enabled(), "auto-run off");
    QCOMPARE(form.Timer1->interval(), 1001);
    QCOMPARE(form.TrackBar1->value(), 5);
    // These colours hold blue in the high byte and red in the low one, the reverse of QRgb:
    // 0x804000 is blue 80, green 40, red 00, which the test of the painted board meets as
    // 0xFF004080.
    QCOMPARE(form.board.back_color, 0x804000u);
    QCOMPARE(form.board.cell_color, 0x00E53Fu);
    QCOMPARE(form.ColorDialog1.color, 0u);
}

void MainWindowTest::empty_board_is_painted() {
    const QImage& picture = fixture->form1().Image1->picture();
    QCOMPARE(picture.size(), QSize(777, 672));
    const QRgb black = 0xFF000000u;
    const QRgb dark_blue = 0xFF004080u;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // A grid line runs along the left and top of each square and leaves 6 by 6 pixels of
            // background. The last column is 776 = 110 * 7 + 6 and the last row 671 = 95 * 7 + 6,
            // so no line closes the board on the right or at the bottom.
            const QRgb expected = (x % 7 == 0 || y % 7 == 0) ? black : dark_blue;
            // The comparison is made by hand so that a failure names the pixel and its colour in
            // hexadecimal; QFAIL returns from the test at the first wrong one.
            if (picture.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(picture.pixel(x, y), 8, 16)));
        }
    }
}

void MainWindowTest::file_dialogs_start_in_current_folder() {
    TForm1& form = fixture->form1();
    for (const FileDialog* dialog : {&form.OpenDialog1, &form.SaveDialog1}) {
        QCOMPARE(dialog->initial_dir, fixture->folder());
        QCOMPARE(dialog->file_name, QString());
    }
    // The whole string is compared, so the order of the entries counts as well as their wording.
    // Only the open dialog has the combined first entry and the Life 1.05 and 1.06 entry; the save
    // dialog's list starts with *.cls.
    QCOMPARE(form.OpenDialog1.filter,
             QStringLiteral("Все узоры (*.cls *.rle *.cells *.lif *.life);;Клетки (*.cls);;"
                            "Все файлы (*);;RLE (*.rle);;Plaintext (*.cells);;"
                            "Life 1.05 и 1.06 (*.lif *.life)"));
    QCOMPARE(form.SaveDialog1.filter,
             QStringLiteral("Клетки (*.cls);;Все файлы (*);;RLE (*.rle);;Plaintext (*.cells)"));
}

void MainWindowTest::layout_of_controls() {
    TForm1& form = fixture->form1();
    struct Case {
        const char* name;
        QWidget* widget;
        QRect geometry;
    };
    // Each rectangle is left, top, width, height within the parent widget. The board ends at 8 +
    // 777 = 785, and the column of controls begins at 792.
    const Case cases[] = {
        {"BitBtn1", form.BitBtn1, {792, 16, 153, 49}},
        {"BitBtn2", form.BitBtn2, {792, 88, 153, 49}},
        {"ProgressBar1", form.ProgressBar1, {792, 160, 150, 17}},
        {"BitBtn3", form.BitBtn3, {792, 224, 153, 41}},
        {"Edit1", form.Edit1, {792, 568, 169, 21}},
        {"BitBtn4", form.BitBtn4, {792, 288, 155, 41}},
        {"TrackBar1", form.TrackBar1, {792, 424, 161, 45}},
        {"BitBtn5", form.BitBtn5, {792, 352, 153, 41}},
        {"BitBtn6", form.BitBtn6, {800, 624, 155, 41}},
        {"Image2", form.Image2, {832, 488, 49, 17}},
        {"Edit2", form.Edit2, {792, 520, 169, 21}},
        {"Image1", form.Image1, {8, 0, 777, 672}},
    };
    for (const Case& c : cases)
        QVERIFY2(c.widget->geometry() == c.geometry, c.name);
    // Only the top left corner of the labels is fixed here; their size is not checked.
    QCOMPARE(form.Label1->pos(), QPoint(792, 552));
    QCOMPARE(form.Label2->pos(), QPoint(848, 408));
    QCOMPARE(form.Label1->text(), QStringLiteral("Количество клеток"));
    QCOMPARE(form.Label2->text(), QStringLiteral("Скорость"));
    const std::pair<QPushButton*, const char*> captions[] = {
        {form.BitBtn1, "Далее"}, {form.BitBtn2, "Просчитать"}, {form.BitBtn3, "Очистить"},
        {form.BitBtn4, "Авто"},  {form.BitBtn5, "Стоп"},       {form.BitBtn6, "Выход"}};
    for (const auto& [button, caption] : captions) {
        QVERIFY2(button->text() == QString::fromUtf8(caption), caption);
        QVERIFY2(!button->icon().isNull(), caption);
    }
    QVERIFY2(form.Edit1->isReadOnly() && form.Edit2->isReadOnly(), "readouts are read-only");
    // The limit is one pixel higher than the image's present 672 and equals the world's area
    // height at the start.
    QCOMPARE(form.Image1->maximumSize(), QSize(777, 673));
    QCOMPARE(form.TrackBar1->orientation(), Qt::Horizontal);
    QCOMPARE(form.TrackBar1->minimum(), 0);
    QCOMPARE(form.TrackBar1->maximum(), 10);
    QCOMPARE(form.TrackBar1->tickInterval(), 1);
    // Either side of the slider will do for the ticks, as long as there are some.
    QVERIFY(form.TrackBar1->tickPosition() != QSlider::NoTicks);
    QCOMPARE(form.ProgressBar1->minimum(), 0);
    QCOMPARE(form.ProgressBar1->maximum(), 100);
    QCOMPARE(form.ProgressBar1->focusPolicy(), Qt::NoFocus);
}

void MainWindowTest::tab_order_and_focus() {
    TForm1& form = fixture->form1();
    // The order is that of the focus chain, not of the positions on the form: Edit1 sits near the
    // bottom of the column, yet comes before BitBtn4.
    const QList<QWidget*> expected = {form.BitBtn1, form.BitBtn2, form.BitBtn3,
                                      form.Edit1,   form.BitBtn4, form.TrackBar1,
                                      form.BitBtn5, form.BitBtn6, form.Edit2};
    // The focus chain is a ring through the widgets of the window, including ones the Tab key
    // skips. The walk starts at BitBtn1 and stops on coming back to it; the condition stands at
    // the end because it would be false before the first step.
    QList<QWidget*> cycle;
    QWidget* widget = form.BitBtn1;
    do {
        // TabFocus is one bit of the policy and is also set in StrongFocus and WheelFocus, so it
        // is tested with a mask. ProgressBar1 drops out here on both counts: it takes no focus and
        // is hidden.
        if (widget->focusPolicy() & Qt::TabFocus && !widget->isHidden())
            cycle.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form.BitBtn1);
    QCOMPARE(cycle, expected);
    form.show();
    // A window becomes active some time after show returns, and until then the application has no
    // focus widget to compare.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.BitBtn1);
}

void MainWindowTest::menu_tree() {
    TForm1& form = fixture->form1();
    const QList<QAction*> top = form.MainMenu1->actions();
    QCOMPARE(top.size(), 5);
    QCOMPARE(top[0]->menu(), form.N1);
    QCOMPARE(top[1]->menu(), form.EditMenu);
    QCOMPARE(top[2]->menu(), form.ViewMenu);
    QCOMPARE(top[3]->menu(), form.N5);
    QCOMPARE(top[4]->menu(), form.N8);
    const QStringList titles = {form.N1->title(), form.EditMenu->title(), form.ViewMenu->title(),
                                form.N5->title(), form.N8->title()};
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    QCOMPARE(titles, (QStringList{"Файл", "Правка", "Вид", "Опции", "Помощь"}));
    const QList<QAction*> file = {form.N2, form.N3, form.N4};
    const QList<QAction*> options = {form.N6, form.N7, form.N11, form.N12, form.N13};
    const QList<QAction*> help = {form.N9, form.N10};
    // "Библиотека" and "Экспорт" after "Открыть" and "Выделение" after "Ластик" are the
    // program's additions; the rule, edge and auto-stop items follow the specified ones.
    QCOMPARE(form.N1->actions(),
             (QList<QAction*>{form.N2, form.library().LibraryMenu->menuAction(),
                              form.exports().ExportMenu->menuAction(), form.N3, form.N4}));
    // Options holds five actions and SelectToolItem makes six, so only the first six entries are
    // compared and what follows them in the menu is left open.
    QCOMPARE(form.N5->actions().mid(0, options.size() + 1),
             (QList<QAction*>{form.N6, form.N7, form.N11, form.N12, form.edit().SelectToolItem,
                              form.N13}));
    QCOMPARE(form.N8->actions(), help);
    const QStringList texts = {"Открыть",  "Сохранить", "Выход",   "Цвет фона", "Цвет клеток",
                               "Рисовать", "Ластик",    "Размеры", "Справка",   "О программе"};
    // Texts and items are matched by index, 3 + 5 + 2 = 10 of each, so an item added to one of the
    // three lists needs its text at the same place. The program's additions are not among them and
    // escape the checks below.
    const QList<QAction*> items = file + options + help;
    for (int i = 0; i < items.size(); ++i) {
        // The text of an action keeps any ampersand that marks an access key, so equality also
        // shows that these items have none.
        QCOMPARE(items[i]->text(), texts[i]);
        QVERIFY2(items[i]->shortcut().isEmpty(), qPrintable(texts[i]));
        QVERIFY2(!items[i]->isSeparator(), qPrintable(texts[i]));
        // No Qt action group links the two tools, so the check mark does not move between them by
        // Qt's own exclusive choice.
        QVERIFY2(items[i]->actionGroup() == nullptr, qPrintable(texts[i]));
        // Only the marked tool is checkable, so no empty box stands beside the other one.
        QVERIFY2(items[i]->isCheckable() == (items[i] == form.N11), qPrintable(texts[i]));
    }
    QVERIFY2(!form.N4->icon().isNull(), "Выход shows the cross");
}

void MainWindowTest::window_is_fixed_and_carries_icon_and_font() {
    TForm1& form = fixture->form1();
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // The cast gives null if the central widget is of another type, so it is checked before use.
    // The controls lie on the scroller's inner widget, whose size is fixed at 969 by 683 here; the
    // window's own size is only required to be unchangeable.
    auto* scroller = qobject_cast<QScrollArea*>(form.centralWidget());
    QVERIFY(scroller != nullptr);
    QCOMPARE(scroller->widget()->size(), QSize(969, 683));
    QCOMPARE(form.pos(), QPoint(0, 0));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(form.BitBtn1->font().pixelSize(), 11);
    QCOMPARE(form.Edit1->font().family(), form.font().family());
    // Either family passes, since the fonts present differ between machines.
    QVERIFY(form.font().family() == "MS Sans Serif" || form.font().family() == "DejaVu Sans");
    QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
}

void MainWindowTest::button_pictures() {
    struct Case {
        const char* name;
        QImage bitmap;
        QSize size;
    };
    const Case cases[] = {
        {"next", next_bitmap(), {50, 35}},   {"calculate", calculate_bitmap(), {50, 35}},
        {"clear", clear_bitmap(), {50, 35}}, {"auto", auto_bitmap(), {50, 35}},
        {"stop", stop_bitmap(), {50, 35}},   {"exit", exit_bitmap(), {35, 35}},
        {"tick", tick_bitmap(), {50, 35}},
    };
    for (const Case& c : cases) {
        QVERIFY2(c.bitmap.size() == c.size, c.name);
        // The bottom left pixel must be background grey; the same pixel is looked at again below,
        // where it must have become transparent.
        QVERIFY2(c.bitmap.pixel(0, c.size.height() - 1) == picture_grey, c.name);
        int green = 0;
        for (int y = 0; y < c.size.height(); ++y) {
            for (int x = 0; x < c.size.width(); ++x) {
                const QRgb pixel = c.bitmap.pixel(x, y);
                QVERIFY2(pixel == picture_grey || pixel == picture_green, c.name);
                // The comparison adds 1 for a green pixel and 0 for a grey one.
                green += pixel == picture_green;
            }
        }
        // A plain grey bitmap would pass the checks above; a 50 by 35 picture has 1750 pixels, of
        // which more than 40 must be drawn.
        QVERIFY2(green > 40, c.name);
        const QImage shown = transparent_picture(c.bitmap).pixmap(c.size).toImage();
        QVERIFY2(qAlpha(shown.pixel(0, c.size.height() - 1)) == 0, c.name);
    }
    const QImage icon = window_icon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(icon.pixel(16, 16), picture_green);
}

void MainWindowTest::full_stop_rule() {
    // The cases agree with comparing the code of the last character with that of the full stop,
    // 46: '!' (33) and '-' (45) get no stop, while '/' (47), '8' (56) and '?' (63) do. An empty
    // message stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"File access denied", "File access denied."},
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"I/O error 28", "I/O error 28."},
        {"ends with a stop.", "ends with a stop."},
        {"ends with a minus -", "ends with a minus -"},
        {"ends with a bang!", "ends with a bang!"},
        {"ends with a slash /", "ends with a slash /."},
        {"ends with a question?", "ends with a question?."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        QVERIFY2(with_full_stop(QString::fromUtf8(message)) == QString::fromUtf8(shown), message);
}

void MainWindowTest::default_error_box() {
    Dialogs& dialogs = fixture->form1().dialogs();
    run_guarded(dialogs, [] { throw std::runtime_error("File access denied"); });
    // A command that ends normally must add no message, which is why three calls leave two
    // messages and the one for bad_alloc has index 1.
    run_guarded(dialogs, [] {});
    run_guarded(dialogs, [] { throw std::bad_alloc(); });
    const std::vector<Message>& messages = fixture->dialogs().messages;
    // A failed comparison returns from the test, so the indexing below never goes past the end.
    QCOMPARE(messages.size(), std::size_t(2));
    QCOMPARE(messages[0].text, QStringLiteral("File access denied."));
    QCOMPARE(messages[1].text,
             QStringLiteral("Недостаточно памяти."));  // not the library's name for it
    QCOMPARE(messages[1].icon, QMessageBox::Critical);
    QCOMPARE(messages[0].caption, QStringLiteral("Жизнь"));
    QCOMPARE(messages[0].icon, QMessageBox::Critical);
}

namespace {

// Counts the close events that reach a window from the window system, the way the close button
// of the title bar delivers them.
class SystemCloses : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Close events that the program sends or posts itself are not spontaneous and are left
        // out.
        count += event->type() == QEvent::Close && event->spontaneous();
        // The base class answers false, so the event still reaches the window and closes it; the
        // filter only counts.
        return QObject::eventFilter(watched, event);
    }
};

// Runs `command` from inside the event loop and tells whether the loop then ended by itself
// (within five seconds).
bool ends_event_loop(QObject& context, const std::function<void()>& command) {
    bool timed_out = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&timed_out] {
        timed_out = true;
        QApplication::quit();
    });
    // The command must be queued before exec, which does not return until the loop ends. It then
    // runs inside the loop, where a request to quit takes effect; one made before exec would be
    // lost.
    QTimer::singleShot(0, &context, command);
    // If the command does not end the loop, this timer does, and the result is false. The timer is
    // local, so its connection, which refers to timed_out, is gone when the function returns.
    guard.start(5000);
    QApplication::exec();
    return !timed_out;
}

}  // namespace

// The Exit button, the Exit menu item and the title bar's close button behave the same: with the
// About window open too, the main window closes without a question and the event loop ends.
void MainWindowTest::exit_commands_close_main_window() {
    TForm1& form = fixture->form1();
    for (const char* command : {"button", "menu", "title bar"}) {
        // The same form serves all three passes, so it must come back on screen after the previous
        // pass closed it.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        choose_about(form);
        QVERIFY(Form4->isVisible());
        // The native window behind a widget exists only once it has been created for showing, so
        // the handle is read after the wait.
        QWindow* window = form.windowHandle();
        std::function<void()> act;
        // The literal is compared through std::string because == on two char pointers would
        // compare addresses.
        if (command == std::string("button")) {
            act = [&form] { QTest::mouseClick(form.BitBtn6, Qt::LeftButton); };
        } else if (command == std::string("menu")) {
            act = [&form] { form.N4->trigger(); };
        } else {
            // What the title bar shows: the caption and the usual buttons, close included.
            QCOMPARE(window->title(), QStringLiteral("Жизнь"));
            QCOMPARE(window->flags(),
                     Qt::WindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                                     Qt::WindowFullscreenButtonHint));
            // The close button asks the platform window to close, as this call does; the
            // request comes back as a close event from the window system.
            act = [window] { window->close(); };
        }
        SystemCloses closes;
        // The filter goes on the QWindow, not on the form, because events from the window system
        // arrive there first.
        window->installEventFilter(&closes);
        const bool ended = ends_event_loop(form, act);
        // Taken off before the checks, so the count covers just the time in which the loop ran.
        window->removeEventFilter(&closes);
        QVERIFY2(!form.isVisible(), command);
        QVERIFY2(ended, qPrintable(QStringLiteral("%1: the event loop ended").arg(command)));
        // None would mean that the form vanished without a close request from the window system,
        // two that one command asked twice.
        QVERIFY2(closes.count == 1, qPrintable(QStringLiteral("%1: one close").arg(command)));
        QVERIFY2(fixture->dialogs().messages.empty(), command);
    }
}

// Here auto-run has been started and a second window is open when the exit command comes; neither
// may keep the event loop alive.
void MainWindowTest::closing_main_window_ends_run_with_others_open() {
    TForm1& form = fixture->form1();
    form.show();
    press_auto(form);
    choose_about(form);
    QVERIFY(Form4->isVisible());
    bool timed_out = false;
    QTimer::singleShot(0, &form, [&form] { press_exit(form); });
    QTimer::singleShot(5000, qApp, [&timed_out] {
        timed_out = true;
        QApplication::quit();
    });
    QApplication::exec();
    QVERIFY2(!timed_out, "the event loop ended when the main window closed");
    QVERIFY(!form.isVisible());
}

// The macro writes a main that creates the QApplication before any test runs. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
