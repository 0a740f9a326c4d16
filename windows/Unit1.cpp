// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit1.h"

#include <cstdio>

#include <QDir>
#include <QFile>

#include "board/after_load.h"
#include "board/board_size.h"
#include "patterns/open_save.h"
#include "platform/file_error.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/controls/error_handler.h"
#include "windows/controls/look.h"

TForm1* Form1 = nullptr;

namespace {

// The open dialog first offers every pattern file the program reads, then the program's own two
// filters, then one per outside format; the save dialog offers the formats it writes.
QString open_filter() {
    return TForm1::tr(
        "Все узоры (*.cls *.rle *.cells *.lif *.life);;Клетки (*.cls);;Все файлы (*);;"
        "RLE (*.rle);;Plaintext (*.cells);;Life 1.05 и 1.06 (*.lif *.life)");
}
QString save_filter() {
    return TForm1::tr("Клетки (*.cls);;Все файлы (*);;RLE (*.rle);;Plaintext (*.cells)");
}

life::LeftButton left_button(Qt::MouseButtons buttons) {
    return buttons.testFlag(Qt::LeftButton) ? life::LeftButton::held : life::LeftButton::up;
}

// A pointer event of Image1 for the tools: `button` is the button pressed or released (none for a
// move), `buttons` those held after the event.
// The pointer on the board: a position in the picture, moved by the part of the board it shows.
life::PointerEvent pointer_event(const life::Board& board, Qt::MouseButton button,
                                 Qt::MouseButtons buttons, int x, int y) {
    const std::int32_t s = board.world().cell_size();
    return {x + board.origin_col() * s, y + board.origin_row() * s, button == Qt::LeftButton,
            left_button(buttons)};
}

// Shows a secondary window; one that is visible already is left alone (not moved or raised).
void show_if_hidden(QWidget* window) {
    if (window != nullptr && !window->isVisible())
        window->show();
}

std::string file_path(const QString& name) { return QFile::encodeName(name).toStdString(); }

// The name a save writes to: a name without an extension, confirmed with the RLE or the plaintext
// filter chosen, gets that filter's extension, so that the format chosen is the one written.
QString save_name(const QString& typed, const QString& chosen_filter) {
    for (const QString& extension : {QStringLiteral("rle"), QStringLiteral("cells")})
        if (chosen_filter.endsWith(QStringLiteral("(*.%1)").arg(extension)))
            return with_extension(typed, extension);
    return typed;
}

}  // namespace

void TForm1::update_edit_menu() {
    // A running auto-run is stopped by these items first, and its generations are then one step.
    const bool running = Timer1->enabled();
    UndoItem->setEnabled(running || history.can_undo());
    RedoItem->setEnabled(running || history.can_redo());
    StepBackItem->setEnabled(running || history.can_step_back());
    ToStartItem->setEnabled(running || history.can_go_to_start());
}

