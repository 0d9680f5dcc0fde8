/*
 * Runs MakeKeyframeVideo on a thread started by the constructor; the end and the failure are plain
 * members, so Finish joins the thread before it reads them.
 */
#include "keyframe_video_run.h"

#include <utility>

KeyframeVideoRun::KeyframeVideoRun(KeyframeVideo video) : m_video(std::move(video)) {
    m_thread = std::thread([this] {
        m_end = MakeKeyframeVideo(m_video, m_bCancel, m_steps, m_failure);
        m_bEnded.store(true);
    });
}

KeyframeVideoRun::~KeyframeVideoRun() {
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
}

KeyframeVideoEnd KeyframeVideoRun::Finish(FileResult& failure) {
    if (m_thread.joinable())
        m_thread.join();
    failure = m_failure;
    return m_end;
}
