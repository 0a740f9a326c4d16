#pragma once

#include <memory>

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
#include "model/world.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/image_view.h"
#include "windows/controls/timer.h"

// Form1: "Жизнь", the main window. It owns the cell world, the board and the pointer editor, and
// its handlers call into them and then mirror the result into the widgets (refresh_board).
// Only the events listed with the handlers below are handled.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds every control, sets Form1 to the new window and runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    life::World world;
    life::Board board{world};
    life::Editor editor{board};

    ImageView* Image1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QProgressBar* ProgressBar1;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QMenu* N5;
    QAction* N6;
    QAction* N7;
    ColorDialog ColorDialog1;
    QPushButton* BitBtn3;
    QMenu* N8;
    QAction* N9;
    QAction* N10;
    QAction* N11;
    QAction* N12;
    FileDialog SaveDialog1;
    FileDialog OpenDialog1;
    QLineEdit* Edit1;
    QLabel* Label1;
    QPushButton* BitBtn4;
    Timer* Timer1;
    QSlider* TrackBar1;
    QPushButton* BitBtn5;
    QAction* N13;
    QLabel* Label2;
    QPushButton* BitBtn6;
    ImageView* Image2;
    QLineEdit* Edit2;

    // The dialogs of the window: the real ones unless a test has installed others.
    Dialogs& dialogs() { return *dialogs_; }
    void set_dialogs(std::unique_ptr<Dialogs> dialogs) { dialogs_ = std::move(dialogs); }

    // Mirrors the core into the widgets: the count and age texts where they changed, Image1's
    // size, and the changed rectangle of both surfaces.
    void refresh_board();

    // The loading steps of Open (N2Click) for a named file: the same all-or-nothing load and
    // the same messages. A name that cannot be opened for reading changes nothing, silently.
    // The command line opens its file through here.
    void open_named(const QString& file_name);

public slots:
    void Image1MouseDown(Qt::MouseButton Button, Qt::MouseButtons Shift,
                         Qt::KeyboardModifiers Keys, int X, int Y);
    void Image1MouseMove(Qt::MouseButtons Shift, Qt::KeyboardModifiers Keys, int X, int Y);
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void N4Click();
    void N6Click();
    void N7Click();
    void BitBtn3Click();
    void N11Click();
    void N12Click();
    void N3Click();
    void N2Click();
    void TrackBar1Change();
    void BitBtn4Click();
    void BitBtn5Click();
    void Timer1Timer();
    void N13Click();
    void BitBtn6Click();
    void N10Click();
    void N9Click();

private:
    void build_controls(QWidget* client);
    void build_menu();
    void bind_handlers();
    // Runs the steps of a command under the default error handler and mirrors the board after
    // them, also when a step failed part-way.
    void run_command(const std::function<void()>& steps);
    // Takes the colour dialog's colour for `target` unless it is black or equals `other`.
    void take_color(life::Color& target, life::Color other);

    std::unique_ptr<Dialogs> dialogs_;
};

extern TForm1* Form1;
