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

void CZelvanDoc::CreateAnimation(const FractalView& end) {
    if (m_bAnimating)
        return;
    m_bAnimating = true;
    ExportAnimation(end);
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

void CZelvanDoc::ExportAnimation(const FractalView& end) {
    const QString fileName = DocHost().AskFileName(FileQuestion::ExportVideo, QString());
    if (fileName.isEmpty() || m_bCloseAfterAnimation)
        return;
    const std::optional<AnimationSettings> settings = DocHost().AskAnimationSettings();
    if (!settings || m_bCloseAfterAnimation)
        return;
    std::function<void(int32_t)> computeFrame;
    int32_t lastFrame = 0;
    // Past the zoom limit at one end (the current view or the selection), the whole zoom is
    // worked out in full precision; between records it goes from corner to corner.
    if (m_view.IsDeep() || (end.IsDeep() && settings->end != 0)) {
        DeepView start = m_view.AsDeep();
        if (settings->start == 0) {
            mpfr_set_zero(start.centreRe.get(), 1);
            mpfr_set_zero(start.centreIm.get(), 1);
            start.extent = FloatExp(4.0);
        }
        const DeepView endView = settings->end == 0 ? m_view.AsDeep() : end.AsDeep();
        if (const std::string problem = DeepViewProblem(endView); !problem.empty()) {
            Report(Problem::Of(Problem::Kind::InvalidParams, QString::fromStdString(problem)));
            return;
        }
        const DeepAnimationPath path = MakeDeepAnimationPath(
            start, endView, settings->duration, settings->framesPerSecond, settings->reverse);
        lastFrame = path.lastFrame;
        computeFrame = [this, path, settings = Params()](int32_t i) {
            ComputeFrame(FractalView::OfDeep(DeepAnimationFrame(path, i), settings));
        };
    } else {
        FractalParams start = Params();
        if (settings->start == 0) {
            start.x1 = start.y1 = -2.0;
            start.x2 = start.y2 = 2.0;
        }
        const FractalParams& last = settings->end == 0 ? Params() : end.Record();
        const ComplexWindow window{last.x1, last.y1, last.x2, last.y2};
        const AnimationPath path = MakeAnimationPath(start, window, settings->duration,
                                                     settings->framesPerSecond, settings->reverse);
        lastFrame = path.lastFrame;
        computeFrame = [this, path](int32_t i) {
            ComputeFrame(FractalView(AnimationFrame(path, i)));
        };
    }

    AnimationEnd result = AnimationEnd::Cancelled;
    if (std::unique_ptr<AnimationProgress> progress = DocHost().ShowAnimationProgress(lastFrame))
        result = WriteAnimation(lastFrame, computeFrame, *settings, fileName, *progress);
    if (result == AnimationEnd::Failed)
        Report(Problem::Of(Problem::Kind::Animation, LoadString(IDS_ANIMATION_ERROR)));
}

CZelvanDoc::AnimationEnd CZelvanDoc::WriteAnimation(
    int32_t lastFrame, const std::function<void(int32_t)>& computeFrame,
    const AnimationSettings& settings, const QString& fileName, AnimationProgress& progress) {
    const std::optional<VideoCompressorSettings> compressor = progress.AskCompressor();
    if (!compressor || m_bCloseAfterAnimation)
        return AnimationEnd::Cancelled;
    // Every frame has the image size the export starts with.
    const FractalParams start = Params();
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
             .Open(*compressor, start.width, start.height, settings.framesPerSecond, lastFrame + 1)
             .ok()) {
        return AnimationEnd::Failed;
    }
    // Every frame overwrites this entry: afterwards it holds the last frame computed, and
    // the entry before it the view the export started from.
    AddHistoryEntry(true);
    // The views keep what they show now until the first frame is finished.
    UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (int32_t i = 0; i <= lastFrame; ++i) {
        computeFrame(i);
        UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        progress.ShowFrame(i, lastFrame);
        QCoreApplication::processEvents();
        if (progress.Cancelled() || m_bCloseAfterAnimation)
            return AnimationEnd::Cancelled;
        if (!writer.WriteFrame(m_image).ok())
            return AnimationEnd::Failed;
    }
    return writer.Finish().ok() ? AnimationEnd::Written : AnimationEnd::Failed;
}

void CZelvanDoc::ComputeFrame(const FractalView& frame) {
    // The frame's window at the image size of the start: the image is computed in place,
    // and the views see it only once it is finished.
    m_view = frame;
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
