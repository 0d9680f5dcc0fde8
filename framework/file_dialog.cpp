#include "file_dialog.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

// Icons and type names from a file's name alone. Qt's own provider reads a file to find its
// type, and reading some files never ends (/proc/kmsg as root, a device behind a link): the
// dialog would hang for good on listing their folder.
class NameOnlyIconProvider : public QFileIconProvider {
  public:
    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir())
            return QFileIconProvider::icon(Folder);
        const QIcon themed = QIcon::fromTheme(MimeType(info).iconName());
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = MimeType(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

  private:
    QMimeType MimeType(const QFileInfo& info) const {
        return m_mimeTypes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }

    QMimeDatabase m_mimeTypes;
};

}  // namespace

QString AskFileName(QWidget* owner, FileDialogMode mode, const QStringList& filters,
                    const QString& suffix, const QString& proposal, const QString& caption) {
    NameOnlyIconProvider icons;
    QFileDialog dialog(owner, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Above the windows that stay on top, which would hide its list of files.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setIconProvider(&icons);
    if (mode == FileDialogMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    }
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffix);
    // A name typed without a suffix takes that of the filter chosen, "(*.png)" say; a
    // filter of every file leaves the one given.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )*]+)[ )]"));
        const QRegularExpressionMatch match = pattern.match(filter);
        dialog.setDefaultSuffix(match.hasMatch() ? match.captured(1) : suffix);
    });
    if (!proposal.isEmpty())
        dialog.selectFile(proposal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}
