#pragma once

#include <cstdint>

#include "deep_view.h"
#include "fractal_params.h"

inline constexpr int32_t kMinAnimationDuration = 0;  // seconds
inline constexpr int32_t kMaxAnimationDuration = 100;
inline constexpr int32_t kDefaultAnimationDuration = 5;
inline constexpr int32_t kMinFramesPerSecond = 1;
inline constexpr int32_t kMaxFramesPerSecond = 60;
inline constexpr int32_t kDefaultFramesPerSecond = 1;

// A rectangle of the complex plane: x1 left, y1 bottom, x2 right, y2 top.
struct ComplexWindow {
    double x1, y1, x2, y2;
    bool operator==(const ComplexWindow&) const = default;
};

// A zoom between two windows, frames 0 .. lastFrame. The window shrinks (or grows) by the
// same factor from one frame to the next, so the zoom looks steady however deep it goes.
struct AnimationPath {
    FractalParams start;  // the start window, and everything else every frame shares
    ComplexWindow end;    // the end window, in the start window's shape
    int32_t lastFrame = 0;
    bool reverse = false;  // frame 0 shows the end window, the last frame the start window
    double rho = 1.0;      // real extent of the end window over that of the start
};

// The zoom from start's window to end over duration seconds at framesPerSecond: frames
// 0 .. framesPerSecond x duration. The end window keeps its real extent and its lower
// edge, and its upper edge moves to give it the start window's shape. Neither window may be
// reversed (x1 > x2 or y1 > y2), which a document's never are: the ratio of the extents
// would be negative, and have no real powers.
AnimationPath MakeAnimationPath(const FractalParams& start, ComplexWindow end, int32_t duration,
                                int32_t framesPerSecond, bool reverse);

// The description of frame i (0 .. lastFrame): start's record with the frame's window,
// normalised as a document normalises a window it takes (equal edges become -2 .. 2,
// reversed edges are swapped). With one frame only, it shows the end window.
FractalParams AnimationFrame(const AnimationPath& path, int32_t i);

// A zoom between two views of which one at least lies past the zoom limit of doubles. Frame
// i is the view InterpolateViews makes at the frame's point of the way: the extent changes
// by the same factor from one frame to the next, and every frame is placed in full
// precision.
struct DeepAnimationPath {
    DeepView start;  // the start view, and everything else every frame shares
    DeepView end;    // the end view, in the start's image
    int32_t lastFrame = 0;
    bool reverse = false;  // frame 0 shows the end view, the last frame the start view
};

// The zoom from start to end over duration seconds at framesPerSecond. end takes the image
// of start, keeping its real extent and its lower edge: its upper edge moves with the
// image's shape, as a record's end window's does.
DeepAnimationPath MakeDeepAnimationPath(const DeepView& start, DeepView end, int32_t duration,
                                        int32_t framesPerSecond, bool reverse);
// The view of frame i (0 .. lastFrame). With one frame only, it shows the end view.
DeepView DeepAnimationFrame(const DeepAnimationPath& path, int32_t i);
