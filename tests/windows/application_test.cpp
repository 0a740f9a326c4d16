// SPDX-License-Identifier: GPL-3.0-or-later
// What every start sets on the application: Qt's own dialogs speak Russian, the error box is
// captioned "Жизнь", and the file and colour dialogs leave no settings file behind. The test
// runs with HOME and XDG_CONFIG_HOME in a temporary folder of its own, set before the
// application object exists, and looks for any file written there.
#include <memory>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "support/forms_fixture.h"
#include "windows/application.h"
#include "windows/controls/error_handler.h"

namespace {

QTemporaryDir* home = nullptr;

QStringList files_under(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Closes the next modal dialog as soon as it shows, after handing it to `look`.
void when_shown(const std::function<void(QWidget&)>& look) {
    QTimer::singleShot(0, [look] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        look(*dialog);
        dialog->close();
    });
}

QStringList button_texts(QWidget& dialog) {
    QStringList texts;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { set_up_application(QStringLiteral("9.8.7")); }

    void names_the_application_for_the_desktop() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("zhizn"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("9.8.7"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.zhizn.Zhizn"));
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    // A desktop's global menu would take the main window's menu out of the window, and asking
    // for one opens the session bus before the first window shows.
    void menus_stay_in_their_windows() {
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
        QMenuBar bar;
        QVERIFY(!bar.isNativeMenuBar());
    }

    void error_box_is_captioned_with_the_title() {
        FormsFixture fixture;
        run_guarded(fixture.form1().dialogs(),
                    [] { throw std::runtime_error("Invalid numeric input"); });
        QCOMPARE(fixture.dialogs().messages.size(), std::size_t(1));
        QCOMPARE(fixture.dialogs().messages[0].caption, QStringLiteral("Жизнь"));
        // The program's own message stays English.
        QCOMPARE(fixture.dialogs().messages[0].text, QStringLiteral("Invalid numeric input."));
    }

    // The real dialogs, as the program shows them, in Russian.
    void qt_dialogs_speak_russian() {
        QtDialogs dialogs(nullptr);
        QStringList open_texts;
        when_shown([&](QWidget& dialog) {
            open_texts = button_texts(dialog);
            for (QLabel* label : dialog.findChildren<QLabel*>())
                open_texts << label->text();
        });
        FileDialog open{QStringLiteral("Клетки (*.cls)"), home->path(), QString()};
        QVERIFY(!dialogs.execute_open(open));
        QVERIFY2(open_texts.contains(QStringLiteral("Отмена")), qPrintable(open_texts.join('|')));
        QVERIFY2(open_texts.contains(QStringLiteral("&Открыть")) ||
                     open_texts.contains(QStringLiteral("Открыть")),
                 qPrintable(open_texts.join('|')));
        QVERIFY2(!open_texts.contains(QStringLiteral("Look in:")),
                 qPrintable(open_texts.join('|')));

        QString color_title;
        QStringList color_texts;
        when_shown([&](QWidget& dialog) {
            color_title = dialog.windowTitle();
            color_texts = button_texts(dialog);
        });
        ColorDialog color;
        QVERIFY(!dialogs.execute_color(color));
        QVERIFY2(color_title != QStringLiteral("Select Color"), qPrintable(color_title));
        QVERIFY2(color_texts.contains(QStringLiteral("Отмена")), qPrintable(color_texts.join('|')));
    }

    // The file list of the open dialog: sizes, kinds and dates as the Russian locale writes
    // them, every text of every column whole at the dialog's first width.
    void file_list_speaks_russian_in_whole_columns() {
        QTemporaryDir place;
        QVERIFY(QDir(place.path()).mkdir(QStringLiteral("Узоры, собранные за много лет")));
        // Sizes of each plural form of "байт", and of the larger units.
        const QList<std::pair<QString, int>> files = {
            {QStringLiteral("планерное ружьё Госпера.rle"), 78},
            {QStringLiteral("a.cls"), 1},
            {QStringLiteral("b.cls"), 3},
            {QStringLiteral("c.cls"), 12},
            {QStringLiteral("d.cls"), 3000},
        };
        for (const auto& [name, size] : files) {
            QFile file(place.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(size, 'o'));
        }
        QtDialogs dialogs(nullptr);
        QList<QStringList> rows;
        QStringList titles;
        QStringList cut;
        when_shown([&](QWidget& dialog) {
            auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(list != nullptr);
            QAbstractItemModel* model = list->model();
            QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(list->rootIndex()), 6, 5000);
            QTest::qWait(100);  // the sizes and dates arrive after the names
            QHeaderView* header = list->header();
            const QFontMetrics metrics = list->fontMetrics();
            for (int column = 0; column < 4; ++column) {
                const QString title = model->headerData(column, Qt::Horizontal).toString();
                titles << title;
                if (header->fontMetrics().horizontalAdvance(title) + 12 >
                    header->sectionSize(column))
                    cut << title;
            }
            for (int row = 0; row < 6; ++row) {
                QStringList texts;
                for (int column = 0; column < 4; ++column) {
                    const QModelIndex index = model->index(row, column, list->rootIndex());
                    texts << index.data().toString();
                    const QRect shown = list->visualRect(index);
                    // The text, a margin on each side and, in the name column, the icon.
                    const int icon = column == 0 ? list->iconSize().width() + 8 : 0;
                    if (metrics.horizontalAdvance(texts.back()) + icon + 6 > shown.width())
                        cut << texts.back();
                }
                rows << texts;
            }
        });
        FileDialog open{QStringLiteral("Все файлы (*)"), place.path(), QString()};
        QVERIFY(!dialogs.execute_open(open));
        QCOMPARE(rows.size(), 6);
        QMap<QString, QStringList> by_name;
        for (const QStringList& row : rows)
            by_name[row[0]] = row;
        QCOMPARE(by_name[QStringLiteral("Узоры, собранные за много лет")][2],
                 QStringLiteral("Папка"));
        QCOMPARE(by_name[QStringLiteral("планерное ружьё Госпера.rle")][1],
                 QStringLiteral("78 байт"));
        QCOMPARE(by_name[QStringLiteral("a.cls")][1], QStringLiteral("1 байт"));
        QCOMPARE(by_name[QStringLiteral("b.cls")][1], QStringLiteral("3 байта"));
        QCOMPARE(by_name[QStringLiteral("c.cls")][1], QStringLiteral("12 байт"));
        QCOMPARE(by_name[QStringLiteral("d.cls")][1], QStringLiteral("2,9 кБ"));
        // Day, month and year in figures, then the time: 17.12.2026 14:23.
        const QRegularExpression russian_date(
            QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
        for (const QStringList& row : rows)
            QVERIFY2(russian_date.match(row[3]).hasMatch(), qPrintable(row[3]));
        for (const QString& title : titles)
            QVERIFY2(title.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))),
                     qPrintable(titles.join('|')));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('|')));
    }

    // Every dialog has been shown and closed above; the configuration folders stay empty.
    void no_settings_file_is_written() {
        QtDialogs dialogs(nullptr);
        when_shown([](QWidget&) {});
        FileDialog save{QStringLiteral("Клетки (*.cls)"), home->path(), QString()};
        dialogs.execute_save(save);
        QCoreApplication::sendPostedEvents();
        QVERIFY2(files_under(home->path()).isEmpty(),
                 qPrintable(files_under(home->path()).join(' ')));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir folder;
    home = &folder;
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    int status = 0;
    {
        Application application(argc, argv);
        ApplicationTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    // The colour dialog writes its custom colours when the application ends.
    const QStringList left = files_under(folder.path());
    if (!left.isEmpty()) {
        qWarning("settings written at the end: %s", qPrintable(left.join(' ')));
        status = 1;
    }
    return status;
}

#include "application_test.moc"
