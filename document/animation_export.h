#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "dib_image.h"
#include "file_result.h"
#include "video_file_writer.h"
#include "zoom_video.h"

// A zoom video written on a thread of its own, frame by frame as its window shows them:
// after each frame the thread tells its owner (notify, called on the thread) and waits
// until the owner has taken the frame and answered whether to go on, so that a frame
// cancelled is never written. The owner answers on its own thread; destroying the export
// cancels it after the frame being computed and waits for the thread.
class AnimationExport {
  public:
    // writer is open for path's frames.
    AnimationExport(const ZoomPath& path, std::unique_ptr<VideoFileWriter> writer,
                    std::function<void()> notify);
    ~AnimationExport();
    AnimationExport(const AnimationExport&) = delete;
    AnimationExport& operator=(const AnimationExport&) = delete;

    struct Frame {
        int32_t index = 0;
        std::shared_ptr<const DibImage> image;
    };
    // The frame finished and waiting for an answer, taken; nothing when none waits.
    std::optional<Frame> TakeFrame();
    // After a frame taken: writes it and goes on, or gives the video up.
    void Answer(bool cancel);
    // Gives the video up after the frame being computed.
    void Cancel();
    // Whether the thread has ended; Finish then returns at once.
    bool Ended() const { return m_bEnded.load(); }
    // Waits for the thread; on Failed, failure says why.
    ZoomVideoEnd Finish(FileResult& failure);

  private:
    void FrameDone(int32_t index, std::shared_ptr<const DibImage> image);

    std::unique_ptr<VideoFileWriter> m_writer;
    std::function<void()> m_notify;
    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bEnded{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::optional<Frame> m_frame;  // guarded by m_mutex
    bool m_bAnswered = false;      // guarded by m_mutex
    ZoomVideoEnd m_end = ZoomVideoEnd::Cancelled;
    FileResult m_failure;
    std::thread m_thread;
};
