// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "board/board.h"
#include "board/editing.h"
#include "board/history.h"
#include "board/pointer_tool.h"
#include "model/advance.h"
#include "model/world.h"
#include "windows/board_size_window.h"
#include "windows/calculation_events.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/image_view.h"
#include "windows/controls/timer.h"
#include "windows/edit_commands.h"
#include "windows/export_commands.h"
#include "windows/library_commands.h"
#include "windows/rule_window.h"
#include "windows/view_commands.h"

// Form1: "Жизнь", the main window. It owns the cell world, the board and the pointer editor, and
// its handlers call into them and then mirror the result into the widgets (refresh_board).
// Only the events listed with the handlers below are handled. The command families of the menus
// are classes of their own, made by the window with what they act on: edit() (the selection and
// the clipboard), library(), view_commands, exports(), analysis.
//
// The board's pointer events go to one tool (pointer_tool()): the paste preview while a paste
// waits for its click, else the chosen tool, which is the stroke tool for "Рисовать" and
// "Ластик" (the Editor's `tool` text says which) or the selection tool of edit().
class AnalysisCommands;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds every control, sets Form1 to the new window and runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's size without its frame at scale factor 1: the client area and the menu bar in
    // the form font. Needs the application object, not the window.
    static QSize layout_size();

    life::World world;
    life::Board board{world};
    life::Editor editor{board};
    life::History history{board};

    // One column of roles, kept by hand: clang-format 14 breaks it up by counting the bytes of
    // the Cyrillic captions as columns.
    // clang-format off
    ImageView* Image1;           // the board: shows the cells; pointer presses and moves edit them
    QPushButton* BitBtn1;        // "Далее": stops auto-run and computes one generation, painted
    QPushButton* BitBtn2;        // "Просчитать": stops auto-run and opens "Будущее" (Form2)
    QProgressBar* ProgressBar1;  // progress of a "Будущее" calculation; shown only during one
    QMenuBar* MainMenu1;         // the menu bar: "Файл", "Опции", "Помощь"
    QMenu* N1;                   // "Файл" menu
    QAction* N2;                 // "Файл" / "Открыть": loads a pattern file
    QAction* N3;                 // "Файл" / "Сохранить": saves the cells to a pattern file
    QAction* N4;                 // "Файл" / "Выход": closes the main window, ending the program
    QMenu* N5;                   // "Опции" menu
    QAction* N6;                 // "Опции" / "Цвет фона": picks the background colour
    QAction* N7;                 // "Опции" / "Цвет клеток": picks the cell colour
    ColorDialog ColorDialog1;    // the colour dialog's state (its preselected colour)
    QPushButton* BitBtn3;        // "Очистить": stops auto-run and empties the board
    QMenu* N8;                   // "Помощь" menu
    QAction* N9;                 // "Помощь" / "Справка": shows the help window (Form5)
    QAction* N10;                // "Помощь" / "О программе": shows the About window (Form4)
    QAction* N11;                // "Опции" / "Рисовать": the pointer draws cells (checked at start)
    QAction* N12;                // "Опции" / "Ластик": the pointer erases with the square eraser
    FileDialog SaveDialog1;      // the save dialog's state (filter, folder, last name)
    FileDialog OpenDialog1;      // the open dialog's state (filter, folder, last name)
    QLineEdit* Edit1;            // the count readout: number of live cells
    QLabel* Label1;              // "Количество клеток", the caption of the count readout
    QPushButton* BitBtn4;        // "Авто": starts auto-run
    Timer* Timer1;               // the auto-run timer; each tick computes "Поколений за такт" generations
    QSlider* TrackBar1;          // the speed slider, 0 to 10: sets the auto-run interval
    QPushButton* BitBtn5;        // "Стоп": stops auto-run
    QAction* N13;                // "Опции" / "Размеры": shows the cell size window (Form3)
    QLabel* Label2;              // "Скорость", the caption of the speed slider
    QPushButton* BitBtn6;        // "Выход": closes the main window, ending the program
    ImageView* Image2;           // the colour swatch (hidden), from which the colours are read back
    QLineEdit* Edit2;            // the age readout: generations lived by the cell under the pointer
    QMenu* EditMenu;             // "Правка" menu, between "Файл" and "Вид"
    QMenu* ViewMenu;             // "Вид" menu, between "Правка" and "Опции": how the board is shown
    QAction* UndoItem;           // "Правка" / "Отменить" (Ctrl+Z): undoes the last command
    QAction* RedoItem;           // "Правка" / "Повторить" (Ctrl+Shift+Z, Ctrl+Y): redoes it
    QAction* StepBackItem;       // "Правка" / "Шаг назад" (Backspace): one generation back
    QAction* ToStartItem;        // "Правка" / "К началу" (Ctrl+Home): to the start of the run
    QLabel* GenerationLabel;     // "Поколение", the caption of the generation readout
    QLineEdit* GenerationBox;    // the generation readout: the number of the generation shown
    QAction* BoardSizeItem;      // "Опции" / "Размер поля…": shows board_size_window()
    QAction* RuleItem;           // "Опции" / "Правило…": shows the rule window (rule_window())
    QMenu* EdgesMenu;            // "Опции" / "Края": what lies beyond the board's edges
    QAction* DeadEdgesItem;      // "Края" / "Мёртвые": nothing (checked at start)
    QAction* WrapEdgesItem;      // "Края" / "Тор": the opposite edge
    QAction* StopWhenSettled;    // "Опции" / "Останавливать, когда всё замерло" (off at start)
    QLabel* StopNotice;          // under the speed slider: why an auto-run stopped by itself
    // clang-format on

    // The "Вид" menu's commands: zoom, generations per tick, colours by age.
    ViewCommands* view_commands = nullptr;
    AnalysisCommands* analysis;  // "Вид" / "Опознать…" and "График численности"

    // The rule window, made on first use.
    RuleWindow* rule_window();
    // The board size window, made on first use.
    BoardSizeWindow* board_size_window();
    // "Файл" / "Экспорт" and the animation window.
    ExportCommands& exports() { return *exports_; }
    // The window as a long calculation beside it sees it (see CalculationEvents).
    CalculationHost calculation_host() { return {*this, *BitBtn6, *Timer1}; }
    // The "Выделение" tool, the selection's items of "Правка", Escape and the paste preview.
    EditCommands& edit() { return *edit_; }
    // "Файл" / "Библиотека".
    LibraryCommands& library() { return *library_; }

    // The dialogs of the window: the real ones unless a test has installed others.
    Dialogs& dialogs() { return *dialogs_; }
    void set_dialogs(std::unique_ptr<Dialogs> dialogs) { dialogs_ = std::move(dialogs); }

    // Mirrors the core into the widgets: the count, age and generation texts where they changed,
    // Image1's size, the changed rectangle of both surfaces, and which "Правка" items are
    // available.
    void refresh_board();

    // The loading steps of Open (N2Click) for a named file: the same all-or-nothing load and
    // the same messages. A name that cannot be opened for reading changes nothing, silently.
    // The command line opens its file through here.
    void open_named(const QString& file_name);
    // The command line's file, `path` being the argument's bytes: opened as open_named opens a
    // name, except that a file that cannot be opened (missing, a folder, a FIFO, a name too long)
    // is reported, since the user named it, in the error box; every failure is also reported on
    // standard error, after the file's name.
    void open_argument(const std::string& path);
    // Open's steps for a file that every route in shares (Open, the command line, "Библиотека"):
    // the load as one undo step, the board after it and the view back at ×1. A file that cannot
    // be opened changes nothing and gives false, its reason in `refusal` when that is given;
    // any other failure throws as open_pattern does and changes nothing.
    bool load_file(const std::string& path, std::string* refusal);

