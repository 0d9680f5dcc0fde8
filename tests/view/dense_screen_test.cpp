// At a device pixel ratio above 1 (run with QT_SCALE_FACTOR=2 and 1.5): the picture is drawn
// one image pixel to one device pixel, and the mouse reaches every image pixel.
#include <QCursor>
#include <QPainter>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <cstring>

#include "app_fixture.h"
#include "dib_picture.h"
#include "orbit.h"
#include "quick_julia_wnd.h"
#include "resource_ids.h"

namespace {

// A device pixel of the client area that only a pointer between two of Qt's (logical) pixels
// reaches, at a ratio of 2 (odd) and of 1.5 (two past a multiple of 3), and one that a whole
// logical pixel reaches at both.
const QPoint kAt(101, 83);
const QPoint kTo(160, 124);

// Mouse input as the window system hands it to Qt: to the main window, with the pointer on
// device pixel `pixel` of the view's client area, that is at a fraction of a logical pixel.
class Pointer {
  public:
    explicit Pointer(CZelvanView* view) : m_view(view) {}

    // The screen position, in logical pixels, of device pixel `pixel` of the client area.
    QPointF Global(QPoint pixel) const {
        return QPointF(Window()->mapToGlobal(QPoint())) + Local(pixel);
    }

    void Move(QPoint pixel, Qt::MouseButtons held = Qt::NoButton) {
        Send(pixel, held, Qt::NoButton, QEvent::MouseMove, 1);
    }
    void Press(QPoint pixel, Qt::MouseButton button) {
        Send(pixel, button, button, QEvent::MouseButtonPress, 1);
    }
    void Release(QPoint pixel, Qt::MouseButton button) {
        // Presses later on are no double click of this one.
        Send(pixel, Qt::NoButton, button, QEvent::MouseButtonRelease, 1000);
    }
    void DoubleClick(QPoint pixel) {
        Send(pixel, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, 1);
        Send(pixel, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, 1);
        Press(pixel, Qt::LeftButton);
        Release(pixel, Qt::LeftButton);
    }

  private:
    QWindow* Window() const { return m_view->window()->windowHandle(); }
    QPointF Local(QPoint pixel) const {
        const qreal ratio = Window()->devicePixelRatio();
        const QPoint origin = m_view->viewport()->mapTo(m_view->window(), QPoint());
        return QPointF((origin.x() * ratio + pixel.x()) / ratio,
                       (origin.y() * ratio + pixel.y()) / ratio);
    }
    // The event comes `after` milliseconds after the one before.
    void Send(QPoint pixel, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
              int after) {
        m_nTimestamp += after;
        qt_handleMouseEvent(Window(), Local(pixel), Global(pixel), state, button, type, {},
                            m_nTimestamp);
    }

