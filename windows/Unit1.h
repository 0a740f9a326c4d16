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
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "board/board.h"
#include "board/editing.h"
#include "board/history.h"
#include "board/selection.h"
#include "board/selection_tool.h"
#include "model/advance.h"
#include "model/world.h"
#include "windows/controls/clipboard_reader.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/image_view.h"
#include "windows/controls/timer.h"
#include "windows/export_commands.h"
#include "windows/rule_window.h"
#include "windows/view_commands.h"

// Form1: "Жизнь", the main window. It owns the cell world, the board and the pointer editor, and
// its handlers call into them and then mirror the result into the widgets (refresh_board).
// Only the events listed with the handlers below are handled.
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
    life::SelectionTool selection{world};  // the selection tool's rectangle and gestures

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
    QAction* RuleItem;           // "Опции" / "Правило…": shows the rule window (rule_window())
    QMenu* EdgesMenu;            // "Опции" / "Края": what lies beyond the board's edges
    QAction* DeadEdgesItem;      // "Края" / "Мёртвые": nothing (checked at start)
    QAction* WrapEdgesItem;      // "Края" / "Тор": the opposite edge
    QAction* StopWhenSettled;    // "Опции" / "Останавливать, когда всё замерло" (off at start)
    QLabel* StopNotice;          // under the speed slider: why an auto-run stopped by itself
    QMenu* LibraryMenu;          // "Файл" / "Библиотека": the pattern library by kind; opens as Open
    QAction* SelectToolItem;     // "Опции" / "Выделение": the pointer marks and moves a selection
    QAction* CutItem;            // "Правка" / "Вырезать" (Ctrl+X): copies the selection, deletes it
    QAction* CopyItem;           // "Правка" / "Копировать" (Ctrl+C): the selection (else the board) as RLE
    QAction* PasteItem;          // "Правка" / "Вставить" (Ctrl+V): a pattern from the clipboard, by a click
    QAction* DeleteItem;         // "Правка" / "Удалить" (Delete): erases the selected cells
    QAction* SelectAllItem;      // "Правка" / "Выделить всё" (Ctrl+A): the selection tool, the whole board
    QAction* RotateRightItem;    // "Правка" / "Повернуть по часовой"
    QAction* RotateLeftItem;     // "Правка" / "Повернуть против часовой"
    QAction* FlipSidesItem;      // "Правка" / "Отразить слева направо"
    QAction* FlipEndsItem;       // "Правка" / "Отразить сверху вниз"
    QAction* CancelItem;         // Escape, in no menu: drops the selection or the paste preview
    // clang-format on

    // The "Вид" menu's commands: zoom, generations per tick, colours by age.
    ViewCommands* view_commands = nullptr;
    AnalysisCommands* analysis;  // "Вид" / "Опознать…" and "График численности"

    // The rule window, made on first use.
    RuleWindow* rule_window();
    // "Файл" / "Экспорт" and the animation window.
    ExportCommands& exports() { return *exports_; }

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

public slots:
    // Board (Image1): a press draws or erases under the pointer with the left button.
    void Image1MouseDown(Qt::MouseButton Button, Qt::MouseButtons Shift, Qt::KeyboardModifiers Keys,
                         int X, int Y);
    // Board (Image1): a move shows the count and age, and with the left button held draws or
    // erases along the way.
    void Image1MouseMove(Qt::MouseButtons Shift, Qt::KeyboardModifiers Keys, int X, int Y);
    // Board (Image1): releasing the left button ends the stroke (one undo step).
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
    void RuleClick();  // "Опции" / "Правило…": shows the rule window
    void EdgesClick(life::Edges edges);  // "Края" / "Мёртвые" or "Тор": sets the edges
    // The rule window's "OK": sets the world's rule as one undo step.
    void set_rule(const life::Rule& rule);
    // "Опции" / "Останавливать, когда всё замерло": switches the auto-stop on or off
    void StopWhenSettledClick();
    // Board (Image1): the end of a drag of the selection tool (a mark, a move or a click).
    void SelectionMouseUp(Qt::MouseButton Button, Qt::MouseButtons Shift,
                          Qt::KeyboardModifiers Keys, int X, int Y);
    void SelectToolClick();  // "Опции" / "Выделение": the selection tool
    void CutClick();         // "Правка" / "Вырезать"
    void CopyClick();        // "Правка" / "Копировать"
    void PasteClick();       // "Правка" / "Вставить": asks for the clipboard's text
    // The clipboard's answer to "Вставить": starts the preview, or says why nothing is pasted.
    void paste_clipboard_text(const QByteArray& text, ClipboardReader::Outcome outcome);
    void DeleteClick();     // "Правка" / "Удалить"
    void SelectAllClick();  // "Правка" / "Выделить всё"
    void CancelClick();     // Escape: no selection, no paste preview, no wait for the clipboard
    void TurnClick(life::Turn turn);  // the four "Повернуть" and "Отразить" items
    void LibraryClick(const QString& file);  // "Библиотека" / a pattern: Open of its file

private:
    void build_controls(QWidget* client);
    void build_menu();
    // The "Правка" menu; further items are appended to EditMenu after these.
    void build_edit_menu();
    // Greys out the "Правка" items that have nothing to act on.
    void update_edit_menu();
    // Stops auto-run, then runs one of the history's moves as a command.
    void go_back_or_forth(void (life::History::*move)());
    // "Библиотека" in "Файл", the "Выделение" tool and the selection's items in `edit`.
    void build_selection_menu(QMenu* edit);
    // A press on the board that a paste preview or the selection tool takes (true), instead of
    // the drawing tools.
    bool selection_press(Qt::MouseButton button, int x, int y);
    // A move over the board: the paste preview follows it, a selection drag goes on. Returns
    // whether the move belongs to them, so that it draws nothing.
    bool selection_move(Qt::MouseButtons buttons, int x, int y);
    // The selection's outline, a move in progress or the paste preview, drawn over Image1; and
    // which of the selection's items can act.
    void show_selection();
    // Copy's and delete's steps, without the command around them.
    void copy_selected();
    void delete_selected();
    // Repaints the squares of both areas and drops what the board's readouts no longer match.
    void repaint_areas(const life::Area& before, const life::Area& after);
    // The selection tool's check mark on "Выделение" alone, or on none of the three tools.
    void check_tool(QAction* item);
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
    ExportCommands* exports_ = nullptr;
    // The auto-run's watch for a board that no longer changes; started afresh at every switching
    // on and whenever the rule, the edges or the auto-stop item change.
    life::SettleWatch settle_watch_;
    bool stroke_open_ = false;                // a pointer stroke's undo step is open
    std::optional<life::Clip> paste_;         // the pattern being pasted, while its preview shows
    std::optional<life::Position> paste_at_;  // the square under the pointer for the preview
    bool clipboard_has_text_ = false;
    ClipboardReader* clipboard_reader_ = nullptr;  // the text for "Вставить"
};

extern TForm1* Form1;