public slots:
    // Board (Image1): a press goes to the pointer's tool; the draw tool draws and the eraser
    // erases under the pointer with the left button.
    void Image1MouseDown(Qt::MouseButton Button, Qt::MouseButtons Shift, Qt::KeyboardModifiers Keys,
                         int X, int Y);
    // Board (Image1): a move goes to the pointer's tool; every tool shows the count and age, the
    // draw tool and the eraser with the left button held draw or erase along the way.
    void Image1MouseMove(Qt::MouseButtons Shift, Qt::KeyboardModifiers Keys, int X, int Y);
    // Board (Image1): a release goes to the pointer's tool; releasing the left button ends the
    // stroke (one undo step), or the selection tool's drag.
    void Image1MouseUp(Qt::MouseButton Button, Qt::MouseButtons Shift, Qt::KeyboardModifiers Keys,
                       int X, int Y);
    void FormCreate();       // start-up: default cell size, tool, colours, empty grid
    void BitBtn1Click();     // "Далее": one painted generation
    void BitBtn2Click();     // "Просчитать": opens "Будущее"
    void N4Click();          // "Файл" / "Выход": closes the main window
    void N6Click();          // "Опции" / "Цвет фона": background colour
    void N7Click();          // "Опции" / "Цвет клеток": cell colour
    void BitBtn3Click();     // "Очистить": empties the board
    void N11Click();         // "Опции" / "Рисовать": the draw tool
    void N12Click();         // "Опции" / "Ластик": the eraser
    void N3Click();          // "Файл" / "Сохранить": save
    void N2Click();          // "Файл" / "Открыть": open
    void TrackBar1Change();  // speed slider moved: new auto-run interval
    void BitBtn4Click();     // "Авто": starts auto-run
    void BitBtn5Click();     // "Стоп": stops auto-run
    void Timer1Timer();  // auto-run tick: the generations of a tick ("Поколений за такт"), painted
    void N13Click();      // "Опции" / "Размеры": shows the cell size window
    void BitBtn6Click();  // "Выход": closes the main window
    void N10Click();      // "Помощь" / "О программе": shows About
    void N9Click();       // "Помощь" / "Справка": shows Help
    void UndoClick();     // "Правка" / "Отменить": stops auto-run, undoes one command
    void RedoClick();  // "Правка" / "Повторить": stops auto-run, redoes one command
    void StepBackClick();  // "Правка" / "Шаг назад": stops auto-run, one generation back
    void ToStartClick();  // "Правка" / "К началу": stops auto-run, back to the run's start
    void RuleClick();       // "Опции" / "Правило…": shows the rule window
    void BoardSizeClick();  // "Опции" / "Размер поля…": shows the board size window
    // The board size window's "OK": the board's new size (none: "По окну") as one undo step.
    void set_board_size(std::optional<life::BoardSize> size);
    // Moves the part of a board of a chosen size shown by (dx, dy) picture pixels, in whole
    // squares (the rest is kept for the next move).
    void pan_board(int dx, int dy);
    void EdgesClick(life::Edges edges);  // "Края" / "Мёртвые" or "Тор": sets the edges
    // The rule window's "OK": sets the world's rule as one undo step.
    void set_rule(const life::Rule& rule);
    // "Опции" / "Останавливать, когда всё замерло": switches the auto-stop on or off
    void StopWhenSettledClick();

