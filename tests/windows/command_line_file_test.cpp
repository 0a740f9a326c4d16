// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern file named on the command line, opened through the main window: a file that cannot
// be opened is reported in the error box (where Open stays silent), and a name is used as the
// exact bytes given, UTF-8 or not.
#include <cstdio>
#include <memory>
#include <string>

#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include "support/forms_fixture.h"
#include "tests/support/cell_list.h"

namespace {

using life::testing::positions_of;
using Positions = std::vector<std::pair<int, int>>;

bool write_bytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

class CommandLineFileTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FormsFixture>(); }
    void cleanup() { fixture.reset(); }

    void unopenable_file_is_reported_where_open_is_silent();
    void name_that_is_not_utf8_opens_by_its_bytes();
};

void CommandLineFileTest::unopenable_file_is_reported_where_open_is_silent() {
    TForm1& form = fixture->form1();
    ScriptedDialogs& dialogs = fixture->dialogs();
    const std::string folder = fixture->folder().toStdString();
    QCOMPARE(::mkdir((folder + "/folder").c_str(), 0777), 0);
    QCOMPARE(::mkfifo((folder + "/fifo").c_str(), 0666), 0);  // no writer: a blocking open hangs
    form.editor.mouse_down(5 * 7 + 1, 5 * 7 + 1, life::LeftButton::held);
    form.refresh_board();
    const std::pair<std::string, QString> cases[] = {
        {folder + "/missing.cls", "File not found."},
        {folder + "/folder", "File access denied."},
        {folder + "/fifo", "File access denied."},
        {folder + "/" + std::string(300, 'n'), "Invalid filename."},
        {folder + "/no-such-folder/a.cls", "Invalid filename."},
    };
    for (const auto& [path, message] : cases) {
        dialogs.messages.clear();
        form.open_argument(path);
        QVERIFY2(dialogs.messages.size() == 1, path.c_str());
        QCOMPARE(dialogs.messages[0].text, message);
        QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Жизнь"));
        QVERIFY2(positions_of(form.world) == (Positions{{5, 5}}), path.c_str());
        dialogs.open_answers = {QString::fromStdString(path)};
        form.N2->trigger();
        QVERIFY2(dialogs.messages.size() == 1, path.c_str());
        QVERIFY2(positions_of(form.world) == (Positions{{5, 5}}), path.c_str());
    }
}

void CommandLineFileTest::name_that_is_not_utf8_opens_by_its_bytes() {
    TForm1& form = fixture->form1();
    const std::string folder = fixture->folder().toStdString();
    const std::string name = folder + "/\xff\xfe pattern";
    const std::string lossy = QFile::encodeName(QFile::decodeName(name.c_str())).toStdString();
    QVERIFY(lossy != name);  // a name taken through a QString would miss the file
    QVERIFY(write_bytes(name, "7\r\n3 4\r\n10 2"));
    form.open_argument(name);
    QVERIFY(fixture->dialogs().messages.empty());
    QCOMPARE(positions_of(form.world), (Positions{{3, 4}, {10, 2}}));
    QCOMPARE(form.Edit1->text(), QStringLiteral("2"));
}

QTEST_MAIN(CommandLineFileTest)
#include "command_line_file_test.moc"
