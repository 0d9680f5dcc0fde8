/*
 * Moves views between the document and files: descriptions, images and OpenEXR data. Loading
 * decodes into local variables, then settles and checks the view before committing it, so a file
 * that fails to decode commits nothing. Exporting runs from the file question through ExportImage,
 * which pauses the worker while the image is written, to WriteImage, which picks the encoder from
 * the file's name. Apart from bitmaps, images are encoded whole in memory and reach the archive in
 * one write, after the encoder has succeeded.
 */
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "bitmap_file.h"
#include "coloured_render.h"
#include "deep_fra_file.h"
#include "document_host.h"
#include "exr_file.h"
#include "image_description.h"
#include "image_encoder.h"
#include "poster.h"
#include "zelvan_doc.h"

namespace {

// The view a PNG carries: the bytes already read from the archive come first.
FileResult ReadPngView(CArchive& ar, const uint8_t* head, size_t headSize, FractalParams& params,
                       std::optional<DeepView>& deep, Colouring& colouring) {
    // Counts the head bytes already handed out. With a head of 100 bytes, two requests for 60 get
    // 60 and then 40, and the third goes to the archive. The lambda holds this by reference, so it
    // must not outlive the call.
    size_t served = 0;
    const ByteSource source = [&](void* data, size_t size) -> size_t {
        if (served < headSize) {
            const size_t n = std::min(size, headSize - served);
            std::memcpy(data, head + served, n);
            served += n;
            return n;
        }
        return ar.Read(data, size);
    };
    return ReadPngDescription(source, ar.path().toStdString(), params, deep, colouring);
}

}  // namespace

bool CZelvanDoc::OnOpenDocument(const QString& path) {
    // Runs before the base class opens the path, since Load starts its record from whatever
    // Params() then holds.
    OnNewDocument();
    return CDocument::OnOpenDocument(path);
}

FileResult CZelvanDoc::Load(CArchive& ar) {
    std::string bytes(DEEP_FRACTAL_FILE_MAX_SIZE, '\0');
    // The buffer is cut to the bytes really read. A PNG may be longer than the buffer; ReadPngView
    // then goes on from the archive where this read stopped.
    bytes.resize(ar.Read(bytes.data(), bytes.size()));
    FractalParams loaded = Params();
    std::optional<DeepView> deep;
    Colouring colouring;
    // The content's signature decides between PNG and description, not the file's extension.
    FileResult result =
        HasPngSignature(bytes.data(), bytes.size())
            ? ReadPngView(ar, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), loaded,
                          deep, colouring)
            : DecodeAnyFractalFile(bytes.data(), bytes.size(), ar.path().toStdString(), loaded,
                                   deep, colouring);
    if (!result.ok())
        return result;
    const FractalView view = ViewOfFile(loaded, deep, colouring).Settled();
    // Nothing that a file may hold unchecked reaches the renderer.
    if (std::string problem = view.Problem(); !problem.empty())
        return FileResult::Failure(FileErrorKind::Invalid, problem);
    if (const Problem problem = CommitView(view); !problem.ok())
        return FileResult::Failure(FileErrorKind::Invalid, problem.message.toStdString());
    return {};
}

FileResult CZelvanDoc::Save(CArchive& ar) {
    const std::string bytes = EncodeViewFile(m_view);
    return ar.Write(bytes.data(), bytes.size());
}

FileResult CZelvanDoc::WriteExr(CArchive& ar) {
    // The data kept beside the image when it covers the whole image; otherwise the view
    // computed anew with it.
    PixelData computed;
    DibImage image;
    // The kept data serves only once every row is done; during a rendering in progress the view is
    // computed again into local buffers, leaving the document's own untouched.
    const bool kept = DataCoversImage() && RowsDone() >= m_image.Height();
    if (!kept) {
        bool rendered = image.Create(m_view.Width(), m_view.Height());
        DocHost().BeginWaitCursor();
        // Rendering is skipped if the image could not be created, and either failure is reported
        // as a lack of memory.
        rendered = rendered && RenderColoured(m_view, image, kAllThreads, nullptr, &computed);
        DocHost().EndWaitCursor();
        if (!rendered)
            return FileResult::Failure(FileErrorKind::Invalid, OutOfMemoryText(m_view.Record()));
    }
    MemorySink encoded;
    ExrEncoder encoder(encoded);
    // Data and image must come from the same rendering, so the choice made here is repeated for
    // the image passed to WriteBand.
    const PixelData& data = kept ? m_data : computed;
    FileResult result = encoder.Start(data.width, data.height);
    if (result.ok())
        result = encoder.WriteBand(data, kept ? m_image : image);
    if (result.ok())
        result = encoder.Finish();
    if (!result.ok())
        return result;
    return ar.Write(encoded.bytes().data(), encoded.bytes().size());
}

