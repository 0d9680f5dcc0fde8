#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "colouring.h"
#include "file_result.h"
#include "keyframe_sequence.h"

// A zoom video made of keyframes in one process: the keyframes of a sequence computed into
// their folder (those already complete kept), then assembled into a video, as
// "zelvan-render keyframes" and "zelvan-render assemble" make them.
struct KeyframeVideo {
    KeyframeSequence sequence;
    std::string dir;     // of the keyframes
    std::string output;  // a video or a folder of frames (assembled_video.h)
    int32_t frames = 1;  // of the frames' size, the keyframes'
    int32_t framesPerSecond = 1;
    std::optional<Colouring> colouring;  // of the frames, in place of the end view's
};

// The steps done so far, for a progress shown from another thread.
struct KeyframeVideoSteps {
    std::atomic<int32_t> keyframes{0};  // computed or found complete
    std::atomic<int32_t> frames{0};     // written
};

enum class KeyframeVideoEnd { Written, Cancelled, Failed };

// Makes the video on every hardware thread. cancel is looked at before each keyframe and
// each frame: once set, the keyframes complete stay for a later run and the video is given
// up. On Failed, failure says why.
KeyframeVideoEnd MakeKeyframeVideo(const KeyframeVideo& video, const std::atomic<bool>& cancel,
                                   KeyframeVideoSteps& steps, FileResult& failure);
