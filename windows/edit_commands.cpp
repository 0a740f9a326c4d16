// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/edit_commands.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTimer>
#include <stdexcept>

#include "patterns/open_save.h"
#include "patterns/pattern.h"
#include "platform/text_file.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/error_handler.h"
#include "windows/controls/look.h"

namespace {

// The overlay's colours: the selection's outline and a preview that can be placed, and one that
// cannot.
const QColor selection_color(255, 255, 255);
const QColor refused_color(255, 64, 64);

const char* const clipboard_silent =
    "Текст из буфера обмена не получен: программа, которой принадлежит буфер обмена, не ответила "
    "или отдала пустой текст. Ничего не вставлено";

QAction* item(QMenu& menu, const QString& caption, const QKeySequence& keys = {}) {
    QAction* action = menu.addAction(caption);
    action->setShortcut(keys);
    return action;
}

QRect square_rect(std::int32_t x, std::int32_t y, std::int32_t size) {
    return size > 1 ? QRect(x * size + 1, y * size + 1, size - 1, size - 1) : QRect(x, y, 1, 1);
}

// The outline of a rectangle of squares, over the grid lines around it.
QRect area_rect(const life::Area& area, std::int32_t size) {
    return QRect(area.left * size, area.top * size, area.width * size + 1, area.height * size + 1);
}

// A move preview: where the selected cells would go, shifted by `offset`.
QVector<QRect> moved_squares(const life::World& world, const life::Area& area,
                             life::Position offset) {
    QVector<QRect> marks;
    for (const life::cell* c : world.cells()) {
        if (area.contains(c->x, c->y))
            marks.push_back(
                square_rect(c->x + offset.first, c->y + offset.second, world.cell_size()));
    }
    return marks;
}

// A paste preview's dying squares: those that the rule's states let the paste place, each in the
// board's colour of its state, as translucent as the preview's other marks.
QVector<std::pair<QRect, QColor>> dying_marks(const life::Board& board, const life::Clip& clip,
                                              life::Position at, int alpha) {
    QVector<std::pair<QRect, QColor>> marks;
    const life::World& world = board.world();
    for (const life::DyingSquare& d : clip.dying) {
        if (d.state >= world.rule().states)
            continue;
        QColor color = to_qcolor(board.dying_color(d.state));
        color.setAlpha(alpha);
        marks.push_back({square_rect(at.first + d.x, at.second + d.y, world.cell_size()), color});
    }
    return marks;
}

// The text of the clipboard's answer to a paste, as UTF-8. An owner that offers text and gives
// none (it did not answer in time, or the text is empty) and a text over Open's size limit are
// refused.
QByteArray clipboard_text(const QByteArray& text, ClipboardReader::Outcome outcome) {
    if (outcome == ClipboardReader::Outcome::silent)
        throw std::runtime_error(
            QCoreApplication::translate("EditCommands", clipboard_silent).toStdString());
    if (outcome == ClipboardReader::Outcome::too_large)
        throw std::runtime_error(life::clipboard_too_large());
    return text;
}

}  // namespace

// The selection tool's pointer: the left button's press, drag and release make the gestures of
// life::SelectionTool; the moves go on to the drawing tools' stroke with the button up, so that
// they draw nothing and the age readout follows.
class EditCommands::SelectPointer : public life::PointerTool {
public:
    explicit SelectPointer(EditCommands& commands) : commands_(commands) {}

    void press(const life::PointerEvent& event) override {
        if (!event.left_button_event)
            return;
        commands_.selection.press(event.x, event.y);
        commands_.show_selection();
    }
    void move(const life::PointerEvent& event) override {
        if (event.left == life::LeftButton::held)
            commands_.selection.drag(event.x, event.y);
        commands_.parts_.stroke.move({event.x, event.y, false, life::LeftButton::up});
    }
    void release(const life::PointerEvent& event) override {
        commands_.parts_.stroke.release(event);
        if (event.left_button_event)
            commands_.selection_released(event.x, event.y);
    }

private:
    EditCommands& commands_;
};

