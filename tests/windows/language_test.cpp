// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' language. CMake runs this test three times: under LANG=en_US.UTF-8, under
// LANG=ru_RU.UTF-8 and with no locale variable at all, telling it through LIFE_EXPECTED_LANGUAGE
// which texts to expect ("en" or "ru"). The locale variables are read by the program itself when
// the application is set up, before any window exists. Under English no visible text of the
// translated windows and menus may hold a Cyrillic letter; under Russian and with no locale the
// texts are exactly the Russian ones. In both, every caption fits its control.
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

#include "support/forms_fixture.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/analysis_commands.h"
#include "windows/application.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/error_handler.h"
#include "windows/export_commands.h"
#include "windows/gif_window.h"
#include "windows/help_text.h"
#include "windows/identify_window.h"
#include "windows/language.h"
#include "windows/library_commands.h"
#include "windows/population_window.h"
#include "windows/rule_window.h"
#include "windows/view_commands.h"

namespace {

bool english() { return qgetenv("LIFE_EXPECTED_LANGUAGE") == "en"; }

// The translated windows, made on demand where the program makes them on first use.
QList<QWidget*> translated_windows(TForm1& form1) {
    return {&form1,
            Form2,
            Form3,
            Form4,
            Form5,
            form1.exports().gif_window(),
            form1.analysis->identify_window(),
            form1.analysis->population_window(),
            form1.rule_window()};
}

// Every text a user sees in a window: its title, its labels, buttons and text boxes.
QStringList visible_texts(QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text();
    for (QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>())
        texts << memo->toPlainText();
    return texts;
}

// The items of the menus the translated commands own.
QStringList menu_texts(TForm1& form1) {
    QStringList texts;
    const ViewCommands& view = *form1.view_commands;
    for (QAction* item :
         {view.AgeColoursItem, view.ZoomInItem, view.ZoomOutItem, view.NormalZoomItem,
          view.MoreTickItem, view.FewerTickItem, form1.analysis->IdentifyItem,
          form1.analysis->PopulationItem, form1.exports().PngItem, form1.exports().GifItem})
        texts << item->text();
    for (QMenu* menu :
         {view.ZoomMenu, view.TickMenu, form1.exports().ExportMenu, form1.library().LibraryMenu})
        texts << menu->title();
    return texts;
}

// The width a push button's caption needs: its text, its icon with the gap before the text, and the
// style's margin on either side.
int needed_width(const QPushButton& button) {
    int width = button.fontMetrics().horizontalAdvance(button.text());
    if (!button.icon().isNull())
        width += button.iconSize().width() + 4;
    return width + 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
}

// The size and kind columns of the open dialog's file list for a folder holding a folder and
// files of 1, 3 and 12 bytes, by name.
QMap<QString, QStringList> file_list_columns() {
    QTemporaryDir place;
    QDir(place.path()).mkdir(QStringLiteral("folder"));
    for (const auto& [name, size] : {std::pair{"a.cls", 1}, {"b.cls", 3}, {"c.cls", 12}}) {
        QFile file(place.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(size, 'o'));
    }
    QMap<QString, QStringList> by_name;
    QTimer::singleShot(0, [&by_name] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* list = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        if (list != nullptr) {
            QAbstractItemModel* model = list->model();
            const bool listed =
                QTest::qWaitFor([&] { return model->rowCount(list->rootIndex()) == 4; }, 5000);
            QTest::qWait(100);  // the sizes arrive after the names
            for (int row = 0; listed && row < model->rowCount(list->rootIndex()); ++row) {
                QStringList texts;
                for (int column = 0; column < 3; ++column)
                    texts << model->index(row, column, list->rootIndex()).data().toString();
                by_name[texts.front()] = texts;
            }
        }
        if (dialog != nullptr)
            dialog->close();
    });
    QtDialogs dialogs(nullptr);
    FileDialog open{QStringLiteral("*"), place.path(), QString()};
    dialogs.execute_open(open);
    return by_name;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(); }
    void cleanup() { fixture.reset(); }

    void the_locale_variables_choose_the_language_as_gettext_does() {
        struct Case {
            const char *language, *lc_all, *lc_messages, *lang, *expected;
        };
        const Case cases[] = {
            {"", "", "", "", ""},
            {"", "", "", "en_US.UTF-8", "en"},
            {"", "", "", "en", "en"},
            {"", "", "", "ru_RU.UTF-8", "ru"},
            {"", "", "", "de_DE@euro", "de"},
            {"", "ru_RU.UTF-8", "", "en_GB.UTF-8", "ru"},
            {"", "", "en_GB.UTF-8", "ru_RU.UTF-8", "en"},
            {"", "en_AU", "ru_RU", "ru_RU", "en"},
            {"en", "", "", "ru_RU.UTF-8", "en"},
            {"de:en:ru", "", "", "ru_RU.UTF-8", "en"},
            {"ru:en", "", "", "en_US.UTF-8", "ru"},
            {"fr", "", "", "en_US.UTF-8", "en"},
            // LANGUAGE counts only when the locale is not C or POSIX.
            {"en", "", "", "", ""},
            {"en", "C", "", "ru_RU.UTF-8", ""},
            {"en", "", "", "C.UTF-8", ""},
            {"en", "POSIX", "", "", ""},
        };
        for (const Case& c : cases)
            QCOMPARE(interface_language(c.language, c.lc_all, c.lc_messages, c.lang),
                     QString::fromLatin1(c.expected));
    }

    void english_leaves_no_russian_and_russian_stays_exact() {
        TForm1& form1 = fixture->form1();
        QStringList texts = menu_texts(form1);
        for (QWidget* window : translated_windows(form1))
            texts << visible_texts(*window);
        texts << help_lines() << application_title();
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        if (english()) {
            for (const QString& text : texts)
                QVERIFY2(!text.contains(cyrillic), qPrintable(text));
            QCOMPARE(Form2->windowTitle(), QStringLiteral("The future"));
            QCOMPARE(application_title(), QStringLiteral("Life"));
            return;
        }
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Будущее"));
        QCOMPARE(Form2->Label1->text(), QStringLiteral("Укажите число поколений"));
        QCOMPARE(Form2->BitBtn1->text(), QStringLiteral("Считать"));
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Введите размер клетки"));
        QCOMPARE(Form4->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(Form4->Memo1->toPlainText(),
                 QStringLiteral(
                     "\n   Программа «Жизнь»\n   Клеточный автомат\n   Версия " LIFE_VERSION));
        QCOMPARE(Form5->windowTitle(), QStringLiteral("Справка"));
        QCOMPARE(help_lines().first(), QStringLiteral(" Правила игры «Жизнь»"));
        QCOMPARE(help_lines().size(), 59);
        QCOMPARE(form1.view_commands->ZoomInItem->text(), QStringLiteral("Крупнее"));
        QCOMPARE(form1.view_commands->TickMenu->title(), QStringLiteral("Поколений за такт"));
        QCOMPARE(form1.exports().GifItem->text(), QStringLiteral("Анимация GIF…"));
        QCOMPARE(form1.exports().gif_window()->WriteButton->text(), QStringLiteral("Записать…"));
        QCOMPARE(application_title(), QStringLiteral("Жизнь"));
        for (const QString& text : texts)
            QVERIFY2(text.isEmpty() || text.contains(cyrillic) || text == QStringLiteral("OK"),
                     qPrintable(text));
    }

    // The file dialog's size column counts bytes in the interface's language, and its kind
    // column names a folder in it.
    void the_file_list_speaks_the_interface_language() {
        const QMap<QString, QStringList> rows = file_list_columns();
        QCOMPARE(rows.size(), 4);
        const QStringList expected =
            english() ? QStringList{QStringLiteral("1 byte"), QStringLiteral("3 bytes"),
                                    QStringLiteral("12 bytes"), QStringLiteral("Folder")}
                      : QStringList{QStringLiteral("1 байт"), QStringLiteral("3 байта"),
                                    QStringLiteral("12 байт"), QStringLiteral("Папка")};
        QCOMPARE(rows[QStringLiteral("a.cls")][1], expected[0]);
        QCOMPARE(rows[QStringLiteral("b.cls")][1], expected[1]);
        QCOMPARE(rows[QStringLiteral("c.cls")][1], expected[2]);
        QCOMPARE(rows[QStringLiteral("folder")][2], expected[3]);
    }

    // A caption wider than its control would be cut off: every label and check box of the
    // windows is as wide as its size hint, and every push button holds its text, icon
    // and the style's margins (a push button's size hint also has a least width of the style's,
    // wider than some of the program's buttons whatever their text).
    void every_caption_fits_its_control() {
        for (QWidget* window : translated_windows(fixture->form1())) {
            // A window laid out by a layout (the graph's, the identification's) gives each control
            // its size hint, so its captions fit whatever their language; the others place their
            // controls at fixed places and sizes.
            if (window->layout() != nullptr && window != &fixture->form1())
                continue;
            // The windows made with the main window as their parent are checked on their own.
            const auto own = [window](QWidget* control) { return control->window() == window; };
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (own(label))
                    QVERIFY2(label->sizeHint().width() <= label->width(),
                             qPrintable(label->text()));
            }
            for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
                if (own(box))
                    QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
            }
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (own(button))
                    QVERIFY2(needed_width(*button) <= button->width(), qPrintable(button->text()));
            }
        }
        // The About window's lines are never wrapped: each must fit its box.
        for (QPlainTextEdit* memo : {Form4->Memo1, Form4->Memo2}) {
            const qreal room = memo->width() - 2 * memo->document()->documentMargin();
            for (QString line : memo->toPlainText().split(u'\n')) {
                while (line.endsWith(u' '))
                    line.chop(1);
                QVERIFY2(QFontMetricsF(memo->font()).horizontalAdvance(line) <= room,
                         qPrintable(line));
            }
        }
    }
};

int main(int argc, char** argv) {
    Application application(argc, argv);
    set_up_application(QStringLiteral(LIFE_VERSION));
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "language_test.moc"
