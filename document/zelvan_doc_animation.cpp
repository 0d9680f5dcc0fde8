#include <QFile>

#include "animation_export.h"
#include "catalogue.h"
#include "command_event.h"
#include "document_host.h"
#include "resource_ids.h"
#include "update_hints.h"
#include "video_compressor.h"
#include "video_file_writer.h"
#include "zelvan_doc.h"

void CZelvanDoc::CreateAnimation(double x1, double y1, double x2, double y2) {
    RunAnimationExport({x1, y1, x2, y2}, std::nullopt);
}

void CZelvanDoc::CreateAnimation(const DeepView& end) {
    RunAnimationExport({}, end);
}

void CZelvanDoc::RunAnimationExport(ComplexWindow end, const std::optional<DeepView>& deepEnd) {
    if (m_bAnimating)
        return;
    m_bAnimating = true;
    if (StartAnimationExport(end, deepEnd))
        return;
    m_bAnimating = false;
    if (m_bCloseAfterAnimation)
        OnCloseDocument();
}

void CZelvanDoc::OnCloseDocument() {
    // While its questions are asked the export works on this document: closing cancels
    // it, and the document goes once they are answered. Once the frames are made, closing
    // gives the video up after the frame being computed.
    if (m_pExport) {
        m_pExport.reset();
        EndAnimationExport(ZoomVideoEnd::Cancelled);
    } else if (m_bAnimating) {
        m_bCloseAfterAnimation = true;
        return;
    }
    CDocument::OnCloseDocument();
}

ZoomVideo CZelvanDoc::AnimationZoom(ComplexWindow end, const std::optional<DeepView>& deepEnd,
                                    const AnimationSettings& settings) const {
    ZoomVideo zoom{FractalView(m_params), FractalView(m_params), settings.duration,
                   settings.framesPerSecond, settings.reverse};
    // Past the zoom limit at one end (the current view or the selection), the whole zoom is
    // worked out in full precision; between records it goes from corner to corner.
    if (m_deep || (deepEnd && settings.end != 0)) {
        DeepView start = CurrentAsDeep();
        if (settings.start == 0) {
            mpfr_set_zero(start.centreRe.get(), 1);
            mpfr_set_zero(start.centreIm.get(), 1);
            start.extent = FloatExp(4.0);
        }
        zoom.start = FractalView::AlwaysDeep(start, m_params);
        zoom.end = FractalView::AlwaysDeep(
            settings.end == 0 || !deepEnd ? CurrentAsDeep() : *deepEnd, m_params);
        return zoom;
    }
    FractalParams start = m_params;
    if (settings.start == 0) {
        start.x1 = start.y1 = -2.0;
        start.x2 = start.y2 = 2.0;
    }
    FractalParams last = m_params;
    if (settings.end != 0)
        last.x1 = end.x1, last.y1 = end.y1, last.x2 = end.x2, last.y2 = end.y2;
    zoom.start = FractalView(start);
    zoom.end = FractalView(last);
    return zoom;
}

bool CZelvanDoc::StartAnimationExport(ComplexWindow end, const std::optional<DeepView>& deepEnd) {
    const QString fileName = DocHost().AskFileName(FileQuestion::ExportVideo, QString());
    if (fileName.isEmpty() || m_bCloseAfterAnimation)
        return false;
    const std::optional<AnimationSettings> settings = DocHost().AskAnimationSettings();
    if (!settings || m_bCloseAfterAnimation)
        return false;
    const ZoomVideo zoom = AnimationZoom(end, deepEnd, *settings);
    if (const std::string problem = zoom.end.IsDeep() ? DeepViewProblem(zoom.end.Deep()) : "";
        !problem.empty()) {
        Report(Problem::Of(Problem::Kind::InvalidParams, QString::fromStdString(problem)));
        return false;
    }
    const ZoomPath path(zoom);
    std::shared_ptr<AnimationProgress> progress = DocHost().ShowAnimationProgress(path.LastFrame());
    if (!progress)
        return false;
    const std::optional<VideoCompressorSettings> compressor = progress->AskCompressor();
    if (!compressor || m_bCloseAfterAnimation)
        return false;
    // Every frame has the image size the export starts with.
    const int32_t width = m_params.width, height = m_params.height;
    // A compressor that cannot write frames of this size decodably is refused before any
    // frame, with the reason.
    if (const std::string problem = VideoSizeProblem(compressor->name, width, height);
        !problem.empty()) {
        Report(Problem::Of(Problem::Kind::Animation, QString::fromStdString(problem)));
        return false;
    }
    // The video appears only once it is complete: an export that fails or is cancelled
    // leaves no file behind, and an older file of that name as it was.
    auto writer = std::make_unique<VideoFileWriter>(QFile::encodeName(fileName).toStdString());
    if (!writer->Open(*compressor, width, height, settings->framesPerSecond, path.LastFrame() + 1)
             .ok()) {
        Report(Problem::Of(Problem::Kind::Animation, LoadString(IDS_ANIMATION_ERROR)));
        return false;
    }
    m_pAnimationProgress = std::move(progress);
    m_nAnimationLastFrame = path.LastFrame();
    // The frames are made off this thread; each finished one is posted here to be shown.
    m_pExport = std::make_unique<AnimationExport>(
        path, std::move(writer), [this] { PostCommand(this, ID_ANIMATION_PROGRESS); });
    return true;
}

void CZelvanDoc::OnAnimationProgress() {
    if (!m_pExport)
        return;
    if (std::optional<AnimationExport::Frame> frame = m_pExport->TakeFrame()) {
        // The views show the frame in place of the document's image until the export ends.
        m_pAnimationFrame = frame->image;
        UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Showing the frame may close the document, which ends the export.
        const std::shared_ptr<AnimationProgress> progress = m_pAnimationProgress;
        progress->ShowFrame(frame->index, m_nAnimationLastFrame);
        if (!m_pExport)
            return;
        m_pExport->Answer(progress->Cancelled());
    }
    if (m_pExport->Ended()) {
        FileResult failure;
        const ZoomVideoEnd result = m_pExport->Finish(failure);
        m_pExport.reset();
        EndAnimationExport(result);
    }
}

void CZelvanDoc::EndAnimationExport(ZoomVideoEnd result) {
    m_pAnimationProgress.reset();
    m_pAnimationFrame.reset();
    m_bAnimating = false;
    UpdateAllViews(nullptr, RDW_INVALIDATE);
    if (result == ZoomVideoEnd::Failed)
        Report(Problem::Of(Problem::Kind::Animation, LoadString(IDS_ANIMATION_ERROR)));
}