// The paste preview's pointer: the preview follows the moves, a press of the left button places
// the pattern.
class EditCommands::PastePointer : public life::PointerTool {
public:
    explicit PastePointer(EditCommands& commands) : commands_(commands) {}

    void press(const life::PointerEvent& event) override {
        if (event.left_button_event)
            commands_.place_paste(event.x, event.y);
    }
    void move(const life::PointerEvent& event) override {
        commands_.paste_at_ = commands_.selection.square_at(event.x, event.y);
        commands_.parts_.stroke.move({event.x, event.y, false, life::LeftButton::up});
    }
    void release(const life::PointerEvent& event) override {
        commands_.parts_.stroke.release(event);
    }

private:
    EditCommands& commands_;
};

EditCommands::EditCommands(QMenu& edit, QMenu& options, QAction* before, EditParts parts)
    : QObject(&parts.window),
      selection(parts.world),
      parts_(std::move(parts)),
      select_pointer_(std::make_unique<SelectPointer>(*this)),
      paste_pointer_(std::make_unique<PastePointer>(*this)) {
    SelectToolItem = new QAction(tr("Выделение"), &options);
    options.insertAction(before, SelectToolItem);
    build_items(edit);
    connect_items();
    // Only the formats the clipboard's owner offers are asked for, once when the clipboard
    // changes: the text itself is fetched by a paste alone.
    clipboard_formats_ = new ClipboardReader(ClipboardReader::formats_limit, this,
                                             ClipboardReader::Purpose::formats);
    connect(clipboard_formats_, &ClipboardReader::offered, this, &EditCommands::clipboard_offered);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        ask_clipboard_formats();
        show_selection();
    });
    // The first question opens an X connection of its own (three round trips to the server):
    // asked from the event loop, it does not hold up the main window's first showing.
    QTimer::singleShot(0, this, [this] { ask_clipboard_formats(); });
    clipboard_reader_ = new ClipboardReader(life::max_pattern_bytes, this);
    connect(clipboard_reader_, &ClipboardReader::answered, this,
            &EditCommands::paste_clipboard_text);
}

EditCommands::~EditCommands() = default;

void EditCommands::build_items(QMenu& edit) {
    edit.addSeparator();
    CutItem = item(edit, tr("Вырезать"), QKeySequence::Cut);
    CopyItem = item(edit, tr("Копировать"), QKeySequence::Copy);
    PasteItem = item(edit, tr("Вставить"), QKeySequence::Paste);
    DeleteItem = item(edit, tr("Удалить"), QKeySequence::Delete);
    SelectAllItem = item(edit, tr("Выделить всё"), QKeySequence::SelectAll);
    edit.addSeparator();
    RotateRightItem = item(edit, tr("Повернуть по часовой"));
    RotateLeftItem = item(edit, tr("Повернуть против часовой"));
    FlipSidesItem = item(edit, tr("Отразить слева направо"));
    FlipEndsItem = item(edit, tr("Отразить сверху вниз"));
    CancelItem = new QAction(&parts_.window);
    CancelItem->setShortcut(Qt::Key_Escape);
    parts_.window.addAction(CancelItem);
}

void EditCommands::connect_items() {
    connect(SelectToolItem, &QAction::triggered, this, &EditCommands::SelectToolClick);
    connect(CutItem, &QAction::triggered, this, &EditCommands::CutClick);
    connect(CopyItem, &QAction::triggered, this, &EditCommands::CopyClick);
    connect(PasteItem, &QAction::triggered, this, &EditCommands::PasteClick);
    connect(DeleteItem, &QAction::triggered, this, &EditCommands::DeleteClick);
    connect(SelectAllItem, &QAction::triggered, this, &EditCommands::SelectAllClick);
    connect(CancelItem, &QAction::triggered, this, &EditCommands::CancelClick);
    const std::pair<QAction*, life::Turn> turns[] = {{RotateRightItem, life::Turn::clockwise},
                                                     {RotateLeftItem, life::Turn::counterclockwise},
                                                     {FlipSidesItem, life::Turn::left_right},
                                                     {FlipEndsItem, life::Turn::top_bottom}};
    for (const auto& [action, turn] : turns)
        connect(action, &QAction::triggered, this, [this, turn = turn] { TurnClick(turn); });
}

