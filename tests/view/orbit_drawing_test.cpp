// The orbit drawn over a black image: only its own segments appear.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "kernels.h"
#include "orbit.h"
#include "orbit_sequence.h"

namespace {

// Distance from pixel (x, y) to the segment a-b, in pixels.
double DistanceToSegment(double x, double y, PixelPosition a, PixelPosition b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

}  // namespace

class OrbitDrawingTest : public QObject {
    Q_OBJECT

  private slots:
    // An orbit that escapes at once: 0, c, c^2 + c leave the image through its top edge, the
    // later points grow to infinity and NaN. Every red pixel lies on one of the segments
    // with finite ends, and the first segment is drawn all along.
    void escapingOrbitDrawsOnlyItsOwnSegments_data() {
        QTest::addColumn<int>("quality");
        QTest::newRow("64 points") << 0;
        QTest::newRow("4096 points") << 2;
    }
    void escapingOrbitDrawsOnlyItsOwnSegments() {
        QFETCH(int, quality);
        FractalParams p = DefaultParams();
        p.quality = quality;
        p.x1 = -1.5, p.x2 = 2.5;  // the pixel of 0 off the image's diagonal
        const ComplexPoint c{1.2, 1.7};
        QImage image(p.width, p.height, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            DrawOrbit(painter, p, c);
        }

        const Orbit orbit = ComputeOrbit(p, c);
        std::vector<std::pair<PixelPosition, PixelPosition>> segments;
        for (size_t i = 1; i < orbit.points.size(); ++i) {
            const PixelPosition a =
                ComplexToPixelPosition(p, orbit.points[i - 1].re, orbit.points[i - 1].im);
            const PixelPosition b =
                ComplexToPixelPosition(p, orbit.points[i].re, orbit.points[i].im);
            if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) &&
                std::isfinite(b.y))
                segments.emplace_back(a, b);
        }
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel == qRgb(0, 0, 0))
                    continue;
                QCOMPARE(pixel, qRgb(255, 0, 0));  // the first point is already outside
                ++red;
                double nearest = 1e300;
                for (const auto& [a, b] : segments)
                    nearest = std::min(nearest, DistanceToSegment(x, y, a, b));
                QVERIFY2(nearest < 1.5, qPrintable(QString("stray pixel %1,%2").arg(x).arg(y)));
            }
        }
        // The first segment, from the pixel of 0 to that of c, is there from end to end.
        const PixelPoint from = ComplexToPixel(p, 0, 0), to = ComplexToPixel(p, c.re, c.im);
        QCOMPARE(image.pixel(from.x, from.y), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(to.x, to.y), qRgb(255, 0, 0));
        QVERIFY(red >= std::abs(to.y - from.y));
    }

    // An orbit inside the set is white from end to end.
    void orbitInsideTheSetIsWhite() {
        FractalParams p = DefaultParams();
        QImage image(p.width, p.height, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            DrawOrbit(painter, p, {-0.5, 0.3});
        }
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
                white += pixel != qRgb(0, 0, 0);
            }
        }
        QVERIFY(white > 0);
    }
};

QTEST_MAIN(OrbitDrawingTest)
#include "orbit_drawing_test.moc"