private:
    void build_controls(QWidget* client);
    void build_menu();
    // The "Правка" menu; further items are appended to EditMenu after these.
    void build_edit_menu();
    // Greys out the "Правка" items that have nothing to act on.
    void update_edit_menu();
    // Stops auto-run, then runs one of the history's moves as a command.
    void go_back_or_forth(void (life::History::*move)());
    // The command families of "Файл", "Правка", "Вид" and "Опции" beyond the window's own items.
    void build_commands();
    // Where the board's pointer events go: the paste preview while there is one, else the tool
    // chosen last.
    life::PointerTool& pointer_tool();
    // Makes `tool` the chosen one and puts the check mark on `item` alone of "Рисовать" and
    // "Ластик" (on neither when `item` is null: the selection tool was chosen).
    void choose_tool(life::PointerTool& tool, QAction* item);
    void bind_handlers();
    // The "Правило…", "Края" and auto-stop items, after the other "Опции" items.
    void build_world_options();
    // Runs the steps of a command under the default error handler and mirrors the board after
    // them, also when a step failed part-way.
    void run_command(const std::function<void()>& steps);
    // Takes the colour dialog's colour for `target` unless it is black or equals `other`.
    void take_color(life::Color& target, life::Color other);

    std::unique_ptr<Dialogs> dialogs_;
    RuleWindow* rule_window_ = nullptr;
    BoardSizeWindow* board_size_window_ = nullptr;
    QPoint pan_left_;  // picture pixels of board panning, not yet a whole square
    ExportCommands* exports_ = nullptr;
    EditCommands* edit_ = nullptr;
    LibraryCommands* library_ = nullptr;
    // The auto-run's watch for a board that no longer changes; started afresh at every switching
    // on and whenever the rule, the edges or the auto-stop item change.
    life::SettleWatch settle_watch_;
    // Draw and erase; the chosen tool (FormCreate, N11Click, N12Click and "Выделение" set it).
    life::StrokeTool stroke_tool_{
        editor, history, [this] { refresh_board(); },
        [this](const std::function<void()>& steps) { run_command(steps); }};
    life::PointerTool* tool_ = &stroke_tool_;
};

extern TForm1* Form1;
