#include <QDir>
#include <QFileInfo>

#include "bitmap_file.h"
#include "document_host.h"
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
    SelectKernel(loaded);
    if (const Problem problem = CommitRecord(loaded); !problem.ok()) {
        return FileResult::Failure(FileErrorKind::Invalid, problem.message.toStdString());
    }
    return {};
}

QString CZelvanDoc::AskSaveFileName(const QString& proposal) {
    return DocHost().AskFileName(FileQuestion::SaveDescription, proposal);
}

void CZelvanDoc::ReportFileError(const QString& message) {
    DocHost().Report(Problem::Of(Problem::Kind::File, message));
}

bool CZelvanDoc::ExportBitmap(const QString& path) {
    bool saved = false;
    WithWorkerPaused([&](const DibImage&) {
        m_bExporting = true;
        saved = DoSave(path, true);
        m_bExporting = false;
    });
    return saved;
}

void CZelvanDoc::OnFileExport() {
    QFileInfo title(GetTitle());
    QString name = title.suffix().isEmpty() ? GetTitle() + QStringLiteral(".bmp")
                                            : title.completeBaseName() + QStringLiteral(".bmp");
    if (!GetPathName().isEmpty())
        name = QFileInfo(GetPathName()).dir().filePath(name);
    const QString path = DocHost().AskFileName(FileQuestion::ExportBitmap, name);
    if (!path.isEmpty())
        ExportBitmap(path);
}
