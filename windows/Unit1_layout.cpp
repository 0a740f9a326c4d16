// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's construction: the controls where the layout places them, the menus, and the
// command families made with what they act on. The handlers are in Unit1.cpp.
#include "windows/Unit1.h"

#include <QActionGroup>
#include <QMenuBar>
#include <QScrollArea>

#include "windows/analysis_commands.h"
#include "windows/controls/keyboard.h"
#include "windows/controls/look.h"
#include "windows/controls/pictures.h"
#include "windows/form_setup.h"
#include "windows/identify_window.h"
#include "windows/population_window.h"
#include "windows/screen_fit.h"

namespace {

// The client area below the menu bar: large enough for every control of the layout.
constexpr int client_width = 969;
constexpr int client_height = 683;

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

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), dialogs_(std::make_unique<QtDialogs>(this)) {
    setWindowTitle(tr("Жизнь"));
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
    bar.addMenu(tr("Файл"));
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
    BitBtn1 = bit_button(client, {792, 16, 153, 49}, tr("Далее"), next_picture(), wide);
    BitBtn2 = bit_button(client, {792, 88, 153, 49}, tr("Просчитать"), calculate_picture(), wide);
    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setGeometry(792, 160, 150, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setFocusPolicy(Qt::NoFocus);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    BitBtn3 = bit_button(client, {792, 224, 153, 41}, tr("Очистить"), clear_picture(), wide);
    Edit1 = read_only_box(client, {792, 568, 169, 21}, QStringLiteral("0"));
    Label1 = label(client, {792, 552, 97, 13}, tr("Количество клеток"));
    BitBtn4 = bit_button(client, {792, 288, 155, 41}, tr("Авто"), auto_picture(), wide);
    Timer1 = new Timer(1001, this);
    TrackBar1 = new QSlider(Qt::Horizontal, client);
    TrackBar1->setGeometry(792, 424, 161, 45);
    TrackBar1->setRange(0, 10);
    TrackBar1->setValue(5);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    BitBtn5 = bit_button(client, {792, 352, 153, 41}, tr("Стоп"), stop_picture(), wide);
    Label2 = label(client, {848, 408, 48, 13}, tr("Скорость"));
    BitBtn6 = bit_button(client, {800, 624, 155, 41}, tr("Выход"), exit_picture(), QSize(35, 35));
    Image2 = new ImageView(board.image2, client);
    Image2->setGeometry(832, 488, 49, 17);
    Image2->hide();
    Edit2 = read_only_box(client, {792, 520, 169, 21}, QString());
    GenerationLabel = label(client, {792, 184, 97, 13}, tr("Поколение"));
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
    N1 = MainMenu1->addMenu(tr("Файл"));
    N2 = N1->addAction(tr("Открыть"));
    N3 = N1->addAction(tr("Сохранить"));
    N4 = N1->addAction(exit_picture(), tr("Выход"));
    build_edit_menu();
    ViewMenu = MainMenu1->addMenu(tr("Вид"));
    N5 = MainMenu1->addMenu(tr("Опции"));
    N6 = N5->addAction(tr("Цвет фона"));
    N7 = N5->addAction(tr("Цвет клеток"));
    N11 = N5->addAction(tr("Рисовать"));
    N12 = N5->addAction(tr("Ластик"));
    N13 = N5->addAction(tr("Размеры"));
    build_world_options();
    N8 = MainMenu1->addMenu(tr("Помощь"));
    N9 = N8->addAction(tr("Справка"));
    N10 = N8->addAction(tr("О программе"));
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
    library_ = new LibraryCommands(
        *N1, N3, *Timer1, guarded,
        [this](const std::string& path, std::string* refusal) { return load_file(path, refusal); });
    edit_ = new EditCommands(
        *EditMenu, *N5, N13,
        EditParts{world, board, history, editor, stroke_tool_, *Image1, *Timer1, *this, guarded,
                  seam, [this](life::PointerTool& tool) { choose_tool(tool, nullptr); }});
    view_commands = new ViewCommands(*ViewMenu, *Image1, board);
    exports_ = new ExportCommands(*N1, N3, board, edit_->selection, seam, calculation_host(),
                                  [this] { return view_commands->ages_coloured(); });
    analysis = new AnalysisCommands(
        *ViewMenu, [this] { return new IdentifyWindow(world, calculation_host(), this); },
        [this, seam] { return new PopulationWindow(history, *Timer1, seam, this); });
}

void TForm1::build_world_options() {
    BoardSizeItem = N5->addAction(tr("Размер поля…"));
    RuleItem = N5->addAction(tr("Правило…"));
    EdgesMenu = N5->addMenu(tr("Края"));
    EdgesMenu->setFont(form_font());
    auto* edges = new QActionGroup(EdgesMenu);
    DeadEdgesItem = edges->addAction(tr("Мёртвые"));
    WrapEdgesItem = edges->addAction(tr("Тор"));
    for (QAction* item : {DeadEdgesItem, WrapEdgesItem}) {
        item->setCheckable(true);
        EdgesMenu->addAction(item);
    }
    DeadEdgesItem->setChecked(true);
    StopWhenSettled = N5->addAction(tr("Останавливать, когда всё замерло"));
    StopWhenSettled->setCheckable(true);
    StopWhenSettled->setChecked(false);
}

void TForm1::build_edit_menu() {
    EditMenu = MainMenu1->addMenu(tr("Правка"));
    UndoItem = EditMenu->addAction(tr("Отменить"));
    UndoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoItem = EditMenu->addAction(tr("Повторить"));
    RedoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    StepBackItem = EditMenu->addAction(tr("Шаг назад"));
    StepBackItem->setShortcut(QKeySequence(Qt::Key_Backspace));
    ToStartItem = EditMenu->addAction(tr("К началу"));
    ToStartItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
}
