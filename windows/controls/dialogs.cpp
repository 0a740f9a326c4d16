// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controls/dialogs.h"

#include <algorithm>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>

#include "model/plural.h"

namespace {

// Qt's file dialog reads double quotes in its name box as a list of names ("a" "b") and hands
// back the first; a name with a double quote in it is taken here whole, exactly as typed, relative
// to the dialog's folder. A typed folder is entered, as Qt does for a name without quotes.
class ExactNameDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The name accepted in place of Qt's reading of it; empty when Qt's reading was used.
    QString exact_name;

    void accept() override {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit != nullptr ? edit->text() : QString();
        if (!typed.contains(u'"')) {
            QFileDialog::accept();
            return;
        }
        const QString path = directory().absoluteFilePath(typed);
        if (QFileInfo(path).isDir()) {
            setDirectory(path);
            edit->clear();
            return;
        }
        exact_name = path;
        QDialog::accept();
    }
};

// A file size in the program's language: whole bytes with the noun's plural ("1 байт",
// "3 байта", "78 байт"; "1 byte", "78 bytes"), from a kibibyte on one decimal and the locale's
// units ("2,0 кБ", "2,9 МБ"; "2.0 KB").
QString russian_size(qint64 bytes) {
    if (bytes >= 1024)
        return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    constexpr life::NounForms bytes_forms{"байт", "байта", "байт", "byte", "bytes"};
    return QLocale().toString(bytes) + u' ' + QString::fromUtf8(life::plural(bytes, bytes_forms));
}

// Qt's file list writes sizes and dates in the system's locale (English where the environment
// names none) and calls a folder "Folder" under a translation context its Russian catalogue
// lacks; this model between the list and its view writes them as the program's Russian locale
// does.
class RussianFileTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
            case 1:
                if (!files->isDir(source))
                    return russian_size(files->size(source));
                break;
            case 2:
                if (files->isDir(source))
                    return QCoreApplication::translate("QtDialogs", "Папка");
                break;
            case 3: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            default: break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The file list shows every column whole: the name column takes what the others leave.
void show_columns_whole(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr)
        return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// Wide enough for a long name beside the size, kind and date columns at the usual font size.
constexpr int file_dialog_width = 900;

// One file dialog of the given mode. No default suffix and no overwrite question; AnyFile mode
// lets the open dialog accept the name of a file that does not exist.
bool execute_file_dialog(QWidget* parent, FileDialog& state, QFileDialog::AcceptMode mode) {
    ExactNameDialog dialog(parent);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setProxyModel(new RussianFileTexts(&dialog));
    show_columns_whole(dialog);
    dialog.resize(std::max(file_dialog_width, dialog.sizeHint().width()),
                  dialog.sizeHint().height());
    dialog.setNameFilters(state.filter.split(QStringLiteral(";;")));
    dialog.setDirectory(state.initial_dir);
    const QString library = pattern_library_folder();
    if (!library.isEmpty())
        dialog.setSidebarUrls(dialog.sidebarUrls() << QUrl::fromLocalFile(library));
    if (!state.file_name.isEmpty())
        dialog.selectFile(state.file_name);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    state.chosen_filter = dialog.selectedNameFilter();
    if (!dialog.exact_name.isEmpty()) {
        state.file_name = dialog.exact_name;
        return true;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    state.file_name = chosen.first();
    return true;
}

}  // namespace

QString pattern_library_folder() {
    const QString installed =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("zhizn/patterns"), QStandardPaths::LocateDirectory);
    if (!installed.isEmpty())
        return installed;
#ifdef LIFE_SOURCE_PATTERNS
    if (QDir(QStringLiteral(LIFE_SOURCE_PATTERNS)).exists())
        return QStringLiteral(LIFE_SOURCE_PATTERNS);
#endif
    return QString();
}

bool QtDialogs::execute_open(FileDialog& dialog) {
    return execute_file_dialog(parent_, dialog, QFileDialog::AcceptOpen);
}

bool QtDialogs::execute_save(FileDialog& dialog) {
    return execute_file_dialog(parent_, dialog, QFileDialog::AcceptSave);
}

bool QtDialogs::execute_color(ColorDialog& dialog) {
    QColorDialog box(to_qcolor(dialog.color), parent_);
    box.setOption(QColorDialog::DontUseNativeDialog);
    if (box.exec() != QDialog::Accepted)
        return false;
    dialog.color = from_qcolor(box.selectedColor());
    return true;
}

void QtDialogs::show_message(const Message& message) { make_message_box(message, parent_)->exec(); }

QString breakable(const QString& text) {
    constexpr int longest_unbroken = 16;
    QString result;
    int run = 0;
    for (const QChar character : text) {
        run = character.isSpace() ? 0 : run + 1;
        if (run > longest_unbroken) {
            result += QChar(0x200B);  // zero width space: a place to break, invisible
            run = 1;
        }
        result += character;
    }
    return result;
}

std::unique_ptr<QMessageBox> make_message_box(const Message& message, QWidget* parent) {
    return std::make_unique<QMessageBox>(message.icon, message.caption, breakable(message.text),
                                         QMessageBox::Ok, parent);
}

QColor to_qcolor(life::Color color) {
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

life::Color from_qcolor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return life::Color(rgb.red()) | life::Color(rgb.green()) << 8 | life::Color(rgb.blue()) << 16;
}

QString with_extension(const QString& typed, const QString& extension) {
    return QFileInfo(typed).suffix().isEmpty() ? typed + u'.' + extension : typed;
}
