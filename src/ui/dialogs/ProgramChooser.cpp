/*
 * Asks for an existing file in Qt's own file dialog and returns its path. A proxy model between
 * the file system and the view hides files that are not executable, and choosing the other name
 * filter switches it to show everything.
 */
#include "ui/dialogs/ProgramChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace ui {

namespace {

// Both patterns are "*", so only the label tells the two filters apart; the proxy does the actual
// narrowing.
const QString kPrograms = QStringLiteral("Programs (*)");
const QString kAllFiles = QStringLiteral("All files (*)");

// Folders and executable files only, until the user asks for every file.
class ExecutableFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void showAll(bool all) {
        if (all == all_) return;
        all_ = all;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // With a source other than QFileSystemModel there is no file information to ask for, so
        // its rows are let through.
        if (all_ || files == nullptr) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }

private:
    bool all_ = false;
};

}  // namespace

QString ChooseProgramFile(QWidget* parent, const QString& current) {
    QFileDialog dialog(parent);
    // The executable filter is a proxy model, which only Qt's own dialog takes.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Owned by the dialog, which deletes it on return.
    auto* filter = new ExecutableFilter(&dialog);
    dialog.setProxyModel(filter);
    dialog.setNameFilters({kPrograms, kAllFiles});
    QObject::connect(&dialog, &QFileDialog::filterSelected, filter,
                     [filter](const QString& name) { filter->showAll(name == kAllFiles); });
    if (!current.isEmpty()) {
        const QFileInfo info(current);
        // "/opt/game/run" opens in /opt/game with "run" selected; a relative path leaves the
        // directory alone and only its file name is used.
        if (info.isAbsolute()) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace ui
