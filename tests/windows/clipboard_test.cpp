// SPDX-License-Identifier: GPL-3.0-or-later
// "Вставить" and the clipboard's owner: whether the item is available comes from the formats the
// owner offers, never from its text, and a paste that gets no text, or too much, says so in the
// clipboard's words and changes nothing.
#include <memory>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include "board/selection.h"
#include "patterns/pattern.h"
#include "support/forms_fixture.h"
#include "support/pointer.h"
#include "windows/controls/error_handler.h"

namespace {

// Clipboard contents that offer text and count how often the text itself is asked for. `text`
// stands for what the owner answers: an empty text is an owner that did not answer in time.
class CountingText : public QMimeData {
public:
    explicit CountingText(QString text) : text_(std::move(text)) {}
    mutable int fetches = 0;

    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (format.startsWith(QStringLiteral("text/plain")))
            ++fetches;
        return text_;
    }

private:
    QString text_;
};

}  // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;
    TForm1* form = nullptr;

    // Puts `contents` into the clipboard (which takes it) and returns it for counting.
    static CountingText* offer(const QString& text) {
        auto* contents = new CountingText(text);
        QGuiApplication::clipboard()->setMimeData(contents);
        return contents;
    }
    QStringList messages() const {
        QStringList texts;
        for (const Message& message : fixture->dialogs().messages)
            texts << message.text;
        return texts;
    }

private slots:
    void init() {
        fixture = std::make_unique<FormsFixture>(FormsFixture::Show::main_window);
        form = &fixture->form1();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        QGuiApplication::clipboard()->clear();
        fixture.reset();
    }

    // A change of the clipboard and the opening of "Правка" ask for its formats only.
    void availability_never_fetches_the_text() {
        QVERIFY(!form->edit().PasteItem->isEnabled());
        const CountingText* contents = offer(QStringLiteral("x = 1, y = 1\no!"));
        QVERIFY(form->edit().PasteItem->isEnabled());
        form->EditMenu->popup(QPoint(0, 0));
        QTRY_VERIFY(form->EditMenu->isVisible());
        form->EditMenu->close();
        QVERIFY(form->edit().PasteItem->isEnabled());
        QCOMPARE(contents->fetches, 0);
        form->edit().PasteItem->trigger();
        QCOMPARE(contents->fetches, 1);
        QVERIFY(messages().isEmpty());
    }

    // What a paste says when the owner gives no text, too much text, or text that is no pattern;
    // each time the board and the history stay as they were and no preview starts.
    void refusals_speak_of_the_clipboard() {
        const struct {
            const char* name;
            QString text;
            QString says;
        } cases[] = {
            {"no answer", QString(), QStringLiteral("Текст из буфера обмена не получен")},
            {"too large", QString(int(life::max_pattern_bytes) + 1, u'o'),
             QString::fromUtf8(life::clipboard_too_large())},
            {"no pattern", QStringLiteral("Привет"),
             QString::fromUtf8(life::clipboard_no_pattern())},
        };
        form->world.add_cell(3, 3, 0, 0);
        form->board.redraw_board();
        form->refresh_board();
        for (const auto& [name, text, says] : cases) {
            fixture->dialogs().messages.clear();
            offer(text);
            form->edit().PasteItem->trigger();
            QCOMPARE(messages().size(), 1);
            QVERIFY2(messages().first().startsWith(says), qPrintable(messages().first()));
            QVERIFY2(!messages().first().contains(QStringLiteral("Файл")), name);
            QVERIFY2(form->world.cells().size() == 1, name);
            QVERIFY2(!form->history.can_undo(), name);
            pointer::move(form->Image1, QPoint(50, 50));
            QVERIFY2(form->Image1->overlay().marks.isEmpty(), name);
        }
    }
};

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
