// The orbit drawn over a black image: only its own segments appear.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "deep_view.h"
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

// A segment of an orbit in a deep view's pixels; its ends may lie far outside the image.
struct FarSegment {
    double ax, ay, bx, by;
    bool red;
};

// Distance from pixel (x, y) to s, measured from its nearer end: the far end, maybe 1e30
// pixels away, gives only the direction.
double DistanceToFarSegment(double x, double y, FarSegment s) {
    if (std::hypot(s.bx - x, s.by - y) < std::hypot(s.ax - x, s.ay - y)) {
        std::swap(s.ax, s.bx);
        std::swap(s.ay, s.by);
    }
    const double length = std::hypot(s.bx - s.ax, s.by - s.ay);
    if (length == 0)
        return std::hypot(x - s.ax, y - s.ay);
    const double ux = (s.bx - s.ax) / length, uy = (s.by - s.ay) / length;
    const double t = std::clamp((x - s.ax) * ux + (y - s.ay) * uy, 0.0, length);
    return std::hypot(x - (s.ax + t * ux), y - (s.ay + t * uy));
}

// The orbit of pixel (j, r) of view iterated apart in 1024 bits, its points placed by hand:
// (z - centre) / pixel from the centre's sample, y down.
std::vector<FarSegment> ReferenceSegments(const DeepView& view, int j, int r) {
    const mpfr_prec_t bits = 1024;
    const double pixel = (view.extent / FloatExp(double(view.width))).ToDouble();
    MpReal re(bits), im(bits);
    SamplePoint(view, j, r, re, im);
    MpReal zr(0.0, bits), zi(0.0, bits), kr(re), ki(im), wr(bits), wi(bits), t(bits), d(bits);
    kr.SetBits(bits), ki.SetBits(bits);
    if (view.isJulia) {
        mpfr_set(zr.get(), re.get(), MPFR_RNDN);
        mpfr_set(zi.get(), im.get(), MPFR_RNDN);
        mpfr_set(kr.get(), view.juliaRe.get(), MPFR_RNDN);
        mpfr_set(ki.get(), view.juliaIm.get(), MPFR_RNDN);
    }
    auto place = [&](const MpReal& z, const MpReal& centre) {
        mpfr_sub(d.get(), z.get(), centre.get(), MPFR_RNDN);
        return d.ToDouble() / pixel;
    };
    std::vector<FarSegment> segments;
    bool outside = false;
    double px = 0, py = 0;
    for (uint32_t i = 0; i < view.maxIter; ++i) {
        const double x = std::trunc(place(zr, view.centreRe) + view.width / 2.0);
        const double y = std::trunc(view.height / 2.0 - 1.0 - place(zi, view.centreIm));
        if (i > 0 && std::isfinite(x) && std::isfinite(y) && std::isfinite(px) && std::isfinite(py))
            segments.push_back({px, py, x, y, outside});
        px = x, py = y;
        mpfr_set(wr.get(), zr.get(), MPFR_RNDN);
        mpfr_set(wi.get(), zi.get(), MPFR_RNDN);
        for (uint32_t m = 1; m < view.exponent; ++m) {
            mpfr_mul(t.get(), zr.get(), wr.get(), MPFR_RNDN);
            mpfr_mul(d.get(), zi.get(), wi.get(), MPFR_RNDN);
            mpfr_sub(t.get(), t.get(), d.get(), MPFR_RNDN);
            mpfr_mul(d.get(), zr.get(), wi.get(), MPFR_RNDN);
            mpfr_mul(zi.get(), zi.get(), wr.get(), MPFR_RNDN);
            mpfr_add(zi.get(), zi.get(), d.get(), MPFR_RNDN);
            mpfr_set(zr.get(), t.get(), MPFR_RNDN);
        }
        mpfr_add(zr.get(), zr.get(), kr.get(), MPFR_RNDN);
        mpfr_add(zi.get(), zi.get(), ki.get(), MPFR_RNDN);
        outside = outside || !(zr.ToDouble() * zr.ToDouble() + zi.ToDouble() * zi.ToDouble() < 4);
    }
    return segments;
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
            DrawOrbit(painter, RecordOrbitSegments(p, c));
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
            DrawOrbit(painter, RecordOrbitSegments(p, {-0.5, 0.3}));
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

    // On a deep view the orbit is placed in full precision: every pixel drawn lies on a
    // segment of the orbit iterated apart in more bits, and every segment that crosses the
    // image is drawn along it, in its colour. The rabbit's centre comes back into the
    // image every third step, the Julia set's critical point as well; the third view
    // escapes.
    void deepOrbitsLieOnTheFullPrecisionOrbit_data() {
        QTest::addColumn<QString>("centreRe");
        QTest::addColumn<QString>("centreIm");
        QTest::addColumn<bool>("julia");
        QTest::addColumn<int>("exponent");
        QTest::newRow("rabbit's centre") << "-0.12256116687665361237297271210793"
                                         << "0.74486176661974423659317042860439" << false << 2;
        QTest::newRow("rabbit's Julia set at 0")
            << "0.000000000000000000000000000000123"
            << "-0.00000000000000000000000000000004" << true << 2;
        QTest::newRow("escaping, cubed") << "0.3000000000000000000000000000007"
                                         << "0.5000000000000000000000000000003" << false << 3;
    }
    void deepOrbitsLieOnTheFullPrecisionOrbit() {
        QFETCH(QString, centreRe);
        QFETCH(QString, centreIm);
        QFETCH(bool, julia);
        QFETCH(int, exponent);
        DeepView view;
        view.width = 64;
        view.height = 48;
        view.exponent = uint32_t(exponent);
        view.isJulia = julia;
        view.extent = FloatExp(3e-30);
        view.maxIter = 64;
        FitPrecision(view);
        QVERIFY(view.centreRe.Parse(centreRe.toStdString()));
        QVERIFY(view.centreIm.Parse(centreIm.toStdString()));
        view.juliaRe.SetBits(view.centreRe.Bits());
        view.juliaIm.SetBits(view.centreRe.Bits());
        QVERIFY(view.juliaRe.Parse("-0.12256116687665361237297271210793"));
        QVERIFY(view.juliaIm.Parse("0.74486176661974423659317042860439"));
        const int j = 40, r = 13;
        QImage image(view.width, view.height, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            DrawOrbit(painter, DeepOrbitSegments(view, j, r));
        }

        const std::vector<FarSegment> segments = ReferenceSegments(view, j, r);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel == qRgb(0, 0, 0))
                    continue;
                ++drawn;
                double nearest = 1e300;
                bool red = false;
                for (const FarSegment& s : segments) {
                    const double distance = DistanceToFarSegment(x, y, s);
                    if (distance < nearest)
                        nearest = distance, red = s.red;
                }
                QVERIFY2(nearest < 1.5, qPrintable(QString("stray pixel %1,%2").arg(x).arg(y)));
                if (nearest < 0.5)
                    QCOMPARE(pixel, red ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
            }
        }
        QVERIFY(drawn > 0);
        int crossing = 0;
        for (FarSegment s : segments) {
            // Points along the segment well inside the image, half a pixel apart from its
            // nearer end.
            if (std::hypot(s.bx, s.by) < std::hypot(s.ax, s.ay)) {
                std::swap(s.ax, s.bx);
                std::swap(s.ay, s.by);
            }
            const double length = std::hypot(s.bx - s.ax, s.by - s.ay);
            const double ux = (s.bx - s.ax) / length, uy = (s.by - s.ay) / length;
            bool inside = false;
            for (double t = 0; t <= length && t < 1e4; t += 0.5) {
                const double x = s.ax + t * ux, y = s.ay + t * uy;
                if (x < 2 || y < 2 || x > view.width - 3 || y > view.height - 3)
                    continue;
                inside = true;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        near = near || image.pixel(int(x) + dx, int(y) + dy) != qRgb(0, 0, 0);
                    }
                }
                QVERIFY2(near, qPrintable(QString("missing at %1,%2").arg(x).arg(y)));
            }
            crossing += inside;
        }
        QVERIFY(crossing > 0);
    }
};

QTEST_MAIN(OrbitDrawingTest)
#include "orbit_drawing_test.moc"
