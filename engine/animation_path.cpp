#include "animation_path.h"

#include <cmath>

namespace {

// How far frame i is along a path of frames 0 .. lastFrame: 0 at the start window, 1 at the
// end window.
double FrameFraction(int32_t lastFrame, bool reverse, int32_t i) {
    // A single frame would divide 0 by 0 below.
    if (lastFrame <= 0)
        return 1.0;
    return reverse ? 1.0 - double(i) / double(lastFrame) : double(i) / double(lastFrame);
}

}  // namespace

AnimationPath MakeAnimationPath(const FractalParams& start, ComplexWindow end, int32_t duration,
                                int32_t framesPerSecond, bool reverse) {
    AnimationPath path;
    path.start = start;
    // A start window 4 by 3 and an end 2 wide give an end height of 2 x 3 / 4 = 1.5.
    end.y2 = end.y1 + (end.x2 - end.x1) * (start.y2 - start.y1) / (start.x2 - start.x1);
    path.end = end;
    path.lastFrame = framesPerSecond * duration;
    path.reverse = reverse;
    path.rho = (end.x2 - end.x1) / (start.x2 - start.x1);
    return path;
}

FractalParams AnimationFrame(const AnimationPath& path, int32_t i) {
    const double u = FrameFraction(path.lastFrame, path.reverse, i);
    // The real extent of frame i is that of the start times rho^u.
    const double rho = path.rho;
    const double t = rho == 1.0 ? 0.0 : (1.0 - std::pow(rho, u)) / (1.0 - rho);

    FractalParams frame = path.start;
    const ComplexWindow& e = path.end;
    frame.x1 = frame.x1 + t * (e.x1 - frame.x1);
    frame.y1 = frame.y1 + t * (e.y1 - frame.y1);
    frame.x2 = frame.x2 + t * (e.x2 - frame.x2);
    frame.y2 = frame.y2 + t * (e.y2 - frame.y2);
    NormalizeWindow(frame);
    return frame;
}

DeepAnimationPath MakeDeepAnimationPath(const DeepView& start, DeepView end, int32_t duration,
                                        int32_t framesPerSecond, bool reverse) {
    // The lower edge, centre - extent x height / width / 2, stays where it is.
    const double shapes =
        double(start.height) / double(start.width) - double(end.height) / double(end.width);
    MpReal rise(0.0, 64);
    // For a square start and an end of 200 by 100, shapes is 0.5 and the centre rises by a quarter
    // of the extent, as the half height grows from 0.25 to 0.5 extents.
    rise.Set(end.extent * FloatExp(0.5 * shapes));
    end.width = start.width;
    end.height = start.height;
    // mpfr_add rounds to the bits of its target, so the centre's precision is fitted before the
    // rise is added.
    FitPrecision(end);
    mpfr_add(end.centreIm.get(), end.centreIm.get(), rise.get(), MPFR_RNDN);
    return {start, end, framesPerSecond * duration, reverse};
}

DeepView DeepAnimationFrame(const DeepAnimationPath& path, int32_t i) {
    return InterpolateViews(path.start, path.end, FrameFraction(path.lastFrame, path.reverse, i));
}
