// The way to the nearest minibrot: from the pointer over the image (Ctrl+M), from the centre
// when the pointer is elsewhere (the menu), deep when the minibrot needs it, and the messages
// when there is none.
#include <QtTest>

#include "app_fixture.h"
#include "nucleus.h"
#include "resource_ids.h"
#include "scripted_host.h"

namespace {

void MoveTo(CZelvanView* view, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(view->viewport(), &move);
}

FractalParams Window(double re, double im, double width, int32_t quality) {
    FractalParams p = DefaultParams();
    p.x1 = re - width / 2, p.x2 = re + width / 2;
    p.y1 = im - width / 2, p.y2 = im + width / 2;
    p.quality = quality;
    return p;
}

double CentreRe(const FractalView& view) {
    return view.AsDeep().centreRe.ToDouble();
}
double CentreIm(const FractalView& view) {
    return view.AsDeep().centreIm.ToDouble();
}

}  // namespace

class LocateTest : public QObject {
    Q_OBJECT
  private slots:

    // Over the airship of the first view (pixel 18 of 300 is about -1.76), Ctrl+M goes to
    // its nucleus, four times its size wide, in one step of the history.
    void ctrlMGoesToTheMinibrotUnderThePointer() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        MoveTo(f.view(), QPoint(18, 150));
        QTest::keyClick(f.view(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(host.ReportTexts(), QStringList());
        QCOMPARE(doc->HistorySize(), size_t(2));
        const FractalView& view = doc->View();
        QVERIFY(!view.IsDeep());
        // To the last bits of the doubles that hold it.
        QVERIFY(std::fabs(CentreRe(view) + 1.754877666246693) < 1e-14);
        QVERIFY(std::fabs(CentreIm(view)) < 1e-14);
        const double width = view.Record().x2 - view.Record().x1;
        QVERIFY(std::fabs(width - 4 * 0.019035) < 1e-4);
        QCOMPARE(view.Width(), 300);
        QCOMPARE(view.Record().quality, 0);
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QCOMPARE(doc->Params(), DefaultParams());
    }

    // From the menu the pointer is on the menu: the centre of the view is the point. The
    // pointer went over the image first, and then left it.
    void theMenuStartsFromTheCentre() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(doc->CommitRecord(Window(-0.1565, 1.0323, 0.02, 1)).ok());
        MoveTo(f.view(), QPoint(10, 10));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(f.view()->viewport(), &leave);
        f.frame()->Execute(ID_FRACTAL_LOCATE_MINIBROT);
        QCOMPARE(host.ReportTexts(), QStringList());
        QCOMPARE(doc->HistorySize(), size_t(3));
        QVERIFY(std::fabs(CentreRe(doc->View()) + 0.156520166833755) < 1e-12);
        QVERIFY(std::fabs(CentreIm(doc->View()) - 1.032247108922832) < 1e-12);
    }

    // 1e-48 wide beside the Misiurewicz point i, with a colouring of its own: the minibrot
    // of period 134 there is some 1e-100 across, a deep view that keeps the limit and the
    // colouring, and the zoom pane says how deep.
    void aDeepMinibrotGivesADeepView() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        DeepView deep = DeepViewFromParams(DefaultParams());
        deep.extent = FloatExp(1e-48);
        deep.maxIter = 1000;
        FitPrecision(deep);
        QVERIFY(deep.centreRe.Parse("3e-50"));
        QVERIFY(deep.centreIm.Parse("1.00000000000000000000000000000000000000000000000002"));
        QVERIFY(doc->CommitDeep(deep).ok());
        Colouring colouring;
        colouring.method = ColourMethod::kContinuous;
        doc->SetColouring(colouring);
        f.frame()->Execute(ID_FRACTAL_LOCATE_MINIBROT);
        QCOMPARE(host.ReportTexts(), QStringList());
        QCOMPARE(doc->HistorySize(), size_t(3));
        const FractalView& view = doc->View();
        QVERIFY(view.IsDeep());
        QCOMPARE(view.Limit(), 1000u);
        QCOMPARE(view.Colouring(), colouring);
        const double log10Extent = view.Deep().extent.Log2() / std::log2(10.0);
        QVERIFY2(log10Extent > -101 && log10Extent < -98, qPrintable(QString::number(log10Extent)));
        // The nucleus agrees with the engine's own search from the view's centre.
        CxMp centre(deep.centreRe, deep.centreIm);
        const std::optional<Minibrot> found = FindMinibrotInView(deep, centre, 1000);
        QVERIFY(found.has_value());
        QCOMPARE(found->period, 134u);
        QCOMPARE(view.Deep().centreRe, MinibrotView(deep, *found).centreRe);
        QVERIFY(AppFixture::Computed(doc, 30000));
    }

    void nothingToFindIsSaidInFrench_data() {
        QTest::addColumn<FractalParams>("view");
        QTest::addColumn<QString>("message");
        FractalParams julia = DefaultParams();
        julia.isJulia = 1;
        julia.juliaRe = -0.75;
        QTest::newRow("julia") << julia
                               << "Les mini-ensembles ne se cherchent que dans l'ensemble de "
                                  "Mandelbrot de degré 2 à 10.";
        FractalParams linear = DefaultParams();
        linear.exponent = 1;
        QTest::newRow("degree 1") << linear
                                  << "Les mini-ensembles ne se cherchent que dans l'ensemble "
                                     "de Mandelbrot de degré 2 à 10.";
        QTest::newRow("outside the set")
            << Window(3.0, 3.0, 0.1, 0)
            << "Aucun mini-ensemble n'a été trouvé près de ce point (période 64 au plus).";
    }
    void nothingToFindIsSaidInFrench() {
        QFETCH(FractalParams, view);
        QFETCH(QString, message);
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(doc->CommitRecord(view).ok());
        f.frame()->Execute(ID_FRACTAL_LOCATE_MINIBROT);
        QCOMPARE(host.ReportTexts(), QStringList{message});
        QCOMPARE(doc->HistorySize(), size_t(2));
    }
};

QTEST_MAIN(LocateTest)
#include "locate_test.moc"
