#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "catalogue.h"
#include "document_host.h"
#include "resource_ids.h"
#include "update_hints.h"
#include "video_compressor.h"
#include "video_file_writer.h"
#include "zelvan_doc.h"

void CZelvanDoc::CreateAnimation(double x1, double y1, double x2, double y2) {
    if (m_bAnimating)
        return;
    m_bAnimating = true;
    ExportAnimation({x1, y1, x2, y2});
    m_bAnimating = false;
    if (m_bCloseAfterAnimation)
        OnCloseDocument();
}

void CZelvanDoc::OnCloseDocument() {
    // The export works on this document until its end: closing cancels the export, and
    // the document goes once the export has let it go.
    if (m_bAnimating) {
        m_bCloseAfterAnimation = true;
        return;
    }
    CDocument::OnCloseDocument();
}

void CZelvanDoc::ExportAnimation(ComplexWindow end) {
    const QString fileName = DocHost().AskFileName(FileQuestion::ExportVideo, QString());
    if (fileName.isEmpty() || m_bCloseAfterAnimation)
        return;
    const std::optional<AnimationSettings> settings = DocHost().AskAnimationSettings();
    if (!settings || m_bCloseAfterAnimation)
        return;
    FractalParams start = m_params;
    if (settings->start == 0) {
        start.x1 = start.y1 = -2.0;
        start.x2 = start.y2 = 2.0;
    }
    if (settings->end == 0)
        end = {m_params.x1, m_params.y1, m_params.x2, m_params.y2};
    const AnimationPath path = MakeAnimationPath(start, end, settings->duration,
                                                 settings->framesPerSecond, settings->reverse);

    AnimationEnd result = AnimationEnd::Cancelled;
    if (std::unique_ptr<AnimationProgress> progress =
            DocHost().ShowAnimationProgress(path.lastFrame)) {
        result = WriteAnimation(path, *settings, fileName, *progress);
    }
    if (result == AnimationEnd::Failed)
        Report(Problem::Of(Problem::Kind::Animation, LoadString(IDS_ANIMATION_ERROR)));
}

CZelvanDoc::AnimationEnd CZelvanDoc::WriteAnimation(const AnimationPath& path,
                                                    const AnimationSettings& settings,
                                                    const QString& fileName,
                                                    AnimationProgress& progress) {
    const std::optional<VideoCompressorSettings> compressor = progress.AskCompressor();
    if (!compressor || m_bCloseAfterAnimation)
        return AnimationEnd::Cancelled;
    const FractalParams& start = path.start;
    // A compressor that cannot write frames of this size decodably is refused before any
    // frame, with the reason.
    if (const std::string problem = VideoSizeProblem(compressor->name, start.width, start.height);
        !problem.empty()) {
        Report(Problem::Of(Problem::Kind::Animation, QString::fromStdString(problem)));
        return AnimationEnd::Cancelled;
    }
    // The video appears only once it is complete: an export that fails or is cancelled
    // leaves no file behind, and an older file of that name as it was.
    VideoFileWriter writer(QFile::encodeName(fileName).toStdString());
    if (!writer
             .Open(*compressor, start.width, start.height, settings.framesPerSecond,
                   path.lastFrame + 1)
             .ok()) {
        return AnimationEnd::Failed;
    }
    // Every frame overwrites this entry: afterwards it holds the last frame computed, and
    // the entry before it the view the export started from.
    AddHistoryEntry(true);
    // The views keep what they show now until the first frame is finished.
    UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (int32_t i = 0; i <= path.lastFrame; ++i) {
        ComputeFrame(AnimationFrame(path, i));
        UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        progress.ShowFrame(i, path.lastFrame);
        QCoreApplication::processEvents();
        if (progress.Cancelled() || m_bCloseAfterAnimation)
            return AnimationEnd::Cancelled;
        if (!writer.WriteFrame(m_image).ok())
            return AnimationEnd::Failed;
    }
    return writer.Finish().ok() ? AnimationEnd::Written : AnimationEnd::Failed;
}

void CZelvanDoc::ComputeFrame(const FractalParams& frame) {
    // The frame's window at the image size of the start: the image is computed in place,
    // and the views see it only once it is finished.
    m_params = frame;
    m_worker.m_bQuiet.store(true);
    Recompute();
    // A quiet worker posts nothing before its end; the heartbeat wakes the loop to see it.
    QTimer heartbeat;
    heartbeat.start(1);
    while (IsComputing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_worker.Wait();
    m_worker.m_bQuiet.store(false);
}
