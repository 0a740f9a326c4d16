// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QAction>
#include <QMenu>
#include <QObject>

#include "board/editing.h"
#include "board/history.h"
#include "board/pointer_tool.h"
#include "board/selection.h"
#include "board/selection_tool.h"
#include "model/world.h"
#include "windows/controls/clipboard_reader.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/image_view.h"
#include "windows/controls/timer.h"

// What the edit commands act on, given by the main window. `run_command` runs a command's steps
// under the default error handler and mirrors the board after them; `choose_tool` makes a tool
// the one the board's pointer goes to (the main window takes its own tools' check marks away).
struct EditParts {
    life::World& world;
    life::Board& board;
    life::History& history;
    life::Editor& editor;
    life::StrokeTool& stroke;  // draw and erase: gets the moves the other tools do not draw with
    ImageView& image;          // Image1
    Timer& timer;              // the auto-run, stopped by every command that changes cells
    QWidget& window;           // holds the Escape item, which is in no menu
    std::function<void(const std::function<void()>&)> run_command;
    std::function<Dialogs&()> dialogs;
    std::function<void(life::PointerTool&)> choose_tool;
};

// The selection's commands: the "Выделение" tool of "Опции", the selection's items of "Правка"
// (cut, copy, paste, delete, select all, the four turns), Escape, the paste preview and the
// clipboard. Made by the main window with the menus to fill and the parts it acts on; each
// handler calls the core (board/selection.h) and mirrors the board as the other commands do.
//
// The main window calls show_selection() whenever it mirrors the board, tool_dropped() when it
// chooses one of its own tools, and hands the pointer to paste_preview() while there is one,
// else to the chosen tool (select_tool() once "Выделение" was chosen).
class EditCommands : public QObject {
    Q_OBJECT
public:
    // Appends the items to `edit` after a separator, and puts "Выделение" into `options` before
    // `before`.
    EditCommands(QMenu& edit, QMenu& options, QAction* before, EditParts parts);
    ~EditCommands() override;

    life::SelectionTool selection;  // the selection tool's rectangle and gestures

    // One column of roles, kept by hand: clang-format 14 counts the bytes of Cyrillic text.
    // clang-format off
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
    QAction* CancelItem;         // Escape, in no menu: drops the selection, the paste preview or a paste's wait
    // clang-format on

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

    // The selection tool: a drag marks, a drag from inside moves, a click drops the selection.
    life::PointerTool& select_tool();
    // The paste preview while a paste waits for its click, else nothing: it takes the pointer
    // from whichever tool is chosen.
    life::PointerTool* paste_preview();
    // Another tool was chosen: "Выделение" loses its check mark and the selection goes.
    void tool_dropped();
    // The selection's outline, a move in progress or the paste preview, drawn over Image1; and
    // which of the selection's items can act.
    void show_selection();

private:
    class SelectPointer;
    class PastePointer;

    void build_items(QMenu& edit);
    // Asks whether the clipboard offers text; clipboard_offered() takes the answer.
    void ask_clipboard_formats();
    void clipboard_offered(ClipboardReader::Offer offer);
    void connect_items();
    // The ends of the two tools' gestures: placing the paste at the square under (x, y), and
    // the end of a drag of the selection tool (a mark, a move or a click).
    void place_paste(std::int32_t x, std::int32_t y);
    void selection_released(std::int32_t x, std::int32_t y);
    // Copy's and delete's steps, without the command around them.
    void copy_selected();
    void delete_selected();
    // Repaints the squares of both areas and drops what the board's readouts no longer match.
    void repaint_areas(const life::Area& before, const life::Area& after);

    EditParts parts_;
    std::unique_ptr<SelectPointer> select_pointer_;
    std::unique_ptr<PastePointer> paste_pointer_;
    bool select_chosen_ = false;              // "Выделение" is the chosen tool
    std::optional<life::Clip> paste_;         // the pattern being pasted, while its preview shows
    std::optional<life::Position> paste_at_;  // the square under the pointer for the preview
    bool clipboard_has_text_ = false;
    ClipboardReader* clipboard_reader_ = nullptr;   // the text for "Вставить"
    ClipboardReader* clipboard_formats_ = nullptr;  // whether "Вставить" has text to read
};