void TForm1::bind_handlers() {
    connect(Image1, &ImageView::MouseDown, this, &TForm1::Image1MouseDown);
    connect(Image1, &ImageView::MouseMove, this, &TForm1::Image1MouseMove);
    connect(Image1, &ImageView::MouseUp, this, &TForm1::Image1MouseUp);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    connect(N7, &QAction::triggered, this, &TForm1::N7Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(N11, &QAction::triggered, this, &TForm1::N11Click);
    connect(N12, &QAction::triggered, this, &TForm1::N12Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(Timer1, &Timer::OnTimer, this, &TForm1::Timer1Timer);
    connect(N13, &QAction::triggered, this, &TForm1::N13Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
    connect(N10, &QAction::triggered, this, &TForm1::N10Click);
    connect(N9, &QAction::triggered, this, &TForm1::N9Click);
    connect(UndoItem, &QAction::triggered, this, &TForm1::UndoClick);
    connect(RedoItem, &QAction::triggered, this, &TForm1::RedoClick);
    connect(StepBackItem, &QAction::triggered, this, &TForm1::StepBackClick);
    connect(ToStartItem, &QAction::triggered, this, &TForm1::ToStartClick);
    // An auto-run is one undo step, from switching on until switching off, whoever switches off.
    connect(RuleItem, &QAction::triggered, this, &TForm1::RuleClick);
    connect(BoardSizeItem, &QAction::triggered, this, &TForm1::BoardSizeClick);
    connect(Image1, &ImageView::PanBeyond, this, &TForm1::pan_board);
    connect(DeadEdgesItem, &QAction::triggered, this, [this] { EdgesClick(life::Edges::dead); });
    connect(WrapEdgesItem, &QAction::triggered, this, [this] { EdgesClick(life::Edges::wrap); });
    connect(StopWhenSettled, &QAction::triggered, this, &TForm1::StopWhenSettledClick);
    connect(Timer1, &Timer::SwitchedOn, this, [this] {
        settle_watch_.start(world);
        StopNotice->hide();
        history.open(life::StepKind::painted);
        update_edit_menu();
    });
    connect(Timer1, &Timer::SwitchedOff, this, [this] {
        history.close();
        update_edit_menu();
    });
}

void TForm1::refresh_board() {
    const QString count = QString::fromStdString(board.count_text);
    if (Edit1->text() != count)
        Edit1->setText(count);
    const QString age = QString::fromStdString(board.age_text);
    if (Edit2->text() != age) {
        Edit2->setText(age);
        Edit2->setCursorPosition(0);  // a text wider than the box shows its start
    }
    const QString generation = QString::fromStdString(board.generation_text());
    if (GenerationBox->text() != generation)
        GenerationBox->setText(generation);
    Image1->set_cell_size(world.cell_size());
    Image1->set_board_panning(world.chosen_size().has_value());
    const QSize size = Image1->shown_size(QSize(board.image1.width(), board.image1.height()));
    if (Image1->size() != size)
        Image1->resize(size);
    Image1->refresh();
    Image2->refresh();
    // The rule and edges come back with an undo, a redo or a step back.
    (world.edges() == life::Edges::wrap ? WrapEdgesItem : DeadEdgesItem)->setChecked(true);
    if (rule_window_ != nullptr)
        rule_window_->follow_world();
    update_edit_menu();
    edit_->show_selection();
    if (view_commands != nullptr)
        view_commands->follow_board();
}

// Mirrors the board into the widgets when the steps end, whether or not they failed. After a
// failed step the failure itself is reported; a refresh that then fails too (memory running out)
// is dropped rather than let out of a destructor or in place of the step's own message.
void TForm1::run_command(const std::function<void()>& steps) {
    const bool completed = run_guarded(dialogs(), [&] {
        try {
            steps();
        } catch (...) {
            try {
                refresh_board();
            } catch (...) {}
            throw;
        }
        refresh_board();
    });
    if (!completed) {
        // Once more after the box, in case memory ran out in the refresh itself.
        try {
            refresh_board();
        } catch (...) {}
    }
}

life::PointerTool& TForm1::pointer_tool() {
    life::PointerTool* preview = edit_->paste_preview();
    return preview != nullptr ? *preview : *tool_;
}

void TForm1::Image1MouseDown(Qt::MouseButton Button, Qt::MouseButtons Shift, Qt::KeyboardModifiers,
                             int X, int Y) {
    pointer_tool().press(pointer_event(board, Button, Shift, X, Y));
}

void TForm1::Image1MouseMove(Qt::MouseButtons Shift, Qt::KeyboardModifiers, int X, int Y) {
    pointer_tool().move(pointer_event(board, Qt::NoButton, Shift, X, Y));
}

void TForm1::Image1MouseUp(Qt::MouseButton Button, Qt::MouseButtons Shift, Qt::KeyboardModifiers,
                           int X, int Y) {
    pointer_tool().release(pointer_event(board, Button, Shift, X, Y));
}

void TForm1::FormCreate() {
    world.set_cell_size(7);
    board.last_x = 0;
    board.last_y = 0;
    world.set_area(board.image1.width(), board.image1.height());
    editor.tool = life::tool_draw;
    tool_ = &stroke_tool_;
    OpenDialog1 = FileDialog{open_filter(), QDir::currentPath(), QString()};
    SaveDialog1 = FileDialog{save_filter(), OpenDialog1.initial_dir, QString()};
    world.set_cell_size(world.cell_size());
    board.fit_image();
    board.back_color = life::default_back_color;
    board.cell_color = life::default_cell_color;
    board.sync_colors();
    world.clear_cells();
    board.draw_grid();
    world.reset_field();
    history.reset();
    refresh_board();
    hold_memory_reserve();
}

void TForm1::BitBtn1Click() {
    Timer1->switch_off();
    run_command(
        [this] { history.edit([this] { history.next_generation(); }, life::StepKind::painted); });
}

void TForm1::BitBtn2Click() {
    Timer1->switch_off();
    show_if_hidden(Form2);
}

void TForm1::N4Click() { close(); }

void TForm1::N6Click() {
    dialogs().execute_color(ColorDialog1);
    run_command([this] { take_color(board.back_color, board.cell_color); });
}

void TForm1::N7Click() {
    dialogs().execute_color(ColorDialog1);
    run_command([this] { take_color(board.cell_color, board.back_color); });
}

void TForm1::take_color(life::Color& target, life::Color other) {
    const life::Color chosen = ColorDialog1.color;
    const bool taken = chosen != 0 && chosen != other;
    if (taken) {
        target = chosen;
        board.redraw_board();
    }
    board.sync_colors();
    if (taken)
        history.colors_changed();
}

void TForm1::BitBtn3Click() {
    Timer1->switch_off();
    run_command([this] {
        history.edit([this] {
            world.clear_cells();
            board.redraw_board();
            board.generation = 0;
        });
    });
}

void TForm1::N11Click() {
    editor.tool = life::tool_draw;
    Image1->setCursor(Qt::CrossCursor);
    choose_tool(stroke_tool_, N11);
    edit_->tool_dropped();
}

void TForm1::N12Click() {
    editor.tool = life::tool_erase;
    Image1->setCursor(Qt::PointingHandCursor);
    choose_tool(stroke_tool_, N12);
    edit_->tool_dropped();
}

void TForm1::choose_tool(life::PointerTool& tool, QAction* item) {
    tool_ = &tool;
    for (QAction* tool_item : {N11, N12})
        set_check_mark(tool_item, tool_item == item);
}

void TForm1::N3Click() {
    if (!dialogs().execute_save(SaveDialog1) || SaveDialog1.file_name.isEmpty())
        return;
    const QString name = save_name(SaveDialog1.file_name, SaveDialog1.chosen_filter);
    run_command([&] { life::save_pattern(file_path(name), world); });
}

void TForm1::N2Click() {
    Timer1->switch_off();
    if (!dialogs().execute_open(OpenDialog1) || OpenDialog1.file_name.isEmpty())
        return;
    open_named(OpenDialog1.file_name);
}

void TForm1::open_named(const QString& file_name) {
    run_command([&] { load_file(file_path(file_name), nullptr); });
}

void TForm1::open_argument(const std::string& path) {
    run_command([&] {
        try {
            std::string refusal;
            if (!load_file(path, &refusal))
                throw life::FileError(refusal);
        } catch (const life::FileError& error) {
            std::fprintf(stderr, "zhizn: %s: %s\n", path.c_str(), error.what());
            throw;
        }
    });
}

bool TForm1::load_file(const std::string& path, std::string* refusal) {
    bool loaded = false;
    history.edit([&] {
        if (life::open_pattern(path, world, life::real_file_system(), refusal) ==
            life::LoadResult::not_opened)
            return;
        life::after_load(board);
        view_commands->reset_zoom();
        loaded = true;
    });
    return loaded;
}

void TForm1::TrackBar1Change() { Timer1->set_interval((10 - TrackBar1->value()) * 200 + 1); }

void TForm1::BitBtn4Click() { Timer1->switch_on(); }

void TForm1::BitBtn5Click() { Timer1->switch_off(); }

// More than one generation a tick goes through the unpainted path, with one repaint at the end;
// the auto-stop's watch looks at every step of it.
void TForm1::Timer1Timer() {
    const int n = view_commands->generations_per_tick();
    const bool watching = StopWhenSettled->isChecked();
    bool settled = false;
    if (n == 1) {
        run_command([this] { history.next_generation(); });
        settled = watching && Timer1->enabled() && settle_watch_.settled(world);
    } else {
        run_command([&] {
            history.calculate(n, [&](int) {
                settled = (watching && settle_watch_.settled(world)) || settled;
                return true;
            });
            // The calculation read ages against the picture of the tick before; the repainted
            // one shows the last generation.
            board.show_age();
            history.pointer_moved();
        });
    }
    if (settled && Timer1->enabled()) {
        BitBtn5Click();
        StopNotice->setText(world.cells().empty() ? tr("Остановлено: поле опустело")
                                                  : tr("Остановлено: всё замерло или повторяется"));
        StopNotice->show();
    }
}

RuleWindow* TForm1::rule_window() {
    if (rule_window_ == nullptr)
        rule_window_ = new RuleWindow(
            world, [this](const life::Rule& rule) { set_rule(rule); }, this);
    return rule_window_;
}

void TForm1::RuleClick() {
    if (!rule_window()->isVisible())
        rule_window_->show_current();
    show_if_hidden(rule_window_);
}

void TForm1::set_rule(const life::Rule& rule) {
    run_command([&] {
        history.edit(
            [&] {
                // The dying squares' colours follow the rule's number of states, and a rule with
                // fewer states empties some.
                const bool dying = !world.dying().empty();
                world.set_rule(rule);
                if (dying)
                    board.redraw_board();
            },
            life::StepKind::setting);
        settle_watch_.start(world);
    });
}

BoardSizeWindow* TForm1::board_size_window() {
    if (board_size_window_ == nullptr)
        board_size_window_ = new BoardSizeWindow(
            world, [this](std::optional<life::BoardSize> size) { set_board_size(size); }, this);
    return board_size_window_;
}

void TForm1::BoardSizeClick() {
    if (!board_size_window()->isVisible())
        board_size_window_->show_current();
    show_if_hidden(board_size_window_);
}

void TForm1::set_board_size(std::optional<life::BoardSize> size) {
    run_command([&] {
        history.edit([&] { life::apply_board_size(board, size); }, life::StepKind::edit);
        edit_->selection.cancel();
        settle_watch_.start(world);
    });
}

void TForm1::pan_board(int dx, int dy) {
    const std::int32_t s = std::max(world.cell_size(), 1);
    pan_left_ += QPoint(dx, dy);
    const QPoint squares(pan_left_.x() / s, pan_left_.y() / s);
    pan_left_ -= squares * s;
    if (squares.isNull())
        return;
    run_command([&] {
        board.show_from(board.origin_col() + squares.x(), board.origin_row() + squares.y());
    });
}

void TForm1::EdgesClick(life::Edges edges) {
    run_command([&] {
        history.edit([&] { world.set_edges(edges); }, life::StepKind::setting);
        settle_watch_.start(world);
    });
}

void TForm1::StopWhenSettledClick() {
    settle_watch_.start(world);
    if (!StopWhenSettled->isChecked())
        StopNotice->hide();
}

void TForm1::N13Click() { show_if_hidden(Form3); }

void TForm1::BitBtn6Click() { close(); }

void TForm1::N10Click() { show_if_hidden(Form4); }

void TForm1::N9Click() { show_if_hidden(Form5); }

// The selection is not history: it goes with the state it was made in.
void TForm1::go_back_or_forth(void (life::History::*move)()) {
    Timer1->switch_off();
    run_command([&] {
        (history.*move)();
        edit_->selection.cancel();
    });
}

void TForm1::UndoClick() { go_back_or_forth(&life::History::undo); }

void TForm1::RedoClick() { go_back_or_forth(&life::History::redo); }

void TForm1::StepBackClick() { go_back_or_forth(&life::History::step_back); }

void TForm1::ToStartClick() { go_back_or_forth(&life::History::to_start); }
