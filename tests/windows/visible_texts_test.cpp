// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the windows show, walked from the widgets themselves: every top-level window's title
// and every child's text, title, tooltip, status tip and placeholder, every menu and action with
// their submenus (the library among them), list and combo box items, and the texts the program
// shows after a few commands (load refusals, a refused rule, an identification, a bad number).
// CMake runs it under an English locale, a Russian one and none (LIFE_EXPECTED_LANGUAGE says
// which): under English no text may hold a Cyrillic letter; under Russian and with no locale the
// texts must be exactly those of tests/windows/visible_texts.ru.txt, which was captured from the
// program before it had any English texts. LIFE_WRITE_VISIBLE_TEXTS=FILE writes the walk to FILE
// instead of comparing (to see what changed after a deliberate change of a Russian text).
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include "support/forms_fixture.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/analysis_commands.h"
#include "windows/application.h"
#include "windows/export_commands.h"
#include "windows/identify_window.h"
#include "windows/population_window.h"
#include "windows/rule_window.h"

namespace {

// One line a text: where it was found and the text; a text of several lines gives one line for
// each, numbered after where it was found, so that no line of the list grows long.
class TextWalk {
public:
    void add(const QString& where, const QString& text) {
        if (text.isEmpty())
            return;
        const QStringList parts =
            QString(text)
                .replace(QStringLiteral(LIFE_VERSION), QStringLiteral("VERSION"))
                .split(u'\n');
        if (parts.size() == 1) {
            lines_.insert(where + u'\t' + parts.front());
            return;
        }
        for (qsizetype i = 0; i < parts.size(); ++i)
            lines_.insert(where + QStringLiteral(" line %1\t").arg(i + 1, 3, 10, QChar(u'0')) +
                          parts[i]);
    }

    void add_widget_tips(const QString& where, const QWidget& widget) {
        add(where + QStringLiteral(" tooltip"), widget.toolTip());
        add(where + QStringLiteral(" status tip"), widget.statusTip());
        add(where + QStringLiteral(" what's this"), widget.whatsThis());
    }

    void add_menu(const QString& where, const QMenu& menu) {
        const QString here = where + QStringLiteral(" > ") + menu.title();
        add(where + QStringLiteral(" menu"), menu.title());
        add_widget_tips(here, menu);
        for (QAction* action : menu.actions())
            add_action(here, *action);
    }

    void add_action(const QString& where, const QAction& action) {
        add(where + QStringLiteral(" item"), action.text());
        if (action.toolTip() != QString(action.text()).remove(u'&'))
            add(where + QStringLiteral(" item tooltip"), action.toolTip());
        add(where + QStringLiteral(" item status tip"), action.statusTip());
        add(where + QStringLiteral(" item icon text"),
            action.iconText() != action.text() ? action.iconText() : QString());
        if (action.menu())
            add_menu(where, *action.menu());
    }

    void add_window(QWidget& window) {
        const QString where = QString::fromLatin1(window.metaObject()->className());
        add(where + QStringLiteral(" title"), window.windowTitle());
        add_widget_tips(where, window);
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (child->window() == &window)
                add_child(where, *child);
        }
        for (QAction* action : window.actions())
            add_action(where, *action);
    }

    QStringList lines() const {
        QStringList sorted(lines_.begin(), lines_.end());
        sorted.sort();
        return sorted;
    }

private:
    void add_child(const QString& window, QWidget& child) {
        const QString where = window + u' ' + QString::fromLatin1(child.metaObject()->className());
        add_widget_tips(where, child);
        if (auto* label = qobject_cast<QLabel*>(&child))
            add(where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(&child))
            add(where, button->text());
        if (auto* line = qobject_cast<QLineEdit*>(&child)) {
            add(where, line->text());
            add(where + QStringLiteral(" placeholder"), line->placeholderText());
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(&child)) {
            add(where, memo->toPlainText());
            add(where + QStringLiteral(" placeholder"), memo->placeholderText());
        }
        if (auto* group = qobject_cast<QGroupBox*>(&child))
            add(where, group->title());
        if (auto* list = qobject_cast<QListWidget*>(&child)) {
            for (int row = 0; row < list->count(); ++row)
                add(where + QStringLiteral(" item"), list->item(row)->text());
        }
        if (auto* combo = qobject_cast<QComboBox*>(&child)) {
            for (int row = 0; row < combo->count(); ++row)
                add(where + QStringLiteral(" item"), combo->itemText(row));
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(&child)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(where + QStringLiteral(" tab"), tabs->tabText(tab));
        }
        if (auto* bar = qobject_cast<QMenuBar*>(&child)) {
            for (QAction* action : bar->actions())
                add_action(where, *action);
        }
        for (QAction* action : child.actions())
            add_action(where, *action);
    }

