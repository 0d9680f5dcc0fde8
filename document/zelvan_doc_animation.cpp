#include <QFile>

#include "animation_export.h"
#include "catalogue.h"
#include "command_event.h"
#include "document_host.h"
#include "keyframe_video_run.h"
#include "resource_ids.h"
#include "update_hints.h"
#include "video_compressor.h"
#include "video_file_writer.h"
#include "zelvan_doc.h"

void CZelvanDoc::CreateAnimation(const FractalView& end) {
    if (m_bAnimating)
        return;
    m_bAnimating = true;
    if (StartAnimationExport(end))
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
    } else if (m_pKeyframeVideo) {
        m_pKeyframeVideo.reset();
        EndKeyframeVideo();
    } else if (m_bAnimating) {
        m_bCloseAfterAnimation = true;
        return;
    }
    CDocument::OnCloseDocument();
}

ZoomVideo CZelvanDoc::AnimationZoom(const FractalView& end,
                                    const AnimationSettings& settings) const {
    return {settings.start == 0 ? m_view.WithWholeWindow() : m_view,
            settings.end == 0 ? m_view : end, settings.duration, settings.framesPerSecond,
            settings.reverse};
}

bool CZelvanDoc::StartAnimationExport(const FractalView& end) {
    const QString fileName = DocHost().AskFileName(FileQuestion::ExportVideo, QString());
    if (fileName.isEmpty() || m_bCloseAfterAnimation)
        return false;
    const std::optional<AnimationSettings> settings = DocHost().AskAnimationSettings();
    if (!settings || m_bCloseAfterAnimation)
        return false;
    const ZoomVideo zoom = AnimationZoom(end, *settings);
    if (const std::string problem = zoom.end.Problem(); !problem.empty()) {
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
    const int32_t width = m_view.Width(), height = m_view.Height();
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
