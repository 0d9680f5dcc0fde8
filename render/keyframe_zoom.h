#pragma once

#include <cstdint>

#include "dib_image.h"

// The frames of a zoom in made of keyframes (keyframe_sequence.h): frame 0 shows the
// outermost keyframe's window, the last frame keyframe 0's, and the width shrinks by the
// same factor from each frame to the next.
//
// A frame 2^(k + f) times as wide as keyframe 0 (0 <= f < 1) is made of keyframe k, which
// shows its middle 2^-f of it, and of keyframe k + 1, which shows all of it: keyframe k
// where it reaches, fading into keyframe k + 1 over the outer kFadeShare x f of its half
// extent, so that the seam moves with the zoom and is gone at f = 0, where the frame is
// keyframe k alone.
//
// Sampling. As an image's, pixel (i, r) of a frame of width x height has its point at
// i / width of the window from its left edge and (r + 1) / height from its top; it averages
// n x n points spread over the pixel the way a poster spreads its samples (poster.h), n the
// keyframe pixels across one frame pixel, rounded up (1 when a frame of the keyframes' size
// shows keyframe k exactly), each point the bilinear mean of the four keyframe pixels
// around it. Each 8-bit channel of the mean is rounded to the nearest.

inline constexpr double kFadeShare = 0.125;

// Where frame n of frames (at least 1) stands in a zoom across keyframes 0 .. count - 1.
struct ZoomPosition {
    int32_t keyframe = 0;  // k; k + 1 is the outer one while outer is true
    double fraction = 0;   // f
    bool outer = false;    // false for a zoom of one keyframe
};
ZoomPosition ZoomPositionOf(int32_t n, int32_t frames, int32_t count);

// Composes frame (made at its size beforehand) from keyframe k's colours and, when the
// position has one, keyframe k + 1's; both of the keyframes' size. threads 0 is one per
// hardware thread.
void ComposeFrame(const ZoomPosition& position, const DibImage& inner, const DibImage* outer,
                  DibImage& frame, int threads = 0);
