// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit1.h"

#include <cstdio>

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QScrollArea>

#include "board/after_load.h"
#include "patterns/open_save.h"
#include "platform/file_error.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/analysis_commands.h"
#include "windows/controls/error_handler.h"
#include "windows/controls/keyboard.h"
#include "windows/controls/look.h"
#include "windows/controls/pictures.h"
#include "windows/form_setup.h"
#include "windows/identify_window.h"
#include "windows/population_window.h"
#include "windows/screen_fit.h"

TForm1* Form1 = nullptr;

namespace {

// The client area below the menu bar: large enough for every control of the layout.
constexpr int client_width = 969;
constexpr int client_height = 683;

// The open dialog first offers every pattern file the program reads, then the program's own two
// filters, then one per outside format; the save dialog offers the formats it writes.
const QString open_filter = QStringLiteral(
    "Все узоры (*.cls *.rle *.cells *.lif *.life);;Клетки (*.cls);;Все файлы (*);;"
    "RLE (*.rle);;Plaintext (*.cells);;Life 1.05 и 1.06 (*.lif *.life)");
const QString save_filter =
    QStringLiteral("Клетки (*.cls);;Все файлы (*);;RLE (*.rle);;Plaintext (*.cells)");

QPushButton* bit_button(QWidget* parent, const QRect& geometry, const QString& caption,
                        const QIcon& picture, const QSize& picture_size) {
    auto* button = new QPushButton(picture, caption, parent);
    button->setGeometry(geometry);
    button->setIconSize(picture_size);
    return button;
}

QLineEdit* read_only_box(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setGeometry(geometry);
    box->setReadOnly(true);
    return box;
}

QLabel* label(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* caption = new QLabel(text, parent);
    place_label(*caption, geometry);
    return caption;
}

life::LeftButton left_button(Qt::MouseButtons buttons) {
    return buttons.testFlag(Qt::LeftButton) ? life::LeftButton::held : life::LeftButton::up;
}

// A pointer event of Image1 for the tools: `button` is the button pressed or released (none for a
// move), `buttons` those held after the event.
life::PointerEvent pointer_event(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {
    return {x, y, button == Qt::LeftButton, left_button(buttons)};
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
    if (!QFileInfo(typed).suffix().isEmpty())
        return typed;
    for (const QString& extension : {QStringLiteral("rle"), QStringLiteral("cells")})
        if (chosen_filter.endsWith(QStringLiteral("(*.%1)").arg(extension)))
            return typed + u'.' + extension;
    return typed;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), dialogs_(std::make_unique<QtDialogs>(this)) {
    setWindowTitle(QStringLiteral("Жизнь"));
    apply_form_look(*this);
    // The client area scrolls where the screen is too small for it; where it fits, the window
    // has exactly its size and no scroll bar shows.
    auto* client = new QWidget;
    client->setFixedSize(client_width, client_height);
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(client);
    setCentralWidget(scroller);
    build_menu();
    build_controls(client);
    bind_handlers();
    build_commands();
    fit_to_screen(*this, QSize(client_width, client_height + MainMenu1->sizeHint().height()));
    move(0, 0);
    Form1 = this;
    FormCreate();
}

QSize TForm1::layout_size() {
    QMenuBar bar;
    bar.setFont(form_font());
    bar.addMenu(QStringLiteral("Файл"));
    return {client_width, client_height + bar.sizeHint().height()};
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::build_controls(QWidget* client) {
    const QSize wide(50, 35);
    Image1 = new ImageView(board.image1, client);
    Image1->setGeometry(8, 0, 777, 673);
    Image1->setMaximumSize(777, 673);
    BitBtn1 = bit_button(client, {792, 16, 153, 49}, QStringLiteral("Далее"), next_picture(), wide);
    BitBtn2 = bit_button(client, {792, 88, 153, 49}, QStringLiteral("Просчитать"),
                         calculate_picture(), wide);
    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setGeometry(792, 160, 150, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setFocusPolicy(Qt::NoFocus);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    BitBtn3 =
        bit_button(client, {792, 224, 153, 41}, QStringLiteral("Очистить"), clear_picture(), wide);
    Edit1 = read_only_box(client, {792, 568, 169, 21}, QStringLiteral("0"));
    Label1 = label(client, {792, 552, 97, 13}, QStringLiteral("Количество клеток"));
    BitBtn4 = bit_button(client, {792, 288, 155, 41}, QStringLiteral("Авто"), auto_picture(), wide);
    Timer1 = new Timer(1001, this);
    TrackBar1 = new QSlider(Qt::Horizontal, client);
    TrackBar1->setGeometry(792, 424, 161, 45);
    TrackBar1->setRange(0, 10);
    TrackBar1->setValue(5);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    BitBtn5 = bit_button(client, {792, 352, 153, 41}, QStringLiteral("Стоп"), stop_picture(), wide);
    Label2 = label(client, {848, 408, 48, 13}, QStringLiteral("Скорость"));
    BitBtn6 = bit_button(client, {800, 624, 155, 41}, QStringLiteral("Выход"), exit_picture(),
                         QSize(35, 35));
    Image2 = new ImageView(board.image2, client);
    Image2->setGeometry(832, 488, 49, 17);
    Image2->hide();
    Edit2 = read_only_box(client, {792, 520, 169, 21}, QString());
    GenerationLabel = label(client, {792, 184, 97, 13}, QStringLiteral("Поколение"));
    GenerationBox = read_only_box(client, {792, 200, 169, 21}, QStringLiteral("0"));
    GenerationBox->setFocusPolicy(Qt::ClickFocus);  // outside the layout's tab order
    StopNotice = label(client, {792, 474, 169, 40}, QString());
    StopNotice->setWordWrap(true);
    StopNotice->hide();
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, Edit1);
    setTabOrder(Edit1, BitBtn4);
    setTabOrder(BitBtn4, TrackBar1);
    setTabOrder(TrackBar1, BitBtn5);
    setTabOrder(BitBtn5, BitBtn6);
    setTabOrder(BitBtn6, Edit2);
    BitBtn1->setFocus();
}

void TForm1::build_menu() {
    MainMenu1 = menuBar();
    N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
    N2 = N1->addAction(QStringLiteral("Открыть"));
    N3 = N1->addAction(QStringLiteral("Сохранить"));
    N4 = N1->addAction(exit_picture(), QStringLiteral("Выход"));
    build_edit_menu();
    ViewMenu = MainMenu1->addMenu(QStringLiteral("Вид"));
    N5 = MainMenu1->addMenu(QStringLiteral("Опции"));
    N6 = N5->addAction(QStringLiteral("Цвет фона"));
    N7 = N5->addAction(QStringLiteral("Цвет клеток"));
    N11 = N5->addAction(QStringLiteral("Рисовать"));
    N12 = N5->addAction(QStringLiteral("Ластик"));
    N13 = N5->addAction(QStringLiteral("Размеры"));
    build_world_options();
    N8 = MainMenu1->addMenu(QStringLiteral("Помощь"));
    N9 = N8->addAction(QStringLiteral("Справка"));
    N10 = N8->addAction(QStringLiteral("О программе"));
    set_check_mark(N11, true);
    set_check_mark(N12, false);
    for (QMenu* menu : {N1, EditMenu, ViewMenu, N5, N8})
        menu->setFont(form_font());
    show_pictures_at(*N1, 35);
    return_focus_after_menu_escape(*MainMenu1);
    open_menus_with_f10(*MainMenu1);
}

void TForm1::build_commands() {
    const auto guarded = [this](const std::function<void()>& steps) { run_command(steps); };
    const auto seam = [this]() -> Dialogs& { return dialogs(); };
    library_ = new LibraryCommands(*N1, N3, world, board, history, *Timer1, guarded);
    edit_ = new EditCommands(
        *EditMenu, *N5, N13,
        EditParts{world, board, history, editor, stroke_tool_, *Image1, *Timer1, *this, guarded,
                  seam, [this](life::PointerTool& tool) { choose_tool(tool, nullptr); }});
    view_commands = new ViewCommands(*ViewMenu, *Image1, board);
    exports_ = new ExportCommands(*N1, N3, board, edit_->selection, seam, *this,
                                  [this] { return view_commands->ages_coloured(); });
    analysis = new AnalysisCommands(
        *ViewMenu, [this] { return new IdentifyWindow(*this, this); },
        [this] { return new PopulationWindow(*this, this); });
}

void TForm1::build_world_options() {
    RuleItem = N5->addAction(QStringLiteral("Правило…"));
    EdgesMenu = N5->addMenu(QStringLiteral("Края"));
    EdgesMenu->setFont(form_font());
    auto* edges = new QActionGroup(EdgesMenu);
    DeadEdgesItem = edges->addAction(QStringLiteral("Мёртвые"));
    WrapEdgesItem = edges->addAction(QStringLiteral("Тор"));
    for (QAction* item : {DeadEdgesItem, WrapEdgesItem}) {
        item->setCheckable(true);
        EdgesMenu->addAction(item);
    }
    DeadEdgesItem->setChecked(true);
    StopWhenSettled = N5->addAction(QStringLiteral("Останавливать, когда всё замерло"));
    StopWhenSettled->setCheckable(true);
    StopWhenSettled->setChecked(false);
}

void TForm1::build_edit_menu() {
    EditMenu = MainMenu1->addMenu(QStringLiteral("Правка"));
    UndoItem = EditMenu->addAction(QStringLiteral("Отменить"));
    UndoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoItem = EditMenu->addAction(QStringLiteral("Повторить"));
    RedoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    StepBackItem = EditMenu->addAction(QStringLiteral("Шаг назад"));
    StepBackItem->setShortcut(QKeySequence(Qt::Key_Backspace));
    ToStartItem = EditMenu->addAction(QStringLiteral("К началу"));
    ToStartItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
}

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
    pointer_tool().press(pointer_event(Button, Shift, X, Y));
}

void TForm1::Image1MouseMove(Qt::MouseButtons Shift, Qt::KeyboardModifiers, int X, int Y) {
    pointer_tool().move(pointer_event(Qt::NoButton, Shift, X, Y));
}

void TForm1::Image1MouseUp(Qt::MouseButton Button, Qt::MouseButtons Shift, Qt::KeyboardModifiers,
                           int X, int Y) {
    pointer_tool().release(pointer_event(Button, Shift, X, Y));
}

void TForm1::FormCreate() {
    world.set_cell_size(7);
    board.last_x = 0;
    board.last_y = 0;
    world.set_area(board.image1.width(), board.image1.height());
    editor.tool = life::tool_draw;
    tool_ = &stroke_tool_;
    OpenDialog1 = FileDialog{open_filter, QDir::currentPath(), QString()};
    SaveDialog1 = FileDialog{save_filter, OpenDialog1.initial_dir, QString()};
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
    run_command([this] {
        const life::History::Step step(history, life::StepKind::painted);
        history.next_generation();
    });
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
        const life::History::Step step(history, life::StepKind::edit);
        world.clear_cells();
        board.redraw_board();
        board.generation = 0;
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
    run_command([&] {
        const life::History::Step step(history, life::StepKind::edit);
        if (life::open_pattern(file_path(file_name), world) == life::LoadResult::not_opened)
            return;
        life::after_load(board);
        view_commands->reset_zoom();
    });
}

void TForm1::open_argument(const std::string& path) {
    run_command([&] {
        const life::History::Step step(history, life::StepKind::edit);
        try {
            std::string refusal;
            if (life::open_pattern(path, world, life::real_file_system(), &refusal) ==
                life::LoadResult::not_opened)
                throw life::FileError(refusal);
            life::after_load(board);
            view_commands->reset_zoom();
        } catch (const life::FileError& error) {
            std::fprintf(stderr, "zhizn: %s: %s\n", path.c_str(), error.what());
            throw;
        }
    });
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
        StopNotice->setText(world.cells().empty()
                                ? QStringLiteral("Остановлено: поле опустело")
                                : QStringLiteral("Остановлено: всё замерло или повторяется"));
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
        const life::History::Step step(history, life::StepKind::setting);
        world.set_rule(rule);
    });
    settle_watch_.start(world);
}

void TForm1::EdgesClick(life::Edges edges) {
    run_command([&] {
        const life::History::Step step(history, life::StepKind::setting);
        world.set_edges(edges);
    });
    settle_watch_.start(world);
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
