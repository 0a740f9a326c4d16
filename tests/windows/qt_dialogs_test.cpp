// SPDX-License-Identifier: GPL-3.0-or-later
// The real dialogs behind the seam: Qt's widget dialogs with the settings the program needs,
// answered by finding the modal dialog while it is open.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "windows/controls/dialogs.h"

namespace {

// Runs `answer` on the modal dialog of type Dialog once it is open. A dialog of another type
// that opens instead (a question, say) is rejected and reported through `unexpected`, and so is
// a dialog that refuses the answer and stays open.
template <typename Dialog>
void answer_when_open(const std::function<void(Dialog&)>& answer, QString& unexpected) {
    QTimer::singleShot(0, [answer, &unexpected] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            QTimer::singleShot(2000, dialog, [dialog, &unexpected] {
                unexpected = QStringLiteral("the dialog stayed open");
                while (auto* above = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    if (above == dialog)
                        break;
                    above->done(QDialog::Rejected);
                }
                dialog->reject();
            });
            answer(*dialog);
            return;
        }
        unexpected = modal ? modal->metaObject()->className() : QStringLiteral("nothing");
        if (auto* other = qobject_cast<QDialog*>(modal))
            other->reject();
    });
}

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    QtDialogs dialogs{nullptr};
    FileDialog state{QStringLiteral("Клетки (*.cls);;Все файлы (*)"), QString(), QString()};

private slots:
    void init() { state.initial_dir = folder.path(); }

    void open_accepts_typed_name_of_missing_file();
    void save_replaces_without_question_and_adds_no_suffix();
    void cancel_keeps_last_name();
    void both_file_dialogs_show_the_pattern_library();
    void typed_names_with_quotes_are_taken_exactly();
    void colour_dialog_preselects_and_keeps_colour_on_cancel();
    void message_box_shows_caption_text_icon_and_ok();
    void save_reports_the_filter_chosen();
};

void QtDialogsTest::open_accepts_typed_name_of_missing_file() {
    QString unexpected;
    QStringList filters;
    QString start_folder;
    QFileDialog::Options options;
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    answer_when_open<QFileDialog>(
        [&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            start_folder = dialog.directory().absolutePath();
            options = dialog.options();
            mode = dialog.fileMode();
            dialog.selectFile(QStringLiteral("missing"));
            static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, by its public base
        },
        unexpected);
    QVERIFY(dialogs.execute_open(state));
    QCOMPARE(unexpected, QString());
    QCOMPARE(filters, (QStringList{"Клетки (*.cls)", "Все файлы (*)"}));
    QCOMPARE(start_folder, QDir(folder.path()).absolutePath());
    QVERIFY(options.testFlag(QFileDialog::DontUseNativeDialog));
    QCOMPARE(mode, QFileDialog::AnyFile);
    QCOMPARE(state.file_name, folder.filePath("missing"));
}

void QtDialogsTest::save_replaces_without_question_and_adds_no_suffix() {
    const QString existing = folder.filePath("kept");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    state.file_name = existing;
    QString unexpected;
    QStringList preselected;
    answer_when_open<QFileDialog>(
        [&](QFileDialog& dialog) {
            preselected = dialog.selectedFiles();
            QTimer::singleShot(0, [&unexpected] {
                if (QApplication::activeModalWidget() != nullptr) {
                    unexpected = QApplication::activeModalWidget()->metaObject()->className();
                    if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                        question->accept();
                }
            });
            static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, by its public base
        },
        unexpected);
    QVERIFY(dialogs.execute_save(state));
    QCOMPARE(preselected, QStringList{existing});
    QCOMPARE(state.file_name, existing);
    QCoreApplication::processEvents();
    QCOMPARE(unexpected, QString());
}

void QtDialogsTest::cancel_keeps_last_name() {
    state.file_name = folder.filePath("last.cls");
    QString unexpected;
    answer_when_open<QFileDialog>(
        [](QFileDialog& dialog) {
            dialog.selectFile(QStringLiteral("other.cls"));
            dialog.reject();
        },
        unexpected);
    QVERIFY(!dialogs.execute_open(state));
    QCOMPARE(unexpected, QString());
    QCOMPARE(state.file_name, folder.filePath("last.cls"));
}

void QtDialogsTest::both_file_dialogs_show_the_pattern_library() {
    const QString library = pattern_library_folder();
    QVERIFY2(QDir(library).exists(QStringLiteral("glider.rle")),
             qPrintable(QStringLiteral("library folder '%1'").arg(library)));
    for (const bool open : {true, false}) {
        QString unexpected;
        QList<QUrl> sidebar;
        answer_when_open<QFileDialog>(
            [&](QFileDialog& dialog) {
                sidebar = dialog.sidebarUrls();
                dialog.reject();
            },
            unexpected);
        QVERIFY(!(open ? dialogs.execute_open(state) : dialogs.execute_save(state)));
        QCOMPARE(unexpected, QString());
        QVERIFY2(sidebar.contains(QUrl::fromLocalFile(library)), open ? "open" : "save");
    }
}

