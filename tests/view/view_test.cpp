// The view driven by real mouse and keyboard events: zooms, Julia sets, the size handle, the
// read-out, the preview, the orbit, painting and copy.
#include <QClipboard>
#include <QMdiArea>
#include <QtTest>

#include "app_fixture.h"
#include "kernels.h"
#include "resource_ids.h"

namespace {

// Grabbing renders the viewport on the spot, so the image shows what the view paints now, with no
// wait for the screen. Its coordinates are those the mouse events use.
QImage Grab(CZelvanView* view) {
    return view->viewport()->grab().toImage();
}

// The document's pixels carry no alpha, while QImage::pixel gives opaque ones: without the 0xFF on
// top no comparison with a grab would hold.
QRgb DocPixel(CZelvanDoc* doc, int x, int y) {
    return 0xFF000000u | doc->Image().Pixel(x, y);
}

}  // namespace

// Each slot builds its own AppFixture. Most wait for Computed before the first event, so that
// clicks and grabs meet a finished picture.
class ViewTest : public QObject {
    Q_OBJECT
  private slots:

    void dragThenDoubleClickZoomsIntoTheSelection() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        QWidget* vp = f.view()->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseMove(vp, QPoint(160, 90));
        QTest::mouseMove(vp, QPoint(200, 150));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(f.view()->HasSelection());
        // The rectangle keeps the press and the release points as its corners: 100 wide and 100
        // high, a square, which matters for the image size below.
        QCOMPARE(f.view()->m_selectionTracker.m_rect, (CRect{100, 50, 200, 150}));
        QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(150, 100));
        QCOMPARE(doc->HistorySize(), size_t(2));
        const FractalParams& p = doc->Params();
        FractalParams d = DefaultParams();
        // Rows grow downwards but the imaginary part grows upwards, so (x1, y1) comes from the
        // bottom-left corner of the selection, pixel (100, 150), and (x2, y2) from the top-right,
        // (200, 50). With 4/300 per pixel that is -0.667 to 0.667 by 0 to 1.333.
        QCOMPARE(p.x1, PixelToComplex(d, 100, 150).re);
        QCOMPARE(p.y1, PixelToComplex(d, 100, 150).im);
        QCOMPARE(p.x2, PixelToComplex(d, 200, 50).re);
        QCOMPARE(p.y2, PixelToComplex(d, 200, 50).im);
        // A square selection has the shape of the old image, so the size stays as it was.
        QCOMPARE(p.width, 300);
        QCOMPARE(p.height, 300);
        QVERIFY(!f.view()->HasSelection());
        QVERIFY(AppFixture::Computed(doc));

        // With Shift the zoom opens in a new window; the first keeps its fractal and selection.
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(vp, QPoint(110, 60));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(110, 60));
        // Kept now because f.view() and f.doc() follow the active window: after the zoom with
        // Shift they give the new one.
        CZelvanView* first = f.view();
        const FractalParams before = doc->Params();
        QTest::mouseDClick(vp, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 30));
        QCOMPARE(f.documentCount(), 2);
        CZelvanDoc* zoomed = f.doc();
        QVERIFY(zoomed != doc);
        // The new window starts a history of its own, with nothing before its first view; hence
        // previous is disabled there.
        QCOMPARE(zoomed->HistorySize(), size_t(1));
        QVERIFY(!f.frame()->QueryCommand(ID_VIEW_PREVIOUS).m_bEnabled);
        // The 300 x 300 image has 90000 pixels. At 2 to 1 the width is the root of 180000, 424.26,
        // and the height half of it, 212.13, both cut to whole pixels.
        QCOMPARE(zoomed->Params().width, 424);  // twice as wide as high, same pixel count
        QCOMPARE(zoomed->Params().height, 212);
        QVERIFY(doc->Params() == before);
        QVERIFY(first->HasSelection());
        QVERIFY(AppFixture::Computed(zoomed));
    }

    void doubleClickWithoutSelectionZoomsTenPixels() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, QPoint(150, 150));
        const FractalParams& p = f.doc()->Params();
        QCOMPARE(p.width, 300);
        QCOMPARE(p.height, 300);
        // Ten pixels of 4/300 each make 40/300, about 0.133. The tolerance is for the rounding in
        // the bounds and their difference.
        QVERIFY(qAbs((p.x2 - p.x1) - 40.0 / 300) < 1e-12);
        // The panes are read only after this call, which brings their text up to date with the
        // view. The first view is 4 wide, so the zoom is 4 / (40/300) = 30.
        f.frame()->UpdateCommandUI();
        QCOMPARE(f.frame()->pane(ID_INDICATOR_ZOOM)->text(), QString::fromUtf8("\u00D7 30"));
    }

    // The panes write numbers as the C library does: an exact half goes to the even side.
    void panesRoundAsTheCLibrary() {
        AppFixture f;
        FractalParams p = f.doc()->Params();
        p.x1 = -0.8, p.x2 = 0.8;  // 4 / 1.6 is 2.5
        p.y1 = -0.8, p.y2 = 0.8;
        QVERIFY(f.doc()->CommitRecord(p).ok());
        QVERIFY(AppFixture::Computed(f.doc()));
        f.frame()->UpdateCommandUI();
        // Rounding halves upwards would show 3 here. The 1.6 is not exact in binary, but the
        // quotient still rounds to exactly 2.5, so the case is a true half.
        QCOMPARE(f.frame()->pane(ID_INDICATOR_ZOOM)->text(), QString::fromUtf8("\u00D7 2"));
    }

    void rightClickOpensTheJuliaSet() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        // Column 75 is -2 + 75 * 4/300 = -1 and row 150 is the real axis, so c = -1 exactly.
        QTest::mouseClick(f.view()->viewport(), Qt::RightButton, {}, QPoint(75, 150));
        QCOMPARE(f.documentCount(), 2);
        CZelvanDoc* julia = f.doc();
        QVERIFY(julia->Params().isJulia);
        QCOMPARE(julia->Params().juliaRe, -1.0);
        QCOMPARE(julia->Params().juliaIm, 0.0);
        QVERIFY(KernelOf(julia->Params()) == KernelFor(2, true));
        QCOMPARE(julia->HistorySize(), size_t(1));
        // On a Julia set a right click does nothing.
        QTest::mouseClick(f.view()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(f.documentCount(), 2);

        // With Shift, in the same window: previous goes back to the Mandelbrot set.
        f.frame()->mdiArea()->activatePreviousSubWindow();
        // Makes sure the Mandelbrot window is the active one again; otherwise the next click would
        // land on the Julia set, where it does nothing.
        QCOMPARE(f.doc(), doc);
        QTest::mouseClick(f.view()->viewport(), Qt::RightButton, Qt::ShiftModifier,
                          QPoint(150, 75));
        QCOMPARE(f.documentCount(), 2);
        QVERIFY(doc->Params().isJulia);
        // The Julia set is a second entry in the same document's history, which is what lets
        // previous leave it.
        QCOMPARE(doc->HistorySize(), size_t(2));
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QVERIFY(!doc->Params().isJulia);
    }

    void squareSelectionWithShiftAndClippingAtTheEdge() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        QWidget* vp = f.view()->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(20, 20));
        // QTest::mouseMove takes no modifiers, so the general mouseEvent is used to move with
        // Shift held.
        QTest::mouseEvent(QTest::MouseMove, vp, Qt::NoButton, Qt::ShiftModifier, QPoint(120, 60));
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::ShiftModifier, QPoint(120, 60));
        // The drag spans 100 by 40; with Shift the shorter side counts, which gives a square of 40
        // from the press point.
        QCOMPARE(f.view()->m_selectionTracker.m_rect, (CRect{20, 20, 60, 60}));
        // Moved against the right edge, the selection is cut by it.
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(40, 40));
        // The press is inside the selection, so this moves it instead of starting another. Shifted
        // by 250 it would span 270 to 310; cut at 300, it is 30 wide.
        QTest::mouseMove(vp, QPoint(290, 40));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(290, 40));
        const CRect r = f.view()->m_selectionTracker.m_rect;
        QCOMPARE(r.right, 300);
        QVERIFY(r.Width() < 40);
        // Escape cancels a rubber band: no selection remains.
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(200, 200));
        QTest::mouseMove(vp, QPoint(250, 250));
        // The button is still down and no release follows, so it is Escape alone that ends the
        // tracking.
        QTest::keyClick(vp, Qt::Key_Escape);
        QVERIFY(!f.view()->HasSelection());
        QVERIFY(!f.view()->m_bTracking);
    }

    void sizeHandleResizesKeepingTheShape() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        QWidget* vp = f.view()->viewport();
        // The image covers pixels 0 to 299, so (300, 300) is the first point outside its corner,
        // on the handle.
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseMove(vp, QPoint(360, 330));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(360, 330));
        // The pointer asks for 360 by 330. The square shape is kept, and both sides become 360. A
        // new size is not a new view, so the history keeps its one entry.
        QCOMPARE(f.doc()->Params().width, 360);
        QCOMPARE(f.doc()->Params().height, 360);
        QCOMPARE(f.doc()->HistorySize(), size_t(1));
        QVERIFY(AppFixture::Computed(f.doc()));
        // Dragged past the left edge: the smallest image, never a width of 0.
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(360, 360));
        // The handle moved with the corner, so this second drag had to start from (360, 360).
        QTest::mouseMove(vp, QPoint(-50, -50));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(0, 0));
        QVERIFY(f.doc()->Params().width >= 1);
        QVERIFY(f.doc()->Params().height >= 1);
    }

    void statusFollowsTheMouseAndFeedsThePreview() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        QWidget* vp = f.view()->viewport();
        QTest::mouseMove(vp, QPoint(150, 150));
        // Pixel (150, 150) is c = 0, whose orbit never leaves 0: the count is given as infinite.
        QCOMPARE(f.view()->m_strStatus, QString("r = 0.0000  i = 0.0000  n = (infini)"));
        QTest::mouseMove(vp, QPoint(1, 1));
        // One pixel in from the corner is -2 + 4/300 = -1.98667. This c is about 2.8 from 0,
        // already beyond 2, so n is 0.
        QCOMPARE(f.view()->m_strStatus, QString("r = -1.9867  i = 1.9867  n = 0"));
        f.frame()->UpdateCommandUI();
        QCOMPARE(f.frame()->pane(ID_INDICATOR_POINT)->text(), f.view()->m_strStatus);
        // Beyond the 300 x 300 image there is no point to read out, and the text is emptied.
        QTest::mouseMove(vp, QPoint(500, 500));
        QVERIFY(f.view()->m_strStatus.isEmpty());

        // Over c = 0 the preview is the unit disc: black, radius 25 pixels around (50, 50).
        QTest::mouseMove(vp, QPoint(150, 150));
        const DibImage& preview = f.app->m_wndQuickJulia->image();
        // Turns a row counted from the bottom into one counted from the top of the 100 rows: 50
        // becomes 49.
        auto black = [&](int col, int rowFromBottom) {
            return preview.Pixel(col, 99 - rowFromBottom) == 0;
        };
        // At 25 pixels to the unit, 24 pixels from the centre is 0.96, which shrinks to 0 when
        // squared again and again, and 26 is 1.04, which passes 2 at the fifth squaring. The pairs
        // thus pin the edge of the disc to within two pixels.
        QVERIFY(black(50, 50));
        QVERIFY(black(50 + 24, 50));
        QVERIFY(!black(50 + 26, 50));
        QVERIFY(black(50, 50 - 24));
        QVERIFY(!black(50, 50 - 26));
        QVERIFY(!black(80, 50));  // 1.2 escapes after one step
    }

    void paintsTheImageAxesAndHandle() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_VIEW_AXES);
        QImage shot = Grab(f.view());
        QCOMPARE(shot.pixel(10, 20), DocPixel(doc, 10, 20));
        QCOMPARE(shot.pixel(290, 280), DocPixel(doc, 290, 280));
        // The axes cross at (150, 150); long marks at 0, 75, 150, 225.
        QCOMPARE(shot.pixel(150, 10), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(10, 150), qRgb(255, 255, 255));
        // A long mark reaches 3 pixels to each side of the axis on row 150, so both its ends, 147
        // and 153, are tested.
        QCOMPARE(shot.pixel(75, 147), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(75, 153), qRgb(255, 255, 255));
        // A short mark covers rows 149 to 151 only; on row 152 the image must show through.
        QCOMPARE(shot.pixel(75 + 18, 152), DocPixel(doc, 75 + 18, 152));  // short mark: 3 pixels
        // The navy size handle outside the bottom-right corner; window colour around.
        QCOMPARE(shot.pixel(301, 301), qRgb(0, 0, 128));
        const uint32_t w = CZelvanDoc::WindowColor();
        // The window colour has no alpha either, as with the image's pixels.
        QCOMPARE(shot.pixel(400, 100), 0xFF000000u | w);
    }

    void orbitIsWhiteInsideAndRedOutside() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_VIEW_DRAW_SEQUENCE);
        QVERIFY(f.app->m_bDrawSequence);
        QWidget* vp = f.view()->viewport();
        // c = -1 stays inside: 0 -> -1 -> 0 ..., a white segment on the real axis.
        QCursor::setPos(vp->mapToGlobal(QPoint(75, 150)));
        QImage shot = Grab(f.view());
        // The segment runs along row 150 from column 150 (0) to column 75 (-1); column 110 is
        // between them.
        QCOMPARE(shot.pixel(110, 150), qRgb(255, 255, 255));
        // c = 1.5 + 1.5i lies outside at once: the first segment from 0 is red.
        QCursor::setPos(vp->mapToGlobal(QPoint(262, 37)));
        shot = Grab(f.view());
        // Halfway from (150, 150), the pixel of 0, to the pointer at (262, 37).
        QCOMPARE(shot.pixel(206, 93), qRgb(255, 0, 0));
    }

    void copyPutsTheImageOnTheClipboard() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_EDIT_COPY);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(300, 300));
        // The first and last rows and columns are among the samples, so a copy shifted by a pixel
        // or cut short would be noticed.
        for (int y : {0, 77, 150, 299}) {
            for (int x : {0, 33, 150, 299})
                QCOMPARE(copied.pixel(x, y), DocPixel(doc, x, y));
        }
    }

    void settingsCommandsRecomputeInPlace() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        // Makes a second view first: the history then has an entry to go back to, and the settings
        // below can be seen to change only the current one.
        QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(AppFixture::Computed(doc));
        QCOMPARE(doc->HistorySize(), size_t(2));
        // A command and what must hold right after it, before the picture is computed. High
        // quality comes twice because choosing it again must keep it, not switch it off.
        struct Step {
            int id;
            std::function<bool(const FractalParams&)> holds;
        } steps[] = {
            {ID_FRACTAL_GRAYSCALE, [](auto& p) { return p.grayscale == 1; }},
            {ID_FRACTAL_INVERT, [](auto& p) { return p.invert == 1; }},
            {ID_QUALITY_HIGH, [](auto& p) { return p.quality == 2; }},
            {ID_QUALITY_HIGH, [](auto& p) { return p.quality == 2; }},
            {ID_EQUATION_DEGREE1 + 4, [](auto& p) { return p.exponent == 5u; }},
            {ID_INFINITE_COLOR_AUTO, [](auto& p) { return p.infiniteColor == kAutoInfiniteColor; }},
        };
        // The settings add up from step to step; after the loop the exponent is 5 and the quality
        // 2, as the checks below expect.
        for (const Step& step : steps) {
            f.frame()->Execute(step.id);
            QVERIFY(step.holds(doc->Params()));
            QCOMPARE(doc->HistorySize(), size_t(2));
            QVERIFY(AppFixture::Computed(doc));
        }
        QVERIFY(KernelOf(doc->Params()) == KernelFor(5, false));
        f.frame()->UpdateCommandUI();
        for (QAction* a : f.frame()->actionsFor(ID_EQUATION_DEGREE1 + 4))
            QVERIFY(a->isChecked());
        for (QAction* a : f.frame()->actionsFor(ID_QUALITY_HIGH))
            QVERIFY(a->isChecked());
        // Choosing the exponent already in use changes nothing, not even the status.
        f.frame()->SetMessageText(QStringLiteral("témoin"));
        // A new computation would replace the message, so the marker text still there shows that
        // none was started.
        f.frame()->Execute(ID_EQUATION_DEGREE1 + 4);
        QVERIFY(!doc->IsComputing());
        QCOMPARE(f.message(), QString::fromUtf8("témoin"));
        // The settings stay with the view: previous then next comes back to them.
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        // The first view has kept its own quality of 0: the commands touched only the second
        // entry.
        QCOMPARE(doc->Params().quality, 0);
        f.frame()->Execute(ID_VIEW_NEXT);
        QCOMPARE(doc->Params().quality, 2);
        QVERIFY(doc->Params().grayscale);
    }

    void arrowKeysNudgeThePointer() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        QWidget* vp = f.view()->viewport();
        f.view()->setFocus();
        QCursor::setPos(vp->mapToGlobal(QPoint(100, 100)));
        QTest::keyPress(f.view(), Qt::Key_Left);
        // Left is still held, so this press moves the pointer left once more: 100, 99, 98. The
        // releases move nothing.
        QTest::keyPress(f.view(), Qt::Key_Right);  // left wins
        QTest::keyRelease(f.view(), Qt::Key_Right);
        QTest::keyRelease(f.view(), Qt::Key_Left);
        QCOMPARE(vp->mapFromGlobal(QCursor::pos()), QPoint(98, 100));
        QTest::keyClick(f.view(), Qt::Key_Down);
        // The column stays at 98, so neither released key still acts.
        QCOMPARE(vp->mapFromGlobal(QCursor::pos()), QPoint(98, 101));
        QVERIFY(f.view()->m_strStatus.startsWith("r = "));
    }
};

// Makes the main() that runs the slots. The moc file is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(ViewTest)
#include "view_test.moc"
