#include "orbit_segments.h"

#include <algorithm>
#include <cmath>

#include "deep_orbit.h"
#include "orbit_sequence.h"

namespace {

// A point of the polyline: the pixel of ComplexToPixel, kept in a wider type so that points
// far outside the image keep their direction instead of saturating.
template <typename Real>
struct Point {
    Real x;
    Real y;
};
using Vertex = Point<long double>;
using DeepVertex = Point<FloatExp>;

Vertex VertexOf(const FractalParams& p, ComplexPoint z) {
    const PixelPosition position = ComplexToPixelPosition(p, z.re, z.im);
    return {std::trunc(position.x), std::trunc(position.y)};
}

FloatExp Truncated(FloatExp v) {
    // From 2^53 on every double is whole.
    return v.Exponent() < 53 ? FloatExp(std::trunc(v.ToDouble())) : v;
}

DeepVertex VertexOf(const DeepPixelPosition& position) {
    return {Truncated(position.x), Truncated(position.y)};
}

bool IsFinite(const Vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool IsZero(long double v) {
    return v == 0;
}
bool IsZero(FloatExp v) {
    return v.IsZero();
}

// Cuts the segment a-b to the box [lo, hi] x [lo, hi'] (Liang-Barsky). Long doubles, so that
// the difference of two ends near the largest double does not overflow, or FloatExp for
// ends beyond any double. False when nothing of the segment lies in the box.
template <typename Real>
bool ClipToBox(Point<Real>& a, Point<Real>& b, Real loX, Real loY, Real hiX, Real hiY) {
    Real t0 = Real(0), t1 = Real(1);
    const Real dx = b.x - a.x, dy = b.y - a.y;
    const Real p[4] = {-dx, dx, -dy, dy};
    const Real q[4] = {a.x - loX, hiX - a.x, a.y - loY, hiY - a.y};
    for (int i = 0; i < 4; ++i) {
        if (IsZero(p[i])) {
            if (q[i] < Real(0))
                return false;
            continue;
        }
        const Real t = q[i] / p[i];
        if (p[i] < Real(0)) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    b = {a.x + t1 * dx, a.y + t1 * dy};
    a = {a.x + t0 * dx, a.y + t0 * dy};
    return true;
}

// How far v lies from the middle of the image, in the larger of its two directions.
FloatExp FromMiddle(const DeepVertex& v, const DeepView& view) {
    return std::max(Abs(v.x - FloatExp(0.5 * view.width)), Abs(v.y - FloatExp(0.5 * view.height)));
}

int32_t ToPixel(long double v) {
    return int32_t(std::lround(double(v)));
}

int32_t ToPixel(FloatExp v) {
    return int32_t(std::lround(v.ToDouble()));
}

template <typename Real>
OrbitSegment SegmentOf(const Point<Real>& s, const Point<Real>& e, bool outside) {
    return {ToPixel(s.x), ToPixel(s.y), ToPixel(e.x), ToPixel(e.y), outside};
}

}  // namespace

std::vector<OrbitSegment> RecordOrbitSegments(const FractalParams& p, ComplexPoint a) {
    const Orbit orbit = ComputeOrbit(p, a);
    std::vector<OrbitSegment> segments;
    // A little beyond the image, so that a line leaving it is drawn through the edge.
    const long double margin = 2;
    Vertex from = VertexOf(p, orbit.points[0]);
    for (size_t i = 1; i < orbit.points.size(); ++i) {
        const Vertex to = VertexOf(p, orbit.points[i]);
        Vertex s = from, e = to;
        from = to;
        if (!IsFinite(s) || !IsFinite(e) ||
            !ClipToBox(s, e, -margin, -margin, p.width + margin, p.height + margin)) {
            continue;
        }
        segments.push_back(SegmentOf(s, e, i >= orbit.firstOutside));
    }
    return segments;
}

std::vector<OrbitSegment> DeepOrbitSegments(const DeepView& view, int32_t j, int32_t r,
                                            const std::atomic<bool>* giveUp) {
    const DeepOrbit orbit = ComputeDeepOrbit(view, j, r, giveUp);
    std::vector<OrbitSegment> segments;
    if (orbit.points.empty())
        return segments;
    const FloatExp margin = 2.0;
    DeepVertex from = VertexOf(orbit.points[0]);
    for (size_t i = 1; i < orbit.points.size(); ++i) {
        const DeepVertex to = VertexOf(orbit.points[i]);
        DeepVertex s = from, e = to;
        from = to;
        // The cut ends are measured from the nearer end: from an end 1e30 pixels away the
        // mantissa could not place them.
        if (FromMiddle(e, view) < FromMiddle(s, view))
            std::swap(s, e);
        if (!ClipToBox(s, e, -margin, -margin, FloatExp(double(view.width)) + margin,
                       FloatExp(double(view.height)) + margin)) {
            continue;
        }
        segments.push_back(SegmentOf(s, e, i >= orbit.firstOutside));
    }
    return segments;
}

std::vector<OrbitSegment> OrbitSegments(const FractalView& view, int32_t j, int32_t r) {
    if (view.IsDeep())
        return DeepOrbitSegments(view.Deep(), j, r);
    return RecordOrbitSegments(view.Record(), PixelToComplex(view.Record(), j, r));
}
