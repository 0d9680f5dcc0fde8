#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "file_result.h"
#include "keyframe_video.h"

// A keyframe video made on a thread of its own (MakeKeyframeVideo), its steps read by its
// owner whenever it likes. Destroying the run cancels it after the keyframe or the frame
// being made, and waits for the thread.
class KeyframeVideoRun {
  public:
    explicit KeyframeVideoRun(KeyframeVideo video);
    ~KeyframeVideoRun();
    KeyframeVideoRun(const KeyframeVideoRun&) = delete;
    KeyframeVideoRun& operator=(const KeyframeVideoRun&) = delete;

    const KeyframeVideo& Video() const { return m_video; }
    int32_t KeyframesDone() const { return m_steps.keyframes.load(); }
    int32_t FramesDone() const { return m_steps.frames.load(); }
    void Cancel() { m_bCancel.store(true); }
    // Whether the thread has ended; Finish then returns at once.
    bool Ended() const { return m_bEnded.load(); }
    // Waits for the thread; on Failed, failure says why.
    KeyframeVideoEnd Finish(FileResult& failure);

  private:
    const KeyframeVideo m_video;
    KeyframeVideoSteps m_steps;
    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bEnded{false};
    KeyframeVideoEnd m_end = KeyframeVideoEnd::Cancelled;
    FileResult m_failure;
    std::thread m_thread;
};