    CZelvanView* m_view;
    int m_nTimestamp = 100000;
};

// The window of the image pixels from (left, bottom) to (right, top) of p.
ComplexWindow WindowOfPixels(const FractalParams& p, int left, int top, int right, int bottom) {
    const ComplexPoint low = PixelToComplex(p, left, bottom);
    const ComplexPoint high = PixelToComplex(p, right, top);
    return {low.re, low.im, high.re, high.im};
}

bool ShowsWindow(const FractalParams& p, const ComplexWindow& w) {
    return p.x1 == w.x1 && p.y1 == w.y1 && p.x2 == w.x2 && p.y2 == w.y2;
}

QImage Grab(CZelvanView* view) {
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The image with the orbit of its pixel q drawn over it, as the view draws it: in device
// pixels on a device of the screen's ratio.
QImage WithOrbit(const CZelvanDoc* doc, QPoint q) {
    const qreal ratio = qApp->devicePixelRatio();
    QImage image = CopyImage(doc->Image());
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    DrawOrbit(painter, doc->Params(), PixelToComplex(doc->Params(), q.x(), q.y()));
    return image;
}

// The pixels of the image where shot differs from expected, but for the size handle's corner.
int Differences(const QImage& shot, const QImage& expected) {
    int n = 0;
    for (int y = 0; y < expected.height() - 8; ++y) {
        for (int x = 0; x < expected.width() - 8; ++x)
            n += shot.pixel(x, y) != expected.pixel(x, y);
    }
    return n;
}

}  // namespace

class DenseScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        QVERIFY(qApp->devicePixelRatio() > 1);
    }

    void imagePixelsAreDevicePixels() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const QImage shown = f.view()->viewport()->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), qApp->devicePixelRatio());
        for (const QPoint at :
             {QPoint(0, 0), QPoint(150, 150), QPoint(299, 0), QPoint(37, 211), QPoint(298, 298)}) {
            QVERIFY2(shown.pixel(at) == (0xFF000000u | doc->Image().Pixel(at.x(), at.y())),
                     qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        }
        // The size handle overlaps the last pixel's corner, as at any ratio; 300 image pixels
        // take fewer of Qt's pixels on the screen.
        QCOMPARE(shown.pixel(300, 150), shown.pixel(320, 150));
    }

    // A double click at Qt's (50, 40) is a click at image pixel (50, 40) times the ratio.
    void theMouseMapsThroughTheRatio() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams before = doc->Params();
        QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, QPoint(50, 40));
        const qreal ratio = qApp->devicePixelRatio();
        const QPoint q(int(50 * ratio), int(40 * ratio));
        QVERIFY(ShowsWindow(doc->Params(),
                            WindowOfPixels(before, q.x() - 5, q.y() - 5, q.x() + 5, q.y() + 5)));
    }

    // The read-out, the preview and the orbit take the device pixel under the pointer.
    void theReadOutThePreviewAndTheOrbitReachEveryPixel() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        CZelvanView* view = f.view();
        QVERIFY(AppFixture::Computed(doc));
        if (!f.app->m_bQuickJuliaVisible)
            f.frame()->Execute(ID_VIEW_QUICK_JULIA);
        f.frame()->Execute(ID_VIEW_DRAW_SEQUENCE);
        Pointer pointer(view);
        // Qt's cursor has whole logical pixels only, as a real display reports it.
        QCursor::setPos(pointer.Global(kAt).toPoint());
        pointer.Move(kAt);
        const QString status = view->m_strStatus;
        const DibImage& preview = f.app->m_wndQuickJulia->image();
        const std::vector<uint32_t> previewed(preview.bits.get(),
                                              preview.bits.get() + PREVIEW_SIZE * PREVIEW_SIZE);
        const QImage shot = Grab(view);

        // The orbit drawn is kAt's, not that of a pixel next to it (the painter may place a
        // step of a line one pixel apart).
        const int differences = Differences(shot, WithOrbit(doc, kAt));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0)
                    QVERIFY(differences < Differences(shot, WithOrbit(doc, kAt + QPoint(dx, dy))));
            }
        }
        view->OnMouseMove(kAt);
        QCOMPARE(status, view->m_strStatus);
        QVERIFY(std::memcmp(previewed.data(), preview.bits.get(), previewed.size() * 4) == 0);
        view->OnMouseMove(kAt + QPoint(1, 1));
        QVERIFY(status != view->m_strStatus);
    }

    // Zooms, Julia sets and pans from a pointer between logical pixels, each against the
    // window the device pixels give.
    void gesturesReachEveryPixel_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("double click") << "double click";
        QTest::newRow("selection and double click") << "selection";
        QTest::newRow("right click") << "right click";
        QTest::newRow("middle-button pan") << "pan";
    }
    void gesturesReachEveryPixel() {
        QFETCH(QString, gesture);
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        CZelvanView* view = f.view();
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams before = doc->Params();
        Pointer pointer(view);
        if (gesture == "double click") {
            pointer.DoubleClick(kAt);
            QVERIFY(ShowsWindow(doc->Params(), WindowOfPixels(before, kAt.x() - 5, kAt.y() - 5,
                                                              kAt.x() + 5, kAt.y() + 5)));
        } else if (gesture == "selection") {
            pointer.Press(kAt, Qt::LeftButton);
            pointer.Move(kTo, Qt::LeftButton);
            pointer.Release(kTo, Qt::LeftButton);
            QVERIFY(view->m_selectionTracker.m_rect == (CRect{kAt.x(), kAt.y(), kTo.x(), kTo.y()}));
            pointer.DoubleClick((kAt + kTo) / 2);
            QVERIFY(ShowsWindow(doc->Params(),
                                WindowOfPixels(before, kAt.x(), kAt.y(), kTo.x(), kTo.y())));
        } else if (gesture == "right click") {
            pointer.Press(kAt, Qt::RightButton);
            pointer.Release(kAt, Qt::RightButton);
            QCOMPARE(f.documentCount(), 2);
            const ComplexPoint c = PixelToComplex(before, kAt.x(), kAt.y());
            QVERIFY(f.doc()->Params().isJulia);
            QCOMPARE(f.doc()->Params().juliaRe, c.re);
            QCOMPARE(f.doc()->Params().juliaIm, c.im);
        } else {
            pointer.Press(kAt, Qt::MiddleButton);
            pointer.Move(kTo, Qt::MiddleButton);
            pointer.Release(kTo, Qt::MiddleButton);
            const QPoint d = kTo - kAt;
            QVERIFY(ShowsWindow(doc->Params(),
                                WindowOfPixels(before, -d.x(), -d.y(), before.width - d.x(),
                                               before.height - d.y())));
        }
    }

    // The wheel zooms around the device pixel under the pointer: its point stays where it is.
    void theWheelZoomsAroundThePixelUnderThePointer() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        CZelvanView* view = f.view();
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams before = doc->Params();
        const QPointF at = QPointF(kAt) / qApp->devicePixelRatio();
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        const FractalParams& after = doc->Params();
        QCOMPARE(doc->HistorySize(), size_t(2));
        const double pixel = (after.x2 - after.x1) / after.width;
        const ComplexPoint fixed = PixelToComplex(before, kAt.x(), kAt.y());
        const ComplexPoint now = PixelToComplex(after, kAt.x(), kAt.y());
        QVERIFY(std::fabs(now.re - fixed.re) < pixel / 1000);
        QVERIFY(std::fabs(now.im - fixed.im) < pixel / 1000);
    }
};

QTEST_MAIN(DenseScreenTest)
#include "dense_screen_test.moc"
