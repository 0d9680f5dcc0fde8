#include <QFileDialog>
#include <QFileInfo>

#include "bitmap_file.h"
#include "fra_file.h"
#include "kernels.h"
#include "zelvan_doc.h"

bool CZelvanDoc::OnOpenDocument(const QString& path) {
    OnNewDocument();
    return CDocument::OnOpenDocument(path);
}

FileResult CZelvanDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring() && m_bExporting) {
        return WriteBitmap(ar, m_image);
    }
    if (ar.IsStoring()) {
        FractalFileBytes bytes = EncodeFractalFile(m_params);
        return ar.Write(bytes.data(), bytes.size());
    }
    FractalFileBytes bytes{};
    const size_t read = ar.Read(bytes.data(), bytes.size());
    FractalParams loaded = m_params;
    FileResult result = DecodeFractalFile(bytes.data(), read, ar.path().toStdString(), loaded);
    if (!result.ok())
        return result;
    // Nothing that a file may hold unchecked reaches the renderer.
    if (std::string problem = ParamsProblem(loaded); !problem.empty()) {
        return FileResult::Failure(FileErrorKind::Invalid, problem);
    }
    m_params = loaded;
    SelectKernel(m_params);
    if (std::string problem = TryCommitParams(); !problem.empty()) {
        return FileResult::Failure(FileErrorKind::Invalid, problem);
    }
    return {};
}

void CZelvanDoc::OnFileExport() {
    QFileInfo title(GetTitle());
    QString name = title.suffix().isEmpty() ? GetTitle() + QStringLiteral(".bmp")
                                            : title.completeBaseName() + QStringLiteral(".bmp");
    if (!GetPathName().isEmpty())
        name = QFileInfo(GetPathName()).dir().filePath(name);
    QFileDialog dialog(nullptr, QStringLiteral("Exporter"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(
        {QStringLiteral("Image Bitmap (*.bmp)"), QStringLiteral("Tous les fichiers (*)")});
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    WithWorkerPaused([&] {
        m_bExporting = true;
        DoSave(path, true);
        m_bExporting = false;
    });
}