// Types `name` into the name box of the open or save dialog, as a user does, and presses Return.
QString type_into_file_dialog(QtDialogs& dialogs, FileDialog& state, bool save, const QString& name,
                              QString& unexpected) {
    answer_when_open<QFileDialog>(
        [&name](QFileDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit != nullptr);
            // The name box has the focus while a user types in it; without it the dialog would
            // replace the text by the file its list selects as the name is typed.
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            edit->setFocus();
            QVERIFY(edit->hasFocus());
            edit->clear();
            // One key event per character; QTest::keyClicks knows no key codes beyond ASCII.
            for (const QChar character : name) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                                QString(character));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                                  QString(character));
                QApplication::sendEvent(edit, &press);
                QApplication::sendEvent(edit, &release);
            }
            QCOMPARE(edit->text(), name);
            QTest::keyClick(edit, Qt::Key_Return);
        },
        unexpected);
    const bool accepted = save ? dialogs.execute_save(state) : dialogs.execute_open(state);
    return accepted ? state.file_name : QStringLiteral("<cancelled>");
}

void QtDialogsTest::typed_names_with_quotes_are_taken_exactly() {
    // Files and a folder named like the quoted parts, which Qt's own reading would pick.
    for (const char* decoy : {"best", "узор", "two"}) {
        QFile file(folder.filePath(QString::fromUtf8(decoy)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("part")));
    const QString sub = folder.filePath(QStringLiteral("part"));
    const struct {
        QString typed;
        QString chosen;
    } cases[] = {
        {QStringLiteral("my \"best\" glider.cls"),
         folder.filePath(QStringLiteral("my \"best\" glider.cls"))},
        {QStringLiteral("мой \"узор\" it's.cls"),
         folder.filePath(QStringLiteral("мой \"узор\" it's.cls"))},
        {QStringLiteral("\"one\" \"two\""), folder.filePath(QStringLiteral("\"one\" \"two\""))},
        {QStringLiteral("\"part\""), folder.filePath(QStringLiteral("\"part\""))},
        {sub + QStringLiteral("/a \"b\".cls"), sub + QStringLiteral("/a \"b\".cls")},
        {QStringLiteral("plain name.cls"), folder.filePath(QStringLiteral("plain name.cls"))},
    };
    for (const bool save : {false, true}) {
        for (const auto& [typed, chosen] : cases) {
            QString unexpected;
            state.file_name.clear();
            state.initial_dir = folder.path();
            const QString name = type_into_file_dialog(dialogs, state, save, typed, unexpected);
            const QByteArray label = ((save ? "save: " : "open: ") + typed).toUtf8();
            QVERIFY2(unexpected.isEmpty(), label + " / " + unexpected.toUtf8());
            QVERIFY2(name == chosen, label + " gave " + name.toUtf8());
        }
    }
}

void QtDialogsTest::colour_dialog_preselects_and_keeps_colour_on_cancel() {
    ColorDialog colour{0x804000u};
    QString unexpected;
    QColor preselected;
    answer_when_open<QColorDialog>(
        [&](QColorDialog& dialog) {
            preselected = dialog.currentColor();
            dialog.setCurrentColor(QColor(255, 0, 0));
            dialog.accept();
        },
        unexpected);
    QVERIFY(dialogs.execute_color(colour));
    QCOMPARE(preselected, QColor(0, 0x40, 0x80));
    QCOMPARE(colour.color, 0x0000FFu);
    answer_when_open<QColorDialog>(
        [](QColorDialog& dialog) {
            dialog.setCurrentColor(QColor(0, 255, 0));
            dialog.reject();
        },
        unexpected);
    QVERIFY(!dialogs.execute_color(colour));
    QCOMPARE(colour.color, 0x0000FFu);
    QCOMPARE(unexpected, QString());
}

void QtDialogsTest::message_box_shows_caption_text_icon_and_ok() {
    QString unexpected;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    answer_when_open<QMessageBox>(
        [&](QMessageBox& box) {
            caption = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = box.standardButtons();
            box.button(QMessageBox::Ok)->click();
        },
        unexpected);
    dialogs.show_message(
        {QStringLiteral("life"), QStringLiteral("File not found."), QMessageBox::Critical});
    QCOMPARE(unexpected, QString());
    QCOMPARE(caption, QStringLiteral("life"));
    QCOMPARE(text, QStringLiteral("File not found."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void QtDialogsTest::save_reports_the_filter_chosen() {
    for (const QString& filter : state.filter.split(QStringLiteral(";;"))) {
        QString unexpected;
        answer_when_open<QFileDialog>(
            [&](QFileDialog& dialog) {
                dialog.selectNameFilter(filter);
                dialog.selectFile(QStringLiteral("chosen"));
                static_cast<QDialog&>(dialog).accept();
            },
            unexpected);
        QVERIFY(dialogs.execute_save(state));
        QCOMPARE(unexpected, QString());
        QCOMPARE(state.chosen_filter, filter);
    }
}

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
