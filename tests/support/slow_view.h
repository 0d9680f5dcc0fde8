#pragma once

#include "fractal_params.h"

// A square window near the boundary where every point takes hundreds or thousands of steps
// and none cycles, so that a computation lasts long enough to be watched however fast the
// kernels: some 0.1 s optimised, far longer in a debug build under the sanitizers.
inline void DeepZoom(FractalParams& p) {
    const double cx = -0.743643887037151, cy = 0.131825904205330, half = 2e-6;
    p.x1 = cx - half, p.x2 = cx + half, p.y1 = cy - half, p.y2 = cy + half;
}
// How long a wait for the end of such a computation may take, in ms.
inline constexpr int kDeepZoomWait = 120000;
