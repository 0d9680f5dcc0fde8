// Navigation beyond the rectangle, with real events: the wheel around the pointer, Ctrl++
// and Ctrl+- around the centre, the middle button's pan, and the picture kept meanwhile.
#include <QWheelEvent>
#include <QtTest>

#include "app_fixture.h"
#include "resource_ids.h"

namespace {

void Wheel(CZelvanView* view, QPoint at, int delta) {
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &event);
}

// The window of p zoomed by factor around its pixel (x, y).
FractalParams Zoomed(FractalParams p, int x, int y, double factor) {
    const ComplexPoint c = PixelToComplex(p, x, y);
    p.x1 = c.re + (p.x1 - c.re) / factor;
    p.x2 = c.re + (p.x2 - c.re) / factor;
    p.y1 = c.im + (p.y1 - c.im) / factor;
    p.y2 = c.im + (p.y2 - c.im) / factor;
    return p;
}

bool SameWindow(const FractalParams& a, const FractalParams& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

}  // namespace

class NavigationTest : public QObject {
    Q_OBJECT
  private slots:

    // One notch zooms by 2 keeping the point under the pointer; a smooth-scrolling device's
    // parts of a notch add up to one; a notch back zooms out by 2.
    void wheelZoomsAroundThePointer_data() {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<double>("factor");
        QTest::newRow("one notch in") << QList<int>{120} << 2.0;
        QTest::newRow("parts of a notch") << QList<int>{30, 30, 30, 30} << 2.0;
        QTest::newRow("one notch out") << QList<int>{-120} << 0.5;
    }
    void wheelZoomsAroundThePointer() {
        QFETCH(QList<int>, deltas);
        QFETCH(double, factor);
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams before = doc->Params();
        for (int delta : deltas)
            Wheel(f.view(), QPoint(100, 60), delta);
        QVERIFY(SameWindow(doc->Params(), Zoomed(before, 100, 60, factor)));
        QCOMPARE(doc->Params().width, before.width);
        QCOMPARE(doc->HistorySize(), size_t(2));
        QVERIFY(AppFixture::Computed(doc));
    }

    // Notches in quick succession make one view: previous goes back to the view before them.
    void aBurstOfNotchesIsOneHistoryEntry() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams before = doc->Params();
        FractalParams expected = before;
        for (int i = 0; i < 3; ++i) {
            Wheel(f.view(), QPoint(100, 60), 120);
            expected = Zoomed(expected, 100, 60, 2.0);
        }
        QVERIFY(SameWindow(doc->Params(), expected));
        QCOMPARE(doc->HistorySize(), size_t(2));
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QVERIFY(SameWindow(doc->Params(), before));
    }

    // Until the new rows arrive, the picture before is shown scaled where its points go.
    void thePictureBeforeStaysScaledMeanwhile() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        FractalParams p = doc->Params();
        p.quality = 2;
        QVERIFY(doc->CommitRecord(p).ok());
        QVERIFY(AppFixture::Computed(doc));
        const DibImage& image = doc->Image();
        const QRgb oldPixel = 0xFF000000u | image.Pixel(75, 90);  // lands on (0, 30)
        const QRgb oldCentre = 0xFF000000u | image.Pixel(150, 150);
        Wheel(f.view(), QPoint(150, 150), 120);
        // The compute command is on its way: no new row yet.
        QCOMPARE(doc->RowsDone(), 0);
        const QImage shown = f.view()->viewport()->grab().toImage();
        QCOMPARE(shown.pixel(150, 150), oldCentre);
        QCOMPARE(shown.pixel(0, 30), oldPixel);
        QCOMPARE(shown.pixel(1, 31), oldPixel);
        QVERIFY(AppFixture::Computed(doc));
        const QImage computed = f.view()->viewport()->grab().toImage();
        QCOMPARE(computed.pixel(0, 30), 0xFF000000u | image.Pixel(0, 30));
    }

    void keysZoomAroundTheCentre_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("factor");
        QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << 2.0;
        QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << 0.5;
    }
    void keysZoomAroundTheCentre() {
        QFETCH(int, key);
        QFETCH(double, factor);
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams before = doc->Params();
        QTest::keyClick(f.view(), Qt::Key(key), Qt::ControlModifier);
        QVERIFY(SameWindow(doc->Params(), Zoomed(before, 150, 150, factor)));
        QCOMPARE(doc->HistorySize(), size_t(2));
        // Two presses are two views.
        QVERIFY(AppFixture::Computed(doc));
        QTest::keyClick(f.view(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(doc->HistorySize(), size_t(3));
    }

    // Dragging with the middle button moves the view by whole pixels, one view per drag;
    // Escape puts it back.
    void middleButtonPans() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams before = doc->Params();
        QWidget* viewport = f.view()->viewport();
        QTest::mousePress(viewport, Qt::MiddleButton, {}, QPoint(100, 100));
        QMouseEvent move(QEvent::MouseMove, QPointF(130, 80),
                         viewport->mapToGlobal(QPointF(130, 80)), Qt::NoButton, Qt::MiddleButton,
                         {});
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(doc->HistorySize(), size_t(1));
        QTest::mouseRelease(viewport, Qt::MiddleButton, {}, QPoint(130, 80));
        QCOMPARE(doc->HistorySize(), size_t(2));
        // The point that was under pixel (70, 120) is now under the pointer's (100, 100).
        const ComplexPoint moved = PixelToComplex(before, -30, 320);
        const ComplexPoint corner = PixelToComplex(before, 270, 20);
        QCOMPARE(doc->Params().x1, moved.re);
        QCOMPARE(doc->Params().y1, moved.im);
        QCOMPARE(doc->Params().x2, corner.re);
        QCOMPARE(doc->Params().y2, corner.im);
        QCOMPARE(doc->Params().width, 300);
        QVERIFY(AppFixture::Computed(doc));

        QTest::mousePress(viewport, Qt::MiddleButton, {}, QPoint(100, 100));
        QApplication::sendEvent(viewport, &move);
        QTest::keyClick(f.view(), Qt::Key_Escape);
        QTest::mouseRelease(viewport, Qt::MiddleButton, {}, QPoint(130, 80));
        QCOMPARE(doc->HistorySize(), size_t(2));
    }

    // A notch beyond the zoom limit of the description goes on as a deep view; the record
    // before it stays in the history as it was.
    void aNotchPastTheZoomLimitGoesDeep() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        FractalParams p = doc->Params();
        p.x1 = p.y1 = 0;
        p.x2 = p.y2 = 1e-12;
        QVERIFY(doc->CommitRecord(p).ok());
        Wheel(f.view(), QPoint(100, 60), 120);
        QVERIFY(doc->View().IsDeep());
        QCOMPARE(doc->HistorySize(), size_t(3));
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QVERIFY(!doc->View().IsDeep());
        QVERIFY(SameWindow(doc->Params(), p));
    }
};

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
