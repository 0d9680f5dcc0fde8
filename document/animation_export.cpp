/*
 * Hands frames one at a time from the writing thread to the owner through a single slot, m_frame.
 * FrameDone fills it and blocks; the owner empties it with TakeFrame, then Answer or Cancel wakes
 * the thread.
 */
#include "animation_export.h"

#include <utility>

AnimationExport::AnimationExport(const ZoomPath& path, std::unique_ptr<VideoFileWriter> writer,
                                 std::function<void()> notify)
    : m_writer(std::move(writer)), m_notify(std::move(notify)) {
    // path is captured by value, since the caller's object may be gone while the thread still
    // runs.
    m_thread = std::thread([this, path] {
        m_end = WriteZoomVideo(
            path, *m_writer, m_bCancel,
            [this](int32_t index, std::shared_ptr<const DibImage> image) {
                FrameDone(index, std::move(image));
            },
            m_failure);
        m_bEnded.store(true);
        m_notify();
    });
}

AnimationExport::~AnimationExport() {
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void AnimationExport::FrameDone(int32_t index, std::shared_ptr<const DibImage> image) {
    std::unique_lock lock(m_mutex);
    m_frame = Frame{index, std::move(image)};
    m_bAnswered = false;
    // The mutex is held during this call, so m_notify must only pass the notice on; calling
    // TakeFrame or Answer from it would deadlock.
    m_notify();
    m_answered.wait(lock, [this] { return m_bAnswered || m_bCancel.load(); });
    m_frame.reset();
}

std::optional<AnimationExport::Frame> AnimationExport::TakeFrame() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_frame, std::nullopt);
}

void AnimationExport::Answer(bool cancel) {
    {
        const std::lock_guard lock(m_mutex);
        if (cancel)
            m_bCancel.store(true);
        m_bAnswered = true;
    }
    m_answered.notify_all();
}

void AnimationExport::Cancel() {
    {
        // Changed under the mutex so that a waiter cannot miss the wake-up between its test and
        // its sleep.
        const std::lock_guard lock(m_mutex);
        m_bCancel.store(true);
    }
    m_answered.notify_all();
}

ZoomVideoEnd AnimationExport::Finish(FileResult& failure) {
    if (m_thread.joinable())
        m_thread.join();
    failure = m_failure;
    return m_end;
}
