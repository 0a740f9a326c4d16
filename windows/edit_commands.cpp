// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's selection, clipboard and library commands: the "Выделение" tool, the
// selection's items of "Правка", the paste preview and "Файл" / "Библиотека". Each handler calls
// the core (board/selection.h) and mirrors the board as the other commands do.

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <stdexcept>

#include "board/after_load.h"
#include "patterns/library.h"
#include "patterns/open_save.h"
#include "patterns/pattern.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "windows/Unit1.h"
#include "windows/controls/clipboard_reader.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/error_handler.h"

namespace {

// The overlay's colours: the selection's outline and a preview that can be placed, and one that
// cannot.
const QColor selection_color(255, 255, 255);
const QColor refused_color(255, 64, 64);

const char* const clipboard_silent =
    "Текст из буфера обмена не получен: программа, которой принадлежит буфер обмена, не ответила "
    "или отдала пустой текст. Ничего не вставлено";

QAction* item(QMenu* menu, const QString& caption, const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(caption);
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

// Whether the clipboard's owner offers text, from the list of its formats, without the text.
bool clipboard_offers_text() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

// The text of the clipboard's answer to a paste, as UTF-8. An owner that offers text and gives
// none (it did not answer in time, or the text is empty) and a text over Open's size limit are
// refused.
QByteArray clipboard_text(const QByteArray& text, ClipboardReader::Outcome outcome) {
    if (outcome == ClipboardReader::Outcome::silent)
        throw std::runtime_error(clipboard_silent);
    if (outcome == ClipboardReader::Outcome::too_large)
        throw std::runtime_error(life::clipboard_too_large);
    return text;
}

// Why a pattern of the library did not open: its file, the reason, and where to look.
std::string library_refusal(const QString& file, const std::string& reason) {
    const QString text = QStringLiteral(
                             "Узор из библиотеки не открывается: «%1» — %2. Проверьте, что папка "
                             "библиотеки %3 и её файлы доступны для чтения")
                             .arg(file, QString::fromStdString(reason), QFileInfo(file).path());
    return text.toStdString();
}

}  // namespace

void TForm1::build_selection_menu(QMenu* edit) {
    LibraryMenu = new QMenu(QStringLiteral("Библиотека"), N1);
    LibraryMenu->setToolTipsVisible(true);
    N1->insertMenu(N3, LibraryMenu);
    const QString folder = pattern_library_folder();
    QMenu* kind_menu = nullptr;
    for (const life::LibraryPattern& pattern : life::pattern_library()) {
        const QString kind = QString::fromUtf8(pattern.kind);
        if (kind_menu == nullptr || kind_menu->title() != kind) {
            kind_menu = LibraryMenu->addMenu(kind);
            kind_menu->setToolTipsVisible(true);
        }
        QAction* entry = kind_menu->addAction(QString::fromUtf8(pattern.name));
        entry->setToolTip(QString::fromUtf8(pattern.description));
        entry->setStatusTip(entry->toolTip());
        const QString file = QDir(folder).filePath(QString::fromUtf8(pattern.file));
        connect(entry, &QAction::triggered, this, [this, file] { LibraryClick(file); });
    }
    LibraryMenu->setEnabled(!folder.isEmpty());

    SelectToolItem = new QAction(QStringLiteral("Выделение"), N5);
    N5->insertAction(N13, SelectToolItem);
    connect(SelectToolItem, &QAction::triggered, this, &TForm1::SelectToolClick);

    edit->addSeparator();
    CutItem = item(edit, QStringLiteral("Вырезать"), QKeySequence::Cut);
    CopyItem = item(edit, QStringLiteral("Копировать"), QKeySequence::Copy);
    PasteItem = item(edit, QStringLiteral("Вставить"), QKeySequence::Paste);
    DeleteItem = item(edit, QStringLiteral("Удалить"), QKeySequence::Delete);
    SelectAllItem = item(edit, QStringLiteral("Выделить всё"), QKeySequence::SelectAll);
    edit->addSeparator();
    RotateRightItem = item(edit, QStringLiteral("Повернуть по часовой"));
    RotateLeftItem = item(edit, QStringLiteral("Повернуть против часовой"));
    FlipSidesItem = item(edit, QStringLiteral("Отразить слева направо"));
    FlipEndsItem = item(edit, QStringLiteral("Отразить сверху вниз"));
    CancelItem = new QAction(this);
    CancelItem->setShortcut(Qt::Key_Escape);
    addAction(CancelItem);

    connect(Image1, &ImageView::MouseUp, this, &TForm1::SelectionMouseUp);
    connect(CutItem, &QAction::triggered, this, &TForm1::CutClick);
    connect(CopyItem, &QAction::triggered, this, &TForm1::CopyClick);
    connect(PasteItem, &QAction::triggered, this, &TForm1::PasteClick);
    connect(DeleteItem, &QAction::triggered, this, &TForm1::DeleteClick);
    connect(SelectAllItem, &QAction::triggered, this, &TForm1::SelectAllClick);
    connect(CancelItem, &QAction::triggered, this, &TForm1::CancelClick);
    const std::pair<QAction*, life::Turn> turns[] = {{RotateRightItem, life::Turn::clockwise},
                                                     {RotateLeftItem, life::Turn::counterclockwise},
                                                     {FlipSidesItem, life::Turn::left_right},
                                                     {FlipEndsItem, life::Turn::top_bottom}};
    for (const auto& [action, turn] : turns)
        connect(action, &QAction::triggered, this, [this, turn = turn] { TurnClick(turn); });

    // Only the formats the clipboard's owner offers are asked for, once when the clipboard
    // changes: the text itself is fetched by a paste alone.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        clipboard_has_text_ = clipboard_offers_text();
        show_selection();
    });
    clipboard_has_text_ = clipboard_offers_text();
    clipboard_reader_ = new ClipboardReader(life::max_pattern_bytes, this);
    connect(clipboard_reader_, &ClipboardReader::answered, this, &TForm1::paste_clipboard_text);
}

