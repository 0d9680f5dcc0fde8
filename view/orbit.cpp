#include "orbit.h"

#include <QPainter>
#include <cmath>

Orbit ComputeOrbit(const FractalParams& p, ComplexPoint a) {
    const uint32_t n = MaxIterations(p.quality);
    Orbit orbit{{}, n};
    orbit.points.reserve(n);
    ComplexPoint z = p.isJulia ? a : ComplexPoint{0.0, 0.0};
    const ComplexPoint k = p.isJulia ? ComplexPoint{p.juliaRe, p.juliaIm} : a;
    for (uint32_t i = 0; i < n; ++i) {
        orbit.points.push_back(z);
        const ComplexPoint w = z;
        for (uint32_t m = kEquationIdBase + 1; m < p.equationId; ++m) {
            z = {z.re * w.re - z.im * w.im, z.re * w.im + z.im * w.re};
        }
        z = {z.re + k.re, z.im + k.im};
        // The pen turns red at the first value not below 4 (NaN included); the point it
        // belongs to is the next one drawn.
        if (orbit.firstOutside == n && !(z.re * z.re + z.im * z.im < 4.0))
            orbit.firstOutside = i + 1;
    }
    return orbit;
}

namespace {

// Cuts the segment a-b to the box, so that far-away escaped points never reach the painter
// with coordinates it cannot handle. False when nothing of it lies in the box.
bool ClipToBox(double& ax, double& ay, double& bx, double& by, double lo_x, double lo_y,
               double hi_x, double hi_y) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - lo_x, hi_x - ax, ay - lo_y, hi_y - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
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
    bx = ax + t1 * dx, by = ay + t1 * dy;
    ax = ax + t0 * dx, ay = ay + t0 * dy;
    return true;
}

}  // namespace

void DrawOrbit(QPainter& painter, const FractalParams& p, ComplexPoint a) {
    const Orbit orbit = ComputeOrbit(p, a);
    painter.save();
    const QPen white(Qt::white, 0), red(QColor(255, 0, 0), 0);
    const double margin = 2;
    for (size_t i = 1; i < orbit.points.size(); ++i) {
        const PixelPoint from = ComplexToPixel(p, orbit.points[i - 1].re, orbit.points[i - 1].im);
        const PixelPoint to = ComplexToPixel(p, orbit.points[i].re, orbit.points[i].im);
        double ax = from.x, ay = from.y, bx = to.x, by = to.y;
        if (!ClipToBox(ax, ay, bx, by, -margin, -margin, p.width + margin, p.height + margin)) {
            continue;
        }
        painter.setPen(i >= orbit.firstOutside ? red : white);
        painter.drawLine(QPoint(int(std::lround(ax)), int(std::lround(ay))),
                         QPoint(int(std::lround(bx)), int(std::lround(by))));
    }
    painter.restore();
}
