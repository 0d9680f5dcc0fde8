// The colourings of a document: the methods recolour from the data kept of the pixels, a
// colouring belongs to its view in the history and in the file, the dialog shows each change
// and Cancel gives them up, and colour cycling moves the gradient.
#include <QtTest>
#include <cstring>

#include "app_fixture.h"
#include "coloured_render.h"
#include "exr_read_back.h"
#include "resource_ids.h"
#include "scripted_host.h"
#include "view_counts.h"

namespace {

bool SameImage(const DibImage& a, const DibImage& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.Row(0), b.Row(0), a.PixelCount() * sizeof(uint32_t)) == 0;
}

// The image the view's colouring gives, computed on its own.
bool ShowsItsColouring(const CZelvanDoc* doc) {
    DibImage expected;
    return expected.Create(doc->View().Width(), doc->View().Height()) &&
           RenderColoured(doc->View(), expected) && SameImage(doc->Image(), expected);
}

Colouring WithMethod(ColourMethod method) {
    Colouring c;
    c.method = method;
    return c;
}

}  // namespace

class ColouringCommandsTest : public QObject {
    Q_OBJECT
  private slots:

    // The first colouring that needs the data computes the image again to keep it; every
    // colouring after that, the palette of counts too, only colours the image again.
    void methodsRecolourFromTheKeptData() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const DibImage palette = [&] {
            DibImage copy;
            copy.Create(doc->Image().Width(), doc->Image().Height());
            std::memcpy(copy.Row(0), doc->Image().Row(0), copy.PixelCount() * 4);
            return copy;
        }();
        QVERIFY(!doc->DataCoversImage());

        f.frame()->Execute(ID_COLOURING_CONTINUOUS);
        QVERIFY(AppFixture::Computed(doc));
        QCoreApplication::sendPostedEvents();
        QVERIFY(doc->DataCoversImage());
        QCOMPARE(doc->View().Colouring().method, ColourMethod::kContinuous);
        QVERIFY(ShowsItsColouring(doc));

        const uint64_t shown = doc->ViewsShown();
        for (int id : {ID_COLOURING_DISTANCE, ID_COLOURING_SHADING, ID_COLOURING_HISTOGRAM,
                       ID_COLOURING_INTERIOR_PHASE}) {
            f.frame()->Execute(id);
            QVERIFY(!doc->IsComputing());
            QVERIFY2(ShowsItsColouring(doc), qPrintable(QString::number(id)));
        }
        QCOMPARE(doc->ViewsShown(), shown);
        QVERIFY(doc->View().Colouring().shading);

        Colouring plain;
        doc->SetColouring(plain);
        QVERIFY(!doc->IsComputing());
        QVERIFY(SameImage(doc->Image(), palette));
    }

    // A colouring is a setting of its view: the current entry takes it, views zoomed from it
    // keep it, and a saved file gives it back.
    void colouringBelongsToItsView() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_COLOURING_HISTOGRAM);
        QCOMPARE(doc->HistorySize(), size_t(1));
        QVERIFY(doc->ZoomPixels({100, 100, 200, 200}).ok());
        QCOMPARE(doc->View().Colouring().method, ColourMethod::kHistogram);
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QCOMPARE(doc->View().Colouring().method, ColourMethod::kHistogram);
        QVERIFY(AppFixture::Computed(doc));
        QCoreApplication::sendPostedEvents();
        QVERIFY(ShowsItsColouring(doc));

        host.fileName = f.Path("histogramme.fra");
        f.frame()->Execute(ID_FILE_SAVE);
        QVERIFY(host.reports.empty());
        f.frame()->Execute(ID_FILE_CLOSE);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* opened = static_cast<CZelvanDoc*>(f.app->OpenDocumentFile(host.fileName));
        QVERIFY(opened);
        QCOMPARE(opened->View().Colouring(), WithMethod(ColourMethod::kHistogram));
    }

    // The dialog's changes are shown as they are made; Cancel shows the colouring from
    // before again, OK takes the last one.
    void dialogPreviewsAndCancelGivesUp() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const Colouring before = doc->View().Colouring();
        bool previewed = false;
        host.editColouring = [&](Colouring shown,
                                 const std::function<void(const Colouring&)>& preview) {
            shown.method = ColourMethod::kDistance;
            preview(shown);
            previewed = doc->View().Colouring() == shown;
            preview(before);
            return std::optional<Colouring>();
        };
        f.frame()->Execute(ID_COLOURING_SETTINGS);
        QVERIFY(previewed);
        QCOMPARE(doc->View().Colouring(), before);

        host.editColouring = [](Colouring shown, const std::function<void(const Colouring&)>&) {
            shown.method = ColourMethod::kContinuous;
            shown.density = 0.25;
            return std::optional<Colouring>(shown);
        };
        f.frame()->Execute(ID_COLOURING_SETTINGS);
        QCOMPARE(doc->View().Colouring().density, 0.25);
        QVERIFY(AppFixture::Computed(doc));
        QCoreApplication::sendPostedEvents();
        QVERIFY(ShowsItsColouring(doc));
    }

    // The export to an OpenEXR file holds the image and its raw data, from the data kept or
    // computed for it; the counts are the view's.
    void exportToOpenExrHoldsTheRawData() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const std::vector<uint32_t> counts = ViewCounts(doc->View(), kAllThreads);
        QVERIFY(doc->ExportImage(f.Path("palette.exr")));
        QCOMPARE(ReadExr(f.Path("palette.exr").toStdString()).n, counts);
        f.frame()->Execute(ID_COLOURING_CONTINUOUS);
        QVERIFY(AppFixture::Computed(doc));
        QCoreApplication::sendPostedEvents();
        QVERIFY(doc->ExportImage(f.Path("continu.exr")));
        const ReadBack read = ReadExr(f.Path("continu.exr").toStdString());
        QCOMPARE(read.n, counts);
        QCOMPARE(read.nf.size(), doc->Data().fraction.size());
        QVERIFY(std::memcmp(read.nf.data(), doc->Data().fraction.data(), read.nf.size() * 4) == 0);
        QVERIFY(host.reports.empty());
        // Raw data carries no view to open again: the document keeps its name.
        QVERIFY(!doc->GetPathName().endsWith(QStringLiteral(".exr")));
    }

    // Cycling moves the gradient's offset on its own until it is stopped; the palette of
    // counts has no gradient to cycle.
    void cyclingMovesTheGradient() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_COLOURING_CONTINUOUS);
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_COLOURING_CYCLE);
        QVERIFY(doc->IsCycling());
        QVERIFY(WaitFor([&] { return doc->View().Colouring().offset > 0.02; }));
        f.frame()->Execute(ID_COLOURING_CYCLE);
        QVERIFY(!doc->IsCycling());
        const double stopped = doc->View().Colouring().offset;
        QTest::qWait(100);
        QCOMPARE(doc->View().Colouring().offset, stopped);
        QCoreApplication::sendPostedEvents();
        QVERIFY(ShowsItsColouring(doc));
    }
};

QTEST_MAIN(ColouringCommandsTest)
#include "colouring_commands_test.moc"
