// Zooms past the zoom limit of doubles with real events: double clicks and the wheel go on
// into deep views computed in full precision, and the history walks back to the records.
#include <QCursor>
#include <QWheelEvent>
#include <QtTest>
#include <cstring>
#include <vector>

#include "app_fixture.h"
#include "deep_fixture.h"
#include "deep_readout.h"
#include "deep_render.h"
#include "kernels.h"
#include "quick_julia_wnd.h"
#include "resource_ids.h"

namespace {

void Wheel(CZelvanView* view, QPoint at, int delta) {
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &event);
}

// A 64 x 64 view near the seahorse valley, still above the zoom limit.
FractalParams SeahorseRecord() {
    FractalParams p = DefaultParams();
    p.width = p.height = 64;
    p.quality = 1;
    const double re = -0.743643887037151, im = 0.131825904205330, half = 2e-11;
    p.x1 = re - half, p.x2 = re + half;
    p.y1 = im - half, p.y2 = im + half;
    return p;
}

// SeahorseRecord's view made extent wide, past the zoom limit.
DeepView DeepSeahorse(double extent) {
    DeepView view = DeepViewFromParams(SeahorseRecord());
    view.extent = FloatExp(extent);
    FitPrecision(view);
    return view;
}

// SeahorseRecord 1e-12 wide from its lower left corner: the next zoom in goes past the limit.
FractalParams NearTheLimit() {
    FractalParams p = SeahorseRecord();
    p.x2 = p.x1 + 1e-12;
    p.y2 = p.y1 + 1e-12;
    return p;
}

QImage Grab(CZelvanView* view) {
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of the image's 64 x 64 corner where a and b differ.
std::vector<QPoint> Differences(const QImage& a, const QImage& b) {
    std::vector<QPoint> points;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                points.emplace_back(x, y);
        }
    }
    return points;
}

// Whether a and b show the same window at the same size and limit.
bool SameView(const DeepView& a, const DeepView& b) {
    return a.width == b.width && a.height == b.height && a.maxIter == b.maxIter &&
           a.centreRe == b.centreRe && a.centreIm == b.centreIm && !(a.extent < b.extent) &&
           !(b.extent < a.extent);
}

// The distance from a to b in units of unit.
double Apart(const MpReal& a, const MpReal& b, FloatExp unit) {
    MpReal d(0.0, std::max(a.Bits(), b.Bits()));
    mpfr_sub(d.get(), a.get(), b.get(), MPFR_RNDN);
    return (d.ToFloatExp() / unit).ToDouble();
}

}  // namespace

class DeepViewTest : public QObject {
    Q_OBJECT
  private slots:

