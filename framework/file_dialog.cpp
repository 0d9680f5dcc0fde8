#include "file_dialog.h"

#include <QFileDialog>

QString AskFileName(QWidget* owner, FileDialogMode mode, const QStringList& filters,
                    const QString& suffix, const QString& proposal, const QString& caption) {
    QFileDialog dialog(owner, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (mode == FileDialogMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    }
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffix);
    if (!proposal.isEmpty())
        dialog.selectFile(proposal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}
