#include <cstdio>
#include <optional>

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "windows/Unit1.h"
#include "windows/application.h"
#include "windows/forms.h"

namespace {

const QString version = QStringLiteral(LIFE_VERSION);

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("The Game of Life on a board of square cells."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A pattern file to open at start."),
                                 QStringLiteral("[FILE]"));
}

// True when the arguments ask only for a text (--help, --version and their short forms).
bool asks_for_text(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (argument == option)
                return true;
    }
    return false;
}

// Help and version are printed by a plain application object, so they need no display.
void answer_text_request(int argc, char** argv) {
    if (!asks_for_text(argc, argv))
        return;
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    describe(parser);
    parser.process(core);
}

// The pattern file named on the command line, if any. Options it does not know, and more than
// one file, end the program with a message and status 1.
std::optional<QString> pattern_argument(const QApplication& application) {
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "%s: give at most one pattern file\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(1);
    }
    if (files.isEmpty())
        return std::nullopt;
    return files.first();
}

}  // namespace

// Creates the five windows in their order, shows the main window and runs the event loop until
// the main window closes. A pattern file named on the command line is opened once the loop runs,
// by the Open command's own load. Nothing is saved.
int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("zhizn"));
    QCoreApplication::setApplicationVersion(version);
    answer_text_request(argc, argv);
    // Whole scale factors only, so the board's grid lines keep one width on every screen.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    Application application(argc, argv);
    const std::optional<QString> file = pattern_argument(application);
    set_up_application(version);
    Forms forms;
    Form1->show();
    if (file)
        QTimer::singleShot(0, Form1, [name = *file] { Form1->open_named(name); });
    return application.exec();
}