    // Ten-pixel double clicks from 4e-11 to below 1e-20: deep from the third on, each the
    // window of its rectangle worked out in full precision and computed as DeepRender
    // computes it; back through the history the records come back bit for bit.
    void doubleClicksGoPastTheLimitAndBack() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(doc->CommitRecord(SeahorseRecord()).ok());
        QVERIFY(AppFixture::Computed(doc));
        std::vector<FractalParams> records{doc->Params()};
        std::vector<std::vector<uint32_t>> images{Pixels(doc->Image())};
        // The expected window, in 512 bits: each click moves the centre to the point a
        // record's double-click centres, PixelToComplex's of pixel (40, 25) (the row's top
        // edge), and divides the extent by 6.4.
        MpReal re(0.0, 512), im(0.0, 512);
        FloatExp extent = records[0].x2 - records[0].x1;
        const QPoint click(40, 25);
        int clicks = 0;
        while (!(extent < FloatExp(1e-20))) {
            const FloatExp pixel = extent / FloatExp(64.0);
            MpReal step(0.0, 512);
            step.Set(pixel * FloatExp(double(click.x() - 32)));
            mpfr_add(re.get(), re.get(), step.get(), MPFR_RNDN);
            step.Set(pixel * FloatExp(double(32 - click.y())));
            mpfr_add(im.get(), im.get(), step.get(), MPFR_RNDN);
            extent = pixel * FloatExp(10.0);

            QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, click);
            ++clicks;
            QVERIFY(AppFixture::Computed(doc));
            QCOMPARE(doc->HistorySize(), size_t(clicks + 2));
            QCOMPARE(bool(doc->View().IsDeep()), clicks >= 3);
            if (!doc->View().IsDeep()) {
                // The first deep view starts from the last record's window as it is.
                const FractalParams& r = doc->Params();
                records.push_back(r);
                images.push_back(Pixels(doc->Image()));
                mpfr_set_d(re.get(), r.x1, MPFR_RNDN);
                mpfr_add_d(re.get(), re.get(), r.x2, MPFR_RNDN);
                mpfr_div_2ui(re.get(), re.get(), 1, MPFR_RNDN);
                mpfr_set_d(im.get(), r.y1, MPFR_RNDN);
                mpfr_add_d(im.get(), im.get(), r.y2, MPFR_RNDN);
                mpfr_div_2ui(im.get(), im.get(), 1, MPFR_RNDN);
                extent = r.x2 - r.x1;
                continue;
            }
            const DeepView& view = doc->View().Deep();
            QCOMPARE(view.width, 64);
            QCOMPARE(view.height, 64);
            QCOMPARE(view.maxIter, 512u);
            const FloatExp viewPixel = view.extent / FloatExp(64.0);
            QVERIFY(std::fabs((view.extent / extent).ToDouble() - 1.0) < 1e-12);
            QVERIFY(std::fabs(Apart(view.centreRe, re, viewPixel)) < 1e-6);
            QVERIFY(std::fabs(Apart(view.centreIm, im, viewPixel)) < 1e-6);
            QVERIFY(Pixels(doc->Image()) == Rendered(view));
        }
        QCOMPARE(clicks, 12);
        f.frame()->UpdateCommandUI();

        // Back to the first deep view, then to the records.
        while (doc->View().IsDeep() && f.frame()->QueryCommand(ID_VIEW_PREVIOUS).m_bEnabled) {
            f.frame()->Execute(ID_VIEW_PREVIOUS);
            QVERIFY(AppFixture::Computed(doc));
            f.frame()->UpdateCommandUI();
        }
        for (int i = int(records.size()) - 1; i >= 0; --i) {
            QVERIFY(!doc->View().IsDeep());
            QCOMPARE(doc->HistoryIndex(), size_t(i + 1));
            QVERIFY(doc->Params() == records[size_t(i)]);
            QVERIFY(Pixels(doc->Image()) == images[size_t(i)]);
            if (i > 0) {
                f.frame()->Execute(ID_VIEW_PREVIOUS);
                QVERIFY(AppFixture::Computed(doc));
            }
        }
        // And forward again into the deep views.
        for (int i = 0; i < 3; ++i) {
            f.frame()->Execute(ID_VIEW_NEXT);
            QVERIFY(AppFixture::Computed(doc));
        }
        QVERIFY(doc->View().IsDeep());
        QVERIFY(Pixels(doc->Image()) == Rendered(doc->View().Deep()));
    }

    // With Shift a zoom worked out in full precision opens in a new window, from a deep view
    // or from a record at the limit, by a selection or by a double click alone: the new
    // window computes the view that the same zoom without Shift then gives in place, and the
    // first window keeps its view, its history and its selection until then.
    void shiftOpensDeepZoomsInANewWindow_data() {
        QTest::addColumn<bool>("deep");
        QTest::addColumn<bool>("selection");
        QTest::newRow("deep view, double click") << true << false;
        QTest::newRow("deep view, selection") << true << true;
        QTest::newRow("record at the limit, double click") << false << false;
        QTest::newRow("record at the limit, selection") << false << true;
    }
    void shiftOpensDeepZoomsInANewWindow() {
        QFETCH(bool, deep);
        QFETCH(bool, selection);
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(deep ? doc->CommitDeep(DeepSeahorse(3e-14)).ok()
                     : doc->CommitRecord(NearTheLimit()).ok());
        QVERIFY(AppFixture::Computed(doc));
        CZelvanView* first = f.view();
        if (selection) {
            QTest::mousePress(first->viewport(), Qt::LeftButton, {}, QPoint(12, 20));
            QTest::mouseMove(first->viewport(), QPoint(33, 34));
            QTest::mouseRelease(first->viewport(), Qt::LeftButton, {}, QPoint(33, 34));
            QVERIFY(first->HasSelection());
        }
        const CRect selected = first->m_selectionTracker.m_rect;
        const FractalParams record = doc->Params();
        const FractalView view = doc->View();
        const size_t entries = doc->HistorySize();
        const QPoint click(23, 27);

        QTest::mouseDClick(first->viewport(), Qt::LeftButton, Qt::ShiftModifier, click);
        QCOMPARE(f.documentCount(), 2);
        CZelvanDoc* opened = f.doc();
        QVERIFY(opened != doc);
        QCOMPARE(opened->HistorySize(), size_t(1));
        QVERIFY(opened->View().IsDeep());
        QVERIFY(AppFixture::Computed(opened));
        QVERIFY(Pixels(opened->Image()) == Rendered(opened->View().Deep()));
        QVERIFY(doc->Params() == record);
        QCOMPARE(bool(doc->View().IsDeep()), deep);
        QVERIFY(!deep || SameView(doc->View().Deep(), view.Deep()));
        QCOMPARE(doc->HistorySize(), entries);
        QVERIFY(first->m_selectionTracker.m_rect == selected);

        // Without Shift, the same zoom in place.
        QTest::mouseDClick(first->viewport(), Qt::LeftButton, {}, click);
        QCOMPARE(f.documentCount(), 2);
        QCOMPARE(doc->HistorySize(), entries + 1);
        QVERIFY(doc->View().IsDeep());
        QVERIFY(SameView(doc->View().Deep(), opened->View().Deep()));
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(Pixels(doc->Image()) == Pixels(opened->Image()));
        QVERIFY(!first->HasSelection());
    }

    // A wheel notch past the limit goes deep; notches out come back to a record above it.
    void theWheelCrossesTheLimitBothWays() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(doc->CommitRecord(NearTheLimit()).ok());
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams shallow = doc->Params();
        f.frame()->Execute(ID_VIEW_ZOOM_IN);
        QVERIFY(doc->View().IsDeep());
        QCOMPARE(doc->View().Deep().extent.ToDouble(), (shallow.x2 - shallow.x1) / 2);
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(Pixels(doc->Image()) == Rendered(doc->View().Deep()));
        Wheel(f.view(), QPoint(20, 40), -120);
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(!doc->View().IsDeep());
        QVERIFY(std::fabs((doc->Params().x2 - doc->Params().x1) / 1e-12 - 1.0) < 1e-3);
        QCOMPARE(doc->Params().quality, shallow.quality);
        QCOMPARE(doc->HistorySize(), size_t(4));
    }

    // A burst of notches on a deep view is one view, although the deep views it passes
    // through all have the same nearest record.
    void aBurstOfNotchesOnADeepViewIsOneEntry() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        DeepView view = DeepSeahorse(1e-20);
        QVERIFY(doc->CommitDeep(view).ok());
        const size_t entries = doc->HistorySize();
        for (int i = 0; i < 3; ++i)
            Wheel(f.view(), QPoint(20, 40), 120);
        QVERIFY(doc->View().IsDeep());
        QCOMPARE(doc->View().Deep().extent.ToDouble(), 1e-20 / 8);
        QCOMPARE(doc->HistorySize(), entries + 1);
        // Another view between two notches ends the burst.
        QVERIFY(doc->ZoomPixels({10, 10, 40, 40}).ok());
        Wheel(f.view(), QPoint(20, 40), 120);
        QCOMPARE(doc->HistorySize(), entries + 3);
        QVERIFY(AppFixture::Computed(doc));
    }

    // A stopped deep view resumes from its complete rows to the same image.
    void aStoppedDeepViewResumes() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(doc->CommitRecord(NearTheLimit()).ok());
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_VIEW_ZOOM_IN);
        QVERIFY(doc->View().IsDeep());
        doc->OnFractalStop();
        QVERIFY(!doc->IsComputing());
        doc->OnFractalCompute();
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(Pixels(doc->Image()) == Rendered(doc->View().Deep()));
        // The last notice, posted as the worker ends, names the idle prompt.
        QVERIFY(WaitFor([&] { return f.message() == QStringLiteral("Prêt"); }));
    }

    // On a deep view the zoom pane writes the zoom with an exponent; the read-out shows the
    // count as the image has it and the sample point's offset from the centre, which tell
    // the pixels apart, and its tooltip the sample point with the digits the depth needs.
    void thePanesReadDeepViews() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        // In the neck of the seahorse valley points escape after about 300 steps.
        DeepView view = DeepSeahorse(4e-30);
        QVERIFY(view.centreRe.Parse("-0.75"));
        QVERIFY(view.centreIm.Parse("0.01"));
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->UpdateCommandUI();
        QCOMPARE(f.frame()->pane(ID_INDICATOR_ZOOM)->text(), QString::fromUtf8("\u00D7 1.0e+30"));
        const std::vector<uint32_t> counts = DeepCounts(view, 2);
        for (const QPoint q : {QPoint(17, 40), QPoint(1, 2), QPoint(63, 63)}) {
            // As the pointer's moves and the arrow keys' nudges do (a synthetic move
            // follows the last test's pointer state).
            f.view()->OnMouseMove(q);
            // The whole coordinates come off the window's thread.
            QTRY_VERIFY(!f.view()->m_strStatusTip.isEmpty());
            f.frame()->UpdateCommandUI();
            const CStatusPane* pane = f.frame()->pane(ID_INDICATOR_POINT);
            QCOMPARE(pane->PaneText(), f.view()->m_strStatus);
            const QStringList parts = f.view()->m_strStatusTip.split(QStringLiteral("  "));
            QCOMPARE(parts.size(), 3);
            QCOMPARE(pane->toolTip(), f.view()->m_strStatusTip);
            MpReal re(0.0, 256), im(0.0, 256), sampleRe, sampleIm;
            QVERIFY(re.Parse(parts[0].mid(4).toStdString()));
            QVERIFY(im.Parse(parts[1].mid(4).toStdString()));
            SamplePoint(view, q.x(), q.y(), sampleRe, sampleIm);
            // Written to a tenth of a pixel or better.
            const FloatExp pixel = view.extent / FloatExp(64.0);
            QVERIFY(std::fabs(Apart(re, sampleRe, pixel)) < 0.1);
            QVERIFY(std::fabs(Apart(im, sampleIm, pixel)) < 0.1);
            const uint32_t n = counts[size_t(q.y()) * 64 + size_t(q.x())];
            const QString count =
                n < view.maxIter ? QStringLiteral("n = %1").arg(n) : QStringLiteral("n = (infini)");
            QCOMPARE(parts[2], count);
            // The offset from the centre, within half a pixel.
            const QStringList shown = f.view()->m_strStatus.split(QStringLiteral("  "));
            QCOMPARE(shown.size(), 3);
            QCOMPARE(shown[0], count);
            for (int k = 0; k < 2; ++k) {
                const MpReal& sample = k == 0 ? sampleRe : sampleIm;
                const MpReal& centre = k == 0 ? view.centreRe : view.centreIm;
                const QString name =
                    k == 0 ? QString::fromUtf8("\u0394r ") : QString::fromUtf8("\u0394i ");
                QVERIFY(shown[k + 1].startsWith(name));
                MpReal offset(0.0, 256);
                QVERIFY(offset.Parse(shown[k + 1].mid(name.size()).toStdString()));
                mpfr_add(offset.get(), offset.get(), centre.get(), MPFR_RNDN);
                QVERIFY(std::fabs(Apart(offset, sample, pixel)) < 0.5);
            }
        }
    }

    // On a centre of 200,000 bits the read-out's orbit in full precision takes long:
    // the pane shows at once what is known (the offsets; the count waits), and of two moves
    // made before the first answer only the second is answered, the first given up.
    void aHeavyReadOutNeverHoldsUpTheWindow() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        DeepView view = DeepSeahorse(4e-30);
        view.centreRe = MpReal(0.0, 200000);
        QVERIFY(view.centreRe.Parse("-0.75"));
        mpfr_nextabove(view.centreRe.get());
        QVERIFY(view.centreIm.Parse("0.01"));
        view.maxIter = kReadOutOrbitLimit;
        QVERIFY(doc->CommitDeep(view).ok());
        int answers = 0;
        connect(doc, &CZelvanDoc::PointProbed, this, [&answers] { ++answers; });
        for (const QPoint q : {QPoint(3, 5), QPoint(17, 40)}) {
            f.view()->OnMouseMove(q);
            QVERIFY(f.view()->m_strStatus.startsWith(QString::fromUtf8("n = \u2026  \u0394r ")));
            QVERIFY(f.view()->m_strStatusTip.isEmpty());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!f.view()->m_strStatusTip.isEmpty(), 60000);
        QCOMPARE(answers, 1);
        MpReal re(0.0, 256), sampleRe, sampleIm;
        QVERIFY(re.Parse(
            f.view()->m_strStatusTip.section(QStringLiteral("  "), 0, 0).mid(4).toStdString()));
        SamplePoint(view, 17, 40, sampleRe, sampleIm);
        QVERIFY(std::fabs(Apart(re, sampleRe, view.extent / FloatExp(64.0))) < 0.1);
    }

    // Before a pixel's row is computed the read-out iterates its orbit itself, but only up
    // to a limit where that is quick: beyond it the count waits for the image.
    void theReadOutWaitsForCountsAtHighLimits() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        for (const uint32_t limit : {kReadOutOrbitLimit, 100 * kReadOutOrbitLimit}) {
            DeepView view = DeepSeahorse(4e-30);
            QVERIFY(view.centreRe.Parse("-0.75"));
            QVERIFY(view.centreIm.Parse("0.01"));
            view.maxIter = limit;
            QVERIFY(doc->CommitDeep(view).ok());
            // The compute command is on its way: no row yet.
            QCOMPARE(doc->RowsDone(), 0);
            f.view()->OnMouseMove(QPoint(17, 40));
            // The orbit's count comes off the window's thread, with the whole coordinates.
            if (limit == kReadOutOrbitLimit)
                QTRY_VERIFY(!f.view()->m_strStatusTip.isEmpty());
            const QString count = f.view()->m_strStatus.split(QStringLiteral("  ")).front();
            const uint32_t n = DeepCounts(view, 2)[40 * 64 + 17];
            QCOMPARE(count, limit == kReadOutOrbitLimit ? QStringLiteral("n = %1").arg(n)
                                                        : QString::fromUtf8("n = \u2026"));
            QVERIFY(AppFixture::Computed(doc));
        }
    }

    // A right click on a deep view opens the Julia set of the pixel's sample point at the
    // window of new documents: a deep view with the constant to its every bit, which zooms
    // keep; a point doubles hold opens the ordinary record.
    void aRightClickOpensTheJuliaSetOfTheExactPoint_data() {
        QTest::addColumn<bool>("sameWindow");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("deep");
        QTest::newRow("new window") << false << QPoint(17, 40) << true;
        QTest::newRow("same window") << true << QPoint(60, 3) << true;
        QTest::newRow("the centre, held by doubles") << true << QPoint(32, 31) << false;
    }
    void aRightClickOpensTheJuliaSetOfTheExactPoint() {
        QFETCH(bool, sameWindow);
        QFETCH(QPoint, pixel);
        QFETCH(bool, deep);
        const FractalParams defaults = DefaultParams();
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        DeepView view = DeepSeahorse(4e-30);
        QVERIFY(view.centreRe.Parse("-0.75"));
        QVERIFY(view.centreIm.Parse("0.125"));
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        MpReal re, im;
        SamplePoint(view, pixel.x(), pixel.y(), re, im);

        QTest::mouseClick(f.view()->viewport(), Qt::RightButton,
                          sameWindow ? Qt::ShiftModifier : Qt::NoModifier, pixel);
        CZelvanDoc* julia = f.doc();
        QCOMPARE(julia == doc, sameWindow);
        QCOMPARE(julia->HistorySize(), size_t(sameWindow ? 3 : 1));
        QVERIFY(AppFixture::Computed(julia));
        const FractalParams& p = julia->Params();
        QVERIFY(p.isJulia);
        QCOMPARE(p.width, defaults.width);
        QCOMPARE(p.height, defaults.height);
        QCOMPARE(p.quality, defaults.quality);
        QCOMPARE(p.juliaRe, re.ToDouble());
        QCOMPARE(p.juliaIm, im.ToDouble());
        QCOMPARE(bool(julia->View().IsDeep()), deep);
        if (!deep) {
            FractalParams expected = defaults;
            expected.isJulia = 1;
            expected.juliaRe = -0.75, expected.juliaIm = 0.125;
            QVERIFY(p == expected);
            return;
        }
        const DeepView& opened = julia->View().Deep();
        QVERIFY(opened.isJulia);
        QVERIFY(opened.juliaRe == re);
        QVERIFY(opened.juliaIm == im);
        QVERIFY(mpfr_zero_p(opened.centreRe.get()) && mpfr_zero_p(opened.centreIm.get()));
        QCOMPARE(opened.extent.ToDouble(), 4.0);
        QVERIFY(Pixels(julia->Image()) == Rendered(opened));

        // Zoomed in far, the view still iterates with the very constant.
        for (int i = 0; i < 3; ++i)
            QVERIFY(julia->ZoomAround(11, 29, 1e6, false).ok());
        QVERIFY(julia->View().IsDeep());
        QVERIFY(julia->View().Deep().juliaRe == re);
        QVERIFY(julia->View().Deep().juliaIm == im);
        QVERIFY(AppFixture::Computed(julia));
        QVERIFY(Pixels(julia->Image()) == Rendered(julia->View().Deep()));
    }

    // The axes and the orbit of a deep view are placed in full precision where the image
    // shows their points. On the real axis at -1.25 the axis runs along the row of the
    // centre's sample with one short mark at its column, the imaginary axis lies far to the
    // right; the orbit of a point goes from far to the right (the pixel of 0) to the
    // pointer's pixel and back there.
    void axesAndOrbitFallWhereTheyAreOnDeepViews() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        DeepView view = DeepSeahorse(4e-30);
        QVERIFY(view.centreRe.Parse("-1.25"));
        QVERIFY(view.centreIm.Parse("0"));
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        const QImage plain = Grab(f.view());
        f.frame()->Execute(ID_VIEW_AXES);
        const QImage axes = Grab(f.view());
        for (int x = 0; x < 64; ++x)
            QCOMPARE(axes.pixel(x, 31), qRgb(255, 255, 255));
        for (const QPoint q : Differences(plain, axes)) {
            QVERIFY2(q.y() == 31 || (q.x() == 32 && std::abs(q.y() - 31) == 1),
                     qPrintable(QString("%1,%2").arg(q.x()).arg(q.y())));
        }
        f.frame()->Execute(ID_VIEW_AXES);

        f.frame()->Execute(ID_VIEW_DRAW_SEQUENCE);
        QCursor::setPos(f.view()->viewport()->mapToGlobal(QPoint(20, 10)));
        // The orbit is iterated off the window's thread and drawn once it has come.
        QTRY_VERIFY(Grab(f.view()) != plain);
        const QImage orbit = Grab(f.view());
        f.frame()->Execute(ID_VIEW_DRAW_SEQUENCE);
        for (int x = 20; x < 64; ++x)
            QCOMPARE(orbit.pixel(x, 10), qRgb(255, 255, 255));
        for (const QPoint q : Differences(plain, orbit)) {
            QVERIFY2(q.y() == 10 && q.x() >= 20,
                     qPrintable(QString("%1,%2").arg(q.x()).arg(q.y())));
        }
    }

    // The quick-Julia preview of a deep view shows the Julia set of the nearest doubles of
    // the point under the pointer.
    void theQuickJuliaPreviewFollowsDeepViews() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        DeepView view = DeepSeahorse(4e-30);
        QVERIFY(view.centreRe.Parse("-0.1225611668766536123729727121"));
        QVERIFY(view.centreIm.Parse("0.7448617666197442365931704286"));
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        if (!f.app->m_bQuickJuliaVisible)
            f.frame()->Execute(ID_VIEW_QUICK_JULIA);
        // As the pointer's moves do (a synthetic move follows the last test's pointer state).
        f.view()->OnMouseMove(QPoint(9, 50));
        MpReal re, im;
        SamplePoint(view, 9, 50, re, im);
        FractalParams rabbit = doc->Params();
        rabbit.juliaRe = re.ToDouble();
        rabbit.juliaIm = im.ToDouble();
        CQuickJuliaWnd expected;
        QVERIFY(expected.CreatePreview());
        expected.RenderPreview(rabbit);
        const DibImage& shown = f.app->m_wndQuickJulia->image();
        QVERIFY(std::memcmp(shown.bits.get(), expected.image().bits.get(),
                            size_t(PREVIEW_SIZE) * PREVIEW_SIZE * 4) == 0);
        // The point is the rabbit's centre: 0 lies in its filled Julia set.
        QVERIFY(shown.Pixel(50, PREVIEW_SIZE - 1 - 50) == 0);
    }

    // A deep view is saved as a version-2 file and opens again to the same image.
    void aSavedDeepViewOpensToTheSameImage() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        DeepView view = DeepSeahorse(3e-25);
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        const std::vector<uint32_t> image = Pixels(doc->Image());
        QVERIFY(doc->DoSave(f.Path("deep.fra"), true));
        QFile file(f.Path("deep.fra"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() > 88);
        QCOMPARE(bytes.mid(4, 4), QByteArray("\x02\0\0\0", 4));

        // A copy, which opens in a window of its own.
        QVERIFY(QFile::copy(f.Path("deep.fra"), f.Path("copy.fra")));
        auto* opened = static_cast<CZelvanDoc*>(f.app->OpenDocumentFile(f.Path("copy.fra")));
        QVERIFY(opened && opened != doc);
        QVERIFY(opened->View().IsDeep());
        QVERIFY(opened->View().Deep().centreRe == doc->View().Deep().centreRe);
        QVERIFY(AppFixture::Computed(opened));
        QVERIFY(Pixels(opened->Image()) == image);
    }
};

QTEST_MAIN(DeepViewTest)
#include "deep_view_test.moc"
