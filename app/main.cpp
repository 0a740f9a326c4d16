// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include "app/command_line.h"
#include "platform/language.h"
#include "windows/Unit1.h"
#include "windows/application.h"
#include "windows/forms.h"
#include "windows/screen_fit.h"

namespace {

const QString version = QStringLiteral(LIFE_VERSION);

// The argument vector the application object is made from: the program's name and the toolkit's
// options. The object keeps references to both, and takes out what it understands.
struct ToolkitArguments {
    ToolkitArguments(const char* program, const std::vector<std::string>& options)
        : texts(options) {
        texts.insert(texts.begin(), program);
        for (std::string& text : texts)
            values.push_back(text.data());
        values.push_back(nullptr);
        count = int(texts.size());
    }
    std::vector<std::string> texts;
    std::vector<char*> values;
    int count = 0;
};

// Answers a request that needs no window; returns the exit status, or -1 to go on and start.
int answer_without_window(const CommandLine& line) {
    switch (line.request) {
        case CommandLine::Request::help: std::fputs(help_text().c_str(), stdout); return 0;
        case CommandLine::Request::version:
            std::fputs(version_text(LIFE_VERSION).c_str(), stdout);
            return 0;
        case CommandLine::Request::refuse:
            std::fprintf(stderr, "zhizn: %s\n", line.refusal.c_str());
            return 1;
        case CommandLine::Request::start: break;
    }
    return -1;
}

// Qt ends the process with abort() when its platform plugin cannot connect to a display. While the
// application object is being made, a fatal message is therefore answered in the program's own
// words with status 1, and the toolkit's messages before it are held back, since they only explain
// the same thing; when the object is made, they are passed on as they came.
class DisplayGuard {
public:
    DisplayGuard() { previous_ = qInstallMessageHandler(&DisplayGuard::hold); }
    ~DisplayGuard() {
        qInstallMessageHandler(previous_);
        for (const Held& message : held_)
            previous_(message.type, QMessageLogContext(), message.text);
        held_.clear();
    }
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

private:
    struct Held {
        QtMsgType type;
        QString text;
    };
    static void hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "zhizn: %s\n", no_display_text().c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
        held_.push_back({type, text});
    }
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
};

// The application object, made from `arguments` (which must outlive it) under a DisplayGuard.
std::unique_ptr<Application> make_application(ToolkitArguments& arguments) {
    const DisplayGuard guard;
    return std::make_unique<Application>(arguments.count, arguments.values.data());
}

// The scale factor that QT_SCALE_FACTOR must give for the main window to fit the primary screen
// (see fitting_scale_factor), or 0 where the screen's own factor does.
qreal fitting_toolkit_factor() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 0;
    const qreal desktop = screen->devicePixelRatio();
    const QSize room = (QSizeF(screen->availableGeometry().size()) * desktop).toSize();
    const qreal factor = fitting_scale_factor(desktop, framed(TForm1::layout_size()), room);
    if (qFuzzyCompare(factor, desktop))
        return 0;
    bool set = false;
    const qreal forced = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    return (set && forced > 0 ? forced : 1.0) * factor / desktop;
}

}  // namespace

// Reads the command line, then creates the application at the scale factor that fits the main
// window on the screen, the five windows in their order, shows the main window and runs the event
// loop until the main window closes. A pattern file named on the command line is opened once the
// loop runs, by the Open command's own load. Nothing is saved.
int main(int argc, char** argv) {
    life::set_text_language(life::language_from_environment());
    const CommandLine line = read_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (const int status = answer_without_window(line); status >= 0)
        return status;
    // Fractional factors stay as the desktop gives them; the board fits its squares to whole
    // device pixels by itself.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    auto arguments = std::make_unique<ToolkitArguments>(argv[0], line.toolkit_options);
    auto application = make_application(*arguments);
    if (const qreal factor = fitting_toolkit_factor(); factor > 0) {
        // The factor is read when the application object is made, so it is made again.
        application.reset();
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 10));
        arguments = std::make_unique<ToolkitArguments>(argv[0], line.toolkit_options);
        application = make_application(*arguments);
    }
    set_up_application(version);
    Forms forms;
    finish_start_up_when_shown(*Form1);
    Form1->show();
    if (line.file)
        QTimer::singleShot(0, Form1, [path = *line.file] { Form1->open_argument(path); });
    return QApplication::exec();
}
