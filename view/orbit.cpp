#include "orbit.h"

#include <QPainter>
#include <cmath>

#include "orbit_sequence.h"

namespace {

// A point of the polyline: the pixel of ComplexToPixel, kept as a double so that points far
// outside the image keep their direction instead of saturating.
struct Vertex {
    long double x;
    long double y;
};

Vertex VertexOf(const FractalParams& p, ComplexPoint z) {
    const PixelPosition position = ComplexToPixelPosition(p, z.re, z.im);
    return {std::trunc(position.x), std::trunc(position.y)};
}

bool IsFinite(const Vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Cuts the segment a-b to the box [lo, hi] x [lo, hi'] (Liang-Barsky). Long doubles, so that
// the difference of two ends near the largest double does not overflow. False when nothing
// of the segment lies in the box.
bool ClipToBox(Vertex& a, Vertex& b, long double loX, long double loY, long double hiX,
               long double hiY) {
    long double t0 = 0, t1 = 1;
    const long double dx = b.x - a.x, dy = b.y - a.y;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {a.x - loX, hiX - a.x, a.y - loY, hiY - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const long double t = q[i] / p[i];
        if (p[i] < 0) {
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

QPoint ToPixel(const Vertex& v) {
    return QPoint(int(std::lround(double(v.x))), int(std::lround(double(v.y))));
}

}  // namespace

void DrawOrbit(QPainter& painter, const FractalParams& p, ComplexPoint a) {
    const Orbit orbit = ComputeOrbit(p, a);
    painter.save();
    const QPen white(Qt::white, 0), red(QColor(255, 0, 0), 0);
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
        painter.setPen(i >= orbit.firstOutside ? red : white);
        painter.drawLine(ToPixel(s), ToPixel(e));
    }
    painter.restore();
}
