// At a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2): the picture is drawn one image
// pixel to one device pixel, and the mouse reaches every image pixel.
#include <QtTest>

#include "app_fixture.h"
#include "resource_ids.h"

class DenseScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        InitNewDocParams();
        QVERIFY(qApp->devicePixelRatio() == 2.0);
    }

    void imagePixelsAreDevicePixels() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const QImage shown = f.view()->viewport()->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        for (const QPoint at :
             {QPoint(0, 0), QPoint(150, 150), QPoint(299, 0), QPoint(37, 211), QPoint(298, 298)}) {
            QVERIFY2(shown.pixel(at) == (0xFF000000u | doc->Image().Pixel(at.x(), at.y())),
                     qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        }
        // The size handle overlaps the last pixel's corner, as at any ratio; 300 image pixels
        // take 150 of Qt's pixels on the screen.
        QCOMPARE(shown.pixel(300, 150), shown.pixel(320, 150));
    }

    // A double click at Qt's (50, 40) is a click at image pixel (100, 80).
    void theMouseMapsThroughTheRatio() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams before = doc->Params();
        QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, QPoint(50, 40));
        const ComplexPoint low = PixelToComplex(before, 95, 85);
        const ComplexPoint high = PixelToComplex(before, 105, 75);
        QCOMPARE(doc->Params().x1, low.re);
        QCOMPARE(doc->Params().y1, low.im);
        QCOMPARE(doc->Params().x2, high.re);
        QCOMPARE(doc->Params().y2, high.im);
    }
};

QTEST_MAIN(DenseScreenTest)
#include "dense_screen_test.moc"
