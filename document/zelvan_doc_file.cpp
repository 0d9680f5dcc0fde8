#include <QDir>
#include <QFileInfo>

#include "bitmap_file.h"
#include "deep_fra_file.h"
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
    if (ar.IsStoring() && m_deep) {
        const std::string bytes = EncodeDeepFractalFile(m_params, *m_deep);
        return ar.Write(bytes.data(), bytes.size());
    }
    if (ar.IsStoring()) {
        FractalFileBytes bytes = EncodeFractalFile(m_params);
        return ar.Write(bytes.data(), bytes.size());
    }
    std::string bytes(DEEP_FRACTAL_FILE_MAX_SIZE, '\0');
    bytes.resize(ar.Read(bytes.data(), bytes.size()));
    FractalParams loaded = m_params;
    std::optional<DeepView> deep;
    FileResult result =
        DecodeAnyFractalFile(bytes.data(), bytes.size(), ar.path().toStdString(), loaded, deep);
    if (!result.ok())
        return result;
    if (deep)
        return OpenDeep(loaded, *deep);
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