life::PointerTool& EditCommands::select_tool() { return *select_pointer_; }

life::PointerTool* EditCommands::paste_preview() { return paste_ ? paste_pointer_.get() : nullptr; }

void EditCommands::place_paste(std::int32_t x, std::int32_t y) {
    const life::Position corner = selection.square_at(x, y);
    parts_.timer.switch_off();
    parts_.run_command([&] {
        const life::Area placed{corner.first, corner.second, paste_->width, paste_->height};
        bool pasted = false;
        parts_.history.edit([&] {
            pasted = life::paste_clip(parts_.world, *paste_, corner);
            if (!pasted)
                return;
            life::repaint_area(parts_.board, placed);
            parts_.board.show_count();
        });
        if (!pasted)
            return;
        if (select_chosen_)
            selection.selection = placed;
        paste_.reset();
    });
}

void EditCommands::selection_released(std::int32_t x, std::int32_t y) {
    const life::Area before = selection.selection.value_or(life::Area{});
    const std::optional<life::Position> offset = selection.release(x, y);
    if (offset) {
        parts_.timer.switch_off();
        parts_.run_command([&] {
            std::optional<life::Area> moved;
            parts_.history.edit([&] {
                moved = life::move_cells(parts_.world, before, offset->first, offset->second);
                if (!moved)
                    throw std::runtime_error(life::leaves_board());
                repaint_areas(before, *moved);
            });
            selection.selection = moved;
        });
    }
    show_selection();
}

void EditCommands::repaint_areas(const life::Area& before, const life::Area& after) {
    life::repaint_area(parts_.board, before);
    life::repaint_area(parts_.board, after);
    parts_.board.show_count();
}

void EditCommands::show_selection() {
    const life::World& world = parts_.world;
    const std::int32_t size = world.cell_size();
    Overlay overlay;
    overlay.color = selection_color;
    if (paste_ && paste_at_) {
        const life::Position at = *paste_at_;
        if (!life::clip_fits(world, *paste_, at))
            overlay.color = refused_color;
        overlay.color.setAlpha(160);
        overlay.outline =
            area_rect(life::Area{at.first, at.second, paste_->width, paste_->height}, size);
        for (const auto& [x, y] : paste_->cells)
            overlay.marks.push_back(square_rect(at.first + x, at.second + y, size));
        overlay.shaded = dying_marks(parts_.board, *paste_, at, overlay.color.alpha());
    } else if (selection.selection) {
        const life::Area area = *selection.selection;
        const life::Position offset = selection.moving().value_or(life::Position{0, 0});
        overlay.outline = area_rect(
            life::Area{area.left + offset.first, area.top + offset.second, area.width, area.height},
            size);
        if (selection.moving())
            overlay.marks = moved_squares(world, area, offset);
    }
    // On a board of a chosen size the picture shows the part from the board's origin on.
    const QPoint origin(parts_.board.origin_col() * size, parts_.board.origin_row() * size);
    overlay.outline.translate(-origin);
    for (QRect& mark : overlay.marks)
        mark.translate(-origin);
    parts_.image.set_overlay(overlay);

    const bool selected_cells =
        !paste_ && selection.selection && life::has_cells_in(world, *selection.selection);
    for (QAction* action :
         {CutItem, DeleteItem, RotateRightItem, RotateLeftItem, FlipSidesItem, FlipEndsItem})
        action->setEnabled(selected_cells);
    CopyItem->setEnabled(!paste_ &&
                         (selection.selection ? selected_cells : !world.cells().empty()));
    PasteItem->setEnabled(clipboard_has_text_);
    const bool reading = clipboard_reader_ != nullptr && clipboard_reader_->pending();
    CancelItem->setEnabled(paste_.has_value() || selection.selection.has_value() || reading);
}