bool TForm1::selection_press(Qt::MouseButton button, int x, int y) {
    if (paste_) {
        if (button == Qt::LeftButton) {
            const life::Position corner = selection.square_at(x, y);
            Timer1->switch_off();
            run_command([&] {
                const life::Area placed{corner.first, corner.second, paste_->width, paste_->height};
                bool pasted = false;
                history.edit([&] {
                    pasted = life::paste_clip(world, *paste_, corner);
                    if (!pasted)
                        return;
                    life::repaint_area(board, placed);
                    board.show_count();
                });
                if (!pasted)
                    return;
                if (editor.tool == life::tool_select)
                    selection.selection = placed;
                paste_.reset();
            });
        }
        return true;
    }
    if (editor.tool != life::tool_select)
        return false;
    if (button == Qt::LeftButton) {
        selection.press(x, y);
        show_selection();
    }
    return true;
}

bool TForm1::selection_move(Qt::MouseButtons buttons, int x, int y) {
    if (paste_) {
        paste_at_ = selection.square_at(x, y);
        return true;
    }
    if (editor.tool != life::tool_select || !buttons.testFlag(Qt::LeftButton))
        return false;
    selection.drag(x, y);
    return true;
}

void TForm1::SelectionMouseUp(Qt::MouseButton Button, Qt::MouseButtons, Qt::KeyboardModifiers,
                              int X, int Y) {
    if (paste_ || editor.tool != life::tool_select || Button != Qt::LeftButton)
        return;
    const life::Area before = selection.selection.value_or(life::Area{});
    const std::optional<life::Position> offset = selection.release(X, Y);
    if (offset) {
        Timer1->switch_off();
        run_command([&] {
            std::optional<life::Area> moved;
            history.edit([&] {
                moved = life::move_cells(world, before, offset->first, offset->second);
                if (!moved)
                    throw std::runtime_error(life::leaves_board);
                repaint_areas(before, *moved);
            });
            selection.selection = moved;
        });
    }
    show_selection();
}

