#pragma once

#include <cstdint>
#include <string>

#include "fractal_view.h"

// A zoom out from a view in keyframes. Keyframe 0 is the view, at the keyframes' size;
// keyframe k keeps its centre (every bit of a deep centre) and is 2^k times as wide, its
// height following the image's shape. Each keyframe is a function of the view, its number
// and the size alone, so that any machine computes any of them to the same file.

// More keyframes than a zoom from the narrowest deep view (1e-30000) out needs.
inline constexpr int32_t kMaxKeyframes = 110000;

enum class KeyframeFormat { kExr, kPng };

struct KeyframeSequence {
    FractalView end;  // keyframe 0's view at its own size
    int32_t width = 0;
    int32_t height = 0;
    int32_t count = 0;  // keyframes 0 .. count - 1
    KeyframeFormat format = KeyframeFormat::kExr;
};

// Keyframes or frames first .. last, both included.
struct FrameRange {
    int32_t first = 0;
    int32_t last = 0;
};

// Keyframe k of the sequence: deep where doubles cannot hold it, a record where they can
// (with the view's limit one of the qualities').
FractalView KeyframeView(const FractalView& end, int32_t width, int32_t height, int32_t k);

// The keyframes from end's view out to the first whose window holds the whole window
// -2 .. 2 x -2 .. 2, that one included; kMaxKeyframes at most.
int32_t KeyframesToWholeWindow(const FractalView& end, int32_t width, int32_t height);

// "keyframe-00000042.exr".
std::string KeyframeFileName(int32_t k, KeyframeFormat format);
