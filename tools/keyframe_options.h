#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keyframe_sequence.h"
#include "poster_size.h"
#include "render_worker.h"

// zelvan-render keyframes' help.
extern const char* const kKeyframesUsage;

// What zelvan-render keyframes' command line asks for; args[0] is "keyframes".
struct KeyframeOptions {
    std::string input;
    std::string dir;
    std::optional<int32_t> count;      // --count, else down to the whole window
    std::optional<FrameRange> frames;  // --frames, else all
    PosterSize size;                   // 0 x 0: the end view's
    KeyframeFormat format = KeyframeFormat::kExr;
    bool force = false;
    int threads = kAllThreads;
    bool progressJson = false;
    bool memory = false;
    bool list = false;
    bool help = false;
};

// Reads the command line into options; returns an error message (in French), or an empty
// text when args are usable.
std::string ParseKeyframeOptions(const std::vector<std::string>& args, KeyframeOptions& options);
