#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "colouring_options.h"
#include "keyframe_sequence.h"
#include "poster_size.h"

// zelvan-render assemble's help.
extern const char* const kAssembleUsage;

// The most frames a video assembled from keyframes may have.
inline constexpr int32_t kMaxAssembledFrames = 10000000;

// What zelvan-render assemble's command line asks for; args[0] is "assemble".
struct AssembleOptions {
    std::string dir;
    std::string output;
    int32_t framesPerSecond = 0;
    std::optional<double> duration;   // seconds
    std::optional<double> zoomSpeed;  // the factor the width shrinks by each second, > 1
    PosterSize size;                  // 0 x 0: the keyframes'
    std::optional<FrameRange> frames;
    std::string codec;  // empty: the output's own default
    // Over the end view's colouring, for OpenEXR keyframes.
    ColouringOverrides colouring;
    bool help = false;
};

// Reads the command line into options; returns an error message (in French), or an empty
// text when args are usable.
std::string ParseAssembleOptions(const std::vector<std::string>& args, AssembleOptions& options);

// The frames of the whole video: duration x rate + 1 rounded, the duration given or the
// one the zoom speed takes across the keyframes' octaves; kMaxAssembledFrames + 1 for any
// more.
int32_t AssembledFrameCount(const AssembleOptions& options, int32_t keyframes);
