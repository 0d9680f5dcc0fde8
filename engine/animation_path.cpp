#include "animation_path.h"

#include <cmath>
#include <utility>

namespace {

void NormalizeEdges(double& low, double& high) {
    if (low == high) {
        low = -2.0;
        high = 2.0;
    }
    if (low > high)
        std::swap(low, high);
}

}  // namespace

AnimationPath MakeAnimationPath(const FractalParams& start, ComplexWindow end, int32_t duration,
                                int32_t framesPerSecond, bool reverse) {
    AnimationPath path;
    path.start = start;
    end.y2 = end.y1 + (end.x2 - end.x1) * (start.y2 - start.y1) / (start.x2 - start.x1);
    path.end = end;
    path.lastFrame = framesPerSecond * duration;
    path.reverse = reverse;
    path.rho = (end.x2 - end.x1) / (start.x2 - start.x1);
    return path;
}

FractalParams AnimationFrame(const AnimationPath& path, int32_t i) {
    const int32_t n = path.lastFrame;
    double u = 1.0;
    if (n > 0)
        u = path.reverse ? 1.0 - double(i) / double(n) : double(i) / double(n);
    // The real extent of frame i is that of the start times rho^u.
    const double rho = path.rho;
    const double t = rho == 1.0 ? 0.0 : (1.0 - std::pow(rho, u)) / (1.0 - rho);

    FractalParams frame = path.start;
    const ComplexWindow& e = path.end;
    frame.x1 = frame.x1 + t * (e.x1 - frame.x1);
    frame.y1 = frame.y1 + t * (e.y1 - frame.y1);
    frame.x2 = frame.x2 + t * (e.x2 - frame.x2);
    frame.y2 = frame.y2 + t * (e.y2 - frame.y2);
    NormalizeEdges(frame.x1, frame.x2);
    NormalizeEdges(frame.y1, frame.y2);
    return frame;
}