    QSet<QString> lines_;
};

bool english() { return qgetenv("LIFE_EXPECTED_LANGUAGE") == "en"; }

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Files whose opening the program refuses with a message, one of each kind of refusal.
struct RefusedFile {
    const char* name;
    QByteArray bytes;
};
const RefusedFile refused_files[] = {
    {"empty.cls", ""},
    {"big.cls", "674"},
    {"outside.cls", "7\r\n111 0"},
    {"bad.rle", "x = 3, y = 1\n3q!\n"},
    {"rule.rle", "x = 1, y = 1, rule = B9/S\no!\n"},
    {"wide.rle", "x = 5000, y = 1\n5000o!\n"},
    {"open.rle", "x = 1, y = 1\no\n"},
    {"bad.cells", "!Name: x\n.O.\nOQ\n"},
    {"bad.lif", "#Life 1.06\n1 x\n"},
    {"bad.lif", "#Life 1.05\n#P 1 z\n*\n"},
    {"unknown.txt", "hello\n"},
};

}  // namespace

class VisibleTextsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> fixture;

    // The program's messages and the texts its windows show after commands that bring them out.
    void bring_out_texts(TextWalk& walk) {
        TForm1& form1 = fixture->form1();
        ScriptedDialogs& dialogs = fixture->dialogs();
        for (const RefusedFile& file : refused_files) {
            write_file(fixture->path(QString::fromLatin1(file.name)), file.bytes);
            dialogs.open_answers = {fixture->path(QString::fromLatin1(file.name))};
            form1.N2->trigger();
        }
        write_file(fixture->path("glider.rle"), "x = 3, y = 3\nbo$2bo$3o!\n");
        dialogs.open_answers = {fixture->path("glider.rle")};
        form1.N2->trigger();
        form1.analysis->IdentifyItem->trigger();
        walk.add_window(*form1.analysis->identify_window());
        form1.analysis->PopulationItem->trigger();
        form1.RuleItem->trigger();
        RuleWindow& rules = *form1.rule_window();
        for (const char* typed : {"B9/S", "B3/S23/C1", "nonsense", "B3/S23-z"}) {
            rules.RuleBox->setText(QString::fromLatin1(typed));
            rules.OkButton->click();
            walk.add(QStringLiteral("RuleWindow message"), rules.MessageLabel->text());
        }
        for (const Message& message : dialogs.messages) {
            walk.add(QStringLiteral("message caption"), message.caption);
            walk.add(QStringLiteral("message"),
                     QString(message.text).replace(fixture->folder(), QStringLiteral("FOLDER")));
        }
    }

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(); }
    void cleanup() { fixture.reset(); }

    void every_visible_text_is_in_the_locale_s_language() {
        TextWalk walk;
        bring_out_texts(walk);
        TForm1& form1 = fixture->form1();
        form1.exports().gif_window();
        form1.analysis->population_window();
        form1.board_size_window();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isWindow() && !qobject_cast<QMenu*>(window))
                walk.add_window(*window);
        }
        const QStringList lines = walk.lines();
        const QByteArray written = lines.join(u'\n').toUtf8() + '\n';
        const QString capture = qEnvironmentVariable("LIFE_WRITE_VISIBLE_TEXTS");
        if (!capture.isEmpty()) {
            write_file(capture, written);
            QSKIP("the texts were written, not compared");
        }
        if (english()) {
            static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
            int russian = 0;
            for (const QString& line : lines) {
                if (line.contains(cyrillic)) {
                    qWarning("left in Russian: %s", qPrintable(line));
                    ++russian;
                }
            }
            QCOMPARE(russian, 0);
            QVERIFY(lines.size() > 100);
            return;
        }
        QFile golden(QStringLiteral(LIFE_TESTS_DIR "/windows/visible_texts.ru.txt"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
        const QStringList actual = QString::fromUtf8(written).split(u'\n');
        for (const QString& line : expected)
            QVERIFY2(actual.contains(line), qPrintable(QStringLiteral("missing: ") + line));
        for (const QString& line : actual)
            QVERIFY2(expected.contains(line), qPrintable(QStringLiteral("new: ") + line));
    }
};

int main(int argc, char** argv) {
    Application application(argc, argv);
    set_up_application(QStringLiteral(LIFE_VERSION));
    VisibleTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "visible_texts_test.moc"
