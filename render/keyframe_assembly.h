#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "dib_image.h"
#include "file_result.h"
#include "keyframe_sequence.h"

// A video's frames made of the keyframes in a folder (keyframe_zoom.h).
struct KeyframeAssembly {
    std::string dir;
    KeyframeSequence sequence;  // from the folder's manifest
    int32_t width = 0;          // of the frames
    int32_t height = 0;
    int32_t frames = 1;  // in the whole video
    FrameRange range;    // the frames made, within 0 .. frames - 1
    // The colouring of OpenEXR keyframes' data in place of their view's; PNG keyframes have
    // their colours only.
    std::optional<Colouring> colouring;
};

// Takes each frame as it is made, with its number in the whole video: one call at a time, in
// order, on a thread of its own (another for each frame).
using AssembledFrameSink = std::function<FileResult(int32_t n, const DibImage& frame)>;

// Makes the frames of the range in order and hands each to sink, making the next one
// meanwhile, holding two keyframes and two frames at a time whatever the length. The first
// failure ends it: a keyframe that cannot be read (its message), memory, or the sink's.
FileResult AssembleKeyframes(const KeyframeAssembly& assembly, const AssembledFrameSink& sink);
