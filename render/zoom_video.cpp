/*
 * Turns a pair of views into a path of frames, then renders and writes them one at a time. The
 * path is fixed at construction as either a record path or a deep one, and Frame computes any
 * frame from it on demand. The writing loop takes the frames in order and finishes the file only
 * after the last.
 */
#include "zoom_video.h"

#include "deep_rows.h"
#include "render_worker.h"

ZoomPath::ZoomPath(const ZoomVideo& video) : m_settings(video.start.Record()) {
    // One deep end is enough to take both ends as deep. Exactly one of m_deep and m_records is set
    // from here on, which Frame relies on.
    if (video.start.IsDeep() || video.end.IsDeep()) {
        m_deep = MakeDeepAnimationPath(video.start.AsDeep(), video.end.AsDeep(), video.duration,
                                       video.framesPerSecond, video.reverse);
        m_nLastFrame = m_deep->lastFrame;
        return;
    }
    const FractalParams& end = video.end.Record();
    // Only the corners of the end record are used; its other settings are ignored in favour of the
    // start's.
    m_records = MakeAnimationPath(m_settings, {end.x1, end.y1, end.x2, end.y2}, video.duration,
                                  video.framesPerSecond, video.reverse);
    m_nLastFrame = m_records->lastFrame;
}

FractalView ZoomPath::Frame(int32_t i) const {
    if (m_records)
        return FractalView(AnimationFrame(*m_records, i));
    return FractalView::OfDeep(DeepAnimationFrame(*m_deep, i), m_settings);
}

ZoomVideoEnd WriteZoomVideo(const ZoomPath& path, VideoFileWriter& writer,
                            const std::atomic<bool>& cancel, const ZoomFrameDone& frameDone,
                            FileResult& failure) {
    for (int32_t i = 0; i <= path.LastFrame(); ++i) {
        const FractalView frame = path.Frame(i);
        // A new image for each frame, because frameDone may keep the pointer; a reused one would
        // change under its holder.
        auto image = std::make_shared<DibImage>();
        if (!image->Create(frame.Width(), frame.Height())) {
            failure = FileResult::Failure(FileErrorKind::Invalid, OutOfMemoryText(frame.Record()));
            return ZoomVideoEnd::Failed;
        }
        if (!RenderImage(frame, *image)) {
            // Only a deep frame's reference orbit can outgrow memory.
            failure =
                FileResult::Failure(FileErrorKind::Invalid, ReferenceMemoryText(frame.Deep()));
            return ZoomVideoEnd::Failed;
        }
        if (frameDone)
            frameDone(i, image);
        // Looked at after frameDone, so a cancel set inside that call already keeps this frame
        // from being written.
        if (cancel.load())
            return ZoomVideoEnd::Cancelled;
        if (failure = writer.WriteFrame(*image); !failure.ok())
            return ZoomVideoEnd::Failed;
    }
    failure = writer.Finish();
    return failure.ok() ? ZoomVideoEnd::Written : ZoomVideoEnd::Failed;
}
