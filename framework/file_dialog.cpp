#include "file_dialog.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

#include "framework_ids.h"
#include "string_table.h"

namespace {

// The columns of Qt's file model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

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
        if (info.isFile()) {
            const QMimeType mime = MimeType(info);
            return mime.comment().isEmpty() ? mime.name() : mime.comment();
        }
        // Qt asks its translations for these words in a context that its French one lacks,
        // so "Folder" would stay English; these are the words that French gives the dialog.
        if (info.isRoot())
            return LoadString(AFX_IDS_FILE_DRIVE);
        if (info.isDir())
            return LoadString(AFX_IDS_FILE_FOLDER);
        if (info.isSymLink())
            return LoadString(AFX_IDS_FILE_LINK);
        return LoadString(AFX_IDS_FILE_UNKNOWN);
    }

  private:
    QMimeType MimeType(const QFileInfo& info) const {
        return m_mimeTypes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }

    QMimeDatabase m_mimeTypes;
};

// Qt's file model writes sizes and dates in the locale of the process (English under C),
// whereas the program speaks its own (French) whatever the process's: the list shows them
// in the program's locale.
class ProgramLocaleColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == kSizeColumn && !files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
            if (index.column() == kDateColumn)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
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
    dialog.setProxyModel(new ProgramLocaleColumns(&dialog));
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