FileResult CZelvanDoc::WriteImage(CArchive& ar, int32_t samples) {
    // OpenEXR and bitmap files leave here before samples is looked at; it matters only to the
    // formats below.
    if (IsExrName(ar.path().toStdString()))
        return WriteExr(ar);
    const ImageFormat format = ImageFormatOfName(ar.path().toStdString());
    if (format == ImageFormat::kBitmap)
        return WriteBitmap(ar, m_image);
    // Encoded in memory first: a TIFF is completed at its start, which an archive that only
    // appends cannot do.
    MemorySink encoded;
    FileResult result;
    const std::string description = EncodeViewFile(m_view);
    // One sample reuses the pixels of m_image. More samples need the view rendered again through
    // the poster path, at the view's own size.
    if (samples == 1) {
        result = EncodeImage(format, encoded, m_image, description);
    } else {
        // The factory also receives result, so when no encoder comes back, the check after the
        // rendering sees what was stored there.
        auto encoder =
            MakeImageEncoder(format, encoded, m_view.Width(), m_view.Height(), description, result);
        uint64_t iterations = 0;
        DocHost().BeginWaitCursor();
        if (encoder) {
            const PosterJob job{m_view, m_view.Width(), m_view.Height(), samples};
            result = RenderPoster(job, *encoder, {}, &iterations);
        }
        DocHost().EndWaitCursor();
    }
    if (!result.ok())
        return result;
    return ar.Write(encoded.bytes().data(), encoded.bytes().size());
}

QString CZelvanDoc::AskSaveFileName(const QString& proposal) {
    return DocHost().AskFileName(FileQuestion::SaveDescription, proposal);
}

void CZelvanDoc::ReportFileError(const QString& message) {
    DocHost().Report(Problem::Of(Problem::Kind::File, message));
}

bool CZelvanDoc::ExportImage(const QString& path, int32_t samples) {
    bool written = false;
    // The worker is paused for the whole write so that the image does not change while it is being
    // encoded.
    WithWorkerPaused([&](const DibImage&) {
        written = WriteFile(path, [&](CArchive& ar) { return WriteImage(ar, samples); });
        // The image becomes the document's file, as a description saved would; the raw data
        // of an OpenEXR file carries no view to open again.
        if (written && !IsExrName(path.toStdString()))
            SetPathName(path);
    });
    return written;
}

void CZelvanDoc::OnFileExport() {
    QFileInfo title(GetTitle());
    // Only the last suffix is replaced: "a.b.fra" proposes "a.b.bmp", while a title without a
    // suffix just gains ".bmp".
    QString name = title.suffix().isEmpty() ? GetTitle() + QStringLiteral(".bmp")
                                            : title.completeBaseName() + QStringLiteral(".bmp");
    // A document that has a file proposes the export in that file's folder.
    if (!GetPathName().isEmpty())
        name = QFileInfo(GetPathName()).dir().filePath(name);
    const QString path = DocHost().AskFileName(FileQuestion::ExportBitmap, name);
    if (path.isEmpty())
        return;
    int32_t samples = 1;
    // Bitmap and OpenEXR exports ignore the sample count, so the question is asked only for the
    // other formats. Dismissing it abandons the export, and an answer is held between 1 and
    // kMaxSupersample.
    if (ImageFormatOfName(path.toStdString()) != ImageFormat::kBitmap &&
        !IsExrName(path.toStdString())) {
        const std::optional<int32_t> asked = DocHost().AskExportSamples();
        if (!asked)
            return;
        samples = std::clamp(*asked, 1, kMaxSupersample);
    }
    ExportImage(path, samples);
}