void EditCommands::SelectToolClick() {
    parts_.editor.tool = life::tool_select;
    parts_.image.setCursor(Qt::CrossCursor);
    select_chosen_ = true;
    set_check_mark(SelectToolItem, true);
    parts_.choose_tool(select_tool());
}

void EditCommands::tool_dropped() {
    select_chosen_ = false;
    set_check_mark(SelectToolItem, false);
    selection.cancel();
    show_selection();
}

void EditCommands::copy_selected() {
    const life::Area area = selection.selection.value_or(life::whole_board(parts_.world));
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(life::copy_text(parts_.world, area)));
}

void EditCommands::delete_selected() {
    const life::Area area = *selection.selection;
    life::delete_cells(parts_.world, area);
    repaint_areas(area, area);
}

void EditCommands::CopyClick() {
    run_guarded(parts_.dialogs(), [this] { copy_selected(); });
}

void EditCommands::DeleteClick() {
    if (!selection.selection)
        return;
    parts_.timer.switch_off();
    parts_.run_command([this] { parts_.history.edit([this] { delete_selected(); }); });
}

void EditCommands::CutClick() {
    if (!selection.selection)
        return;
    parts_.timer.switch_off();
    parts_.run_command([this] {
        copy_selected();
        parts_.history.edit([this] { delete_selected(); });
    });
}

// The answer comes later when another program owns the clipboard on X; until then "Вставить"
// keeps its state. A change while the formats are awaited asks afresh.
void EditCommands::ask_clipboard_formats() {
    clipboard_formats_->abandon();
    clipboard_formats_->request();
}

// An owner that does not tell its formats may still give text: "Вставить" stays open to try, and
// says so if nothing comes.
void EditCommands::clipboard_offered(ClipboardReader::Offer offer) {
    clipboard_has_text_ = offer != ClipboardReader::Offer::no_text;
    PasteItem->setEnabled(clipboard_has_text_);
}

// The text is asked for here and taken when it comes (paste_clipboard_text), while the window
// goes on; a paste while one waits for its text adds nothing. Escape gives the wait up.
void EditCommands::PasteClick() {
    if (clipboard_reader_->request())
        show_selection();
}

void EditCommands::paste_clipboard_text(const QByteArray& answer,
                                        ClipboardReader::Outcome outcome) {
    parts_.run_command([&] {
        const QByteArray text = clipboard_text(answer, outcome);
        if (text.isEmpty())
            return;
        paste_ = life::read_clip(std::string_view(text.constData(), std::size_t(text.size())),
                                 parts_.world);
        paste_at_.reset();
        const QPoint pointer = parts_.image.mapFromGlobal(QCursor::pos());
        if (parts_.image.rect().contains(pointer))
            paste_at_ = selection.square_at(parts_.board.last_x, parts_.board.last_y);
    });
}

void EditCommands::SelectAllClick() {
    paste_.reset();
    SelectToolClick();
    selection.selection = life::whole_board(parts_.world);
    show_selection();
}

void EditCommands::CancelClick() {
    clipboard_reader_->abandon();
    if (paste_)
        paste_.reset();
    else
        selection.cancel();
    show_selection();
}

void EditCommands::TurnClick(life::Turn turn) {
    if (!selection.selection)
        return;
    const life::Area area = *selection.selection;
    parts_.timer.switch_off();
    parts_.run_command([&] {
        std::optional<life::Area> turned;
        parts_.history.edit([&] {
            turned = life::turn_cells(parts_.world, area, turn);
            if (!turned)
                throw std::runtime_error(life::leaves_board());
            repaint_areas(area, *turned);
        });
        selection.selection = turned;
    });
}