void TForm1::repaint_areas(const life::Area& before, const life::Area& after) {
    life::repaint_area(board, before);
    life::repaint_area(board, after);
    board.show_count();
}

void TForm1::show_selection() {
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
    } else if (selection.selection) {
        const life::Area area = *selection.selection;
        const life::Position offset = selection.moving().value_or(life::Position{0, 0});
        overlay.outline = area_rect(
            life::Area{area.left + offset.first, area.top + offset.second, area.width, area.height},
            size);
        if (selection.moving())
            overlay.marks = moved_squares(world, area, offset);
    }
    Image1->set_overlay(overlay);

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

void TForm1::SelectToolClick() {
    editor.tool = life::tool_select;
    Image1->setCursor(Qt::CrossCursor);
    check_tool(SelectToolItem);
}

void TForm1::copy_selected() {
    const life::Area area = selection.selection.value_or(life::whole_board(world));
    QGuiApplication::clipboard()->setText(QString::fromStdString(life::copy_text(world, area)));
}

void TForm1::delete_selected() {
    const life::Area area = *selection.selection;
    life::delete_cells(world, area);
    repaint_areas(area, area);
}

void TForm1::CopyClick() {
    run_guarded(dialogs(), [this] { copy_selected(); });
}

void TForm1::DeleteClick() {
    if (!selection.selection)
        return;
    Timer1->switch_off();
    run_command([this] { history.edit([this] { delete_selected(); }); });
}

void TForm1::CutClick() {
    if (!selection.selection)
        return;
    Timer1->switch_off();
    run_command([this] {
        copy_selected();
        history.edit([this] { delete_selected(); });
    });
}

// The text is asked for here and taken when it comes (paste_clipboard_text), while the window
// goes on; a paste while one waits for its text adds nothing. Escape gives the wait up.
void TForm1::PasteClick() {
    if (clipboard_reader_->request())
        show_selection();
}

void TForm1::paste_clipboard_text(const QByteArray& answer, ClipboardReader::Outcome outcome) {
    run_command([&] {
        const QByteArray text = clipboard_text(answer, outcome);
        if (text.isEmpty())
            return;
        paste_ =
            life::read_clip(std::string_view(text.constData(), std::size_t(text.size())), world);
        paste_at_.reset();
        const QPoint pointer = Image1->mapFromGlobal(QCursor::pos());
        if (Image1->rect().contains(pointer))
            paste_at_ = selection.square_at(board.last_x, board.last_y);
    });
}

void TForm1::SelectAllClick() {
    paste_.reset();
    SelectToolClick();
    selection.selection = life::whole_board(world);
    show_selection();
}

void TForm1::CancelClick() {
    clipboard_reader_->abandon();
    if (paste_)
        paste_.reset();
    else
        selection.cancel();
    show_selection();
}

void TForm1::TurnClick(life::Turn turn) {
    if (!selection.selection)
        return;
    const life::Area area = *selection.selection;
    Timer1->switch_off();
    run_command([&] {
        std::optional<life::Area> turned;
        history.edit([&] {
            turned = life::turn_cells(world, area, turn);
            if (!turned)
                throw std::runtime_error(life::leaves_board);
            repaint_areas(area, *turned);
        });
        selection.selection = turned;
    });
}

// As Open, except that a file that cannot be opened is reported: the user chose it from the
// menu, so a library that cannot be read (a folder without read permission) must say so.
void TForm1::LibraryClick(const QString& file) {
    Timer1->switch_off();
    run_command([&] {
        std::string refusal;
        {
            const life::History::Step step(history, life::StepKind::edit);
            if (life::open_pattern(QFile::encodeName(file).toStdString(), world,
                                   life::real_file_system(), &refusal) == life::LoadResult::loaded)
                life::after_load(board);
        }
        if (!refusal.empty())
            throw life::FileError(library_refusal(file, refusal));
    });
}
