// Thousands of compute, stop, resume, history, resize, zoom and close steps on several
// documents at once, in a random order with a fixed seed.
#include <QMdiArea>
#include <QtTest>
#include <random>

#include "app_fixture.h"
#include "doc_template.h"
#include "render_worker.h"
#include "resource_ids.h"

namespace {

// Renders p outside any document, in one go, as the reference image. The pixels are copied out
// because the DibImage lives only for this call.
std::vector<uint32_t> FreshRender(const FractalParams& p) {
    DibImage image;
    image.Create(p.width, p.height);
    RenderImage(p, image);
    return std::vector<uint32_t>(image.bits.get(), image.bits.get() + image.PixelCount());
}

}  // namespace

class StressTest : public QObject {
    Q_OBJECT
  private slots:

    void randomStepsKeepEveryDocumentSound() {
        AppFixture f;
        std::mt19937 random(20261222);
        // Gives 0 to n - 1, so n must not be 0. The plain remainder of mt19937, whose output the
        // standard fixes, repeats the same steps with each standard library.
        auto pick = [&](int n) { return int(random() % unsigned(n)); };
        // Documents whose image was computed from row 0 in one go since it was last cleared:
        // those must equal a fresh render. A stop and resume samples rows differently.
        std::map<CZelvanDoc*, bool> clean;
        auto documents = [&] { return f.app->m_pDocTemplate->documents(); };
        int checked = 0;
        for (int step = 0; step < 4000; ++step) {
            // A fresh copy of the list for each step, since a step may open or close documents.
            // The sizes tested below are those from before the step.
            auto docs = documents();
            if (docs.empty()) {
                f.frame()->Execute(ID_FILE_NEW);
                continue;
            }
            auto* doc = static_cast<CZelvanDoc*>(docs[size_t(pick(int(docs.size())))]);
            // Read before the switch, because stopping changes the answer. Only a stop that
            // interrupts a running computation costs the document its clean mark.
            const bool wasComputing = doc->IsComputing();
            switch (pick(9)) {
                case 0:
                    doc->OnFractalStop();
                    if (wasComputing)
                        clean[doc] = false;
                    break;
                case 1:
                    if (!doc->IsComputing()) {
                        // A full image is computed again from row 0, so it becomes clean. A partly
                        // done one keeps its mark: after a stop that is false, and resuming
                        // doesn't change it. The row count is read before the start can reset it.
                        if (doc->RowsDone() >= doc->Params().height)
                            clean[doc] = true;
                        doc->OnFractalCompute();
                    }
                    break;
                case 2:
                case 3: {
                    const bool back = pick(2);
                    if (back ? doc->HasPrevious() : doc->HasNext()) {
                        doc->RunCommand(back ? ID_VIEW_PREVIOUS : ID_VIEW_NEXT);
                        clean[doc] = true;
                    }
                    break;
                }
                case 4:
                    doc->ResizeImage(1 + pick(160));
                    clean[doc] = true;
                    break;
                case 5: {
                    FractalParams p = doc->Params();
                    // With x from 0 to 4 and pick(100) giving 50, the factor is 0.5 and w is 2: x
                    // runs from 0.6 to 2.6, and y moves up by 0.4 and spans 1.4. x2 must come
                    // after x1, as it builds on the moved value.
                    const double w = (p.x2 - p.x1) * (0.2 + 0.6 * pick(100) / 100.0);
                    p.x1 += w * 0.3, p.x2 = p.x1 + w, p.y1 += w * 0.2, p.y2 = p.y1 + w * 0.7;
                    p.quality = pick(2);
                    doc->ApplyParams(p);
                    doc->CommitParams();
                    clean[doc] = true;
                    break;
                }
                case 6:
                    // The last document is closed only one time in four, so that the steps seldom
                    // run out of documents.
                    if (docs.size() > 1 || pick(4) == 0) {
                        // Erased with the close, since a later document could get the same address
                        // and would inherit the mark.
                        clean.erase(doc);
                        doc->OnCloseDocument();
                    }
                    break;
                case 7:
                    if (docs.size() < 4)
                        f.frame()->Execute(ID_FILE_NEW);
                    break;
                default:
                    QCoreApplication::processEvents();
                    break;
            }
            QCoreApplication::processEvents();
            for (CDocument* d : documents()) {
                auto* z = static_cast<CZelvanDoc*>(d);
                QVERIFY(z->RowsDone() >= 0);
                QVERIFY(z->RowsDone() <= z->Params().height);
                QVERIFY(!z->Image().IsValid() || z->Image().Height() == z->Params().height);
            }
        }
        // Let everything finish, then compare the clean images with fresh renders.
        for (CDocument* d : documents()) {
            auto* z = static_cast<CZelvanDoc*>(d);
            if (!z->IsComputing() && z->RowsDone() < z->Params().height) {
                // Nothing done yet means the coming run covers all rows in one go. With 40 of 100
                // rows done it is a resume, and the image is left out of the comparison.
                clean[z] = z->RowsDone() == 0;
                z->OnFractalCompute();
            }
        }
        for (CDocument* d : documents()) {
            auto* z = static_cast<CZelvanDoc*>(d);
            QVERIFY(AppFixture::Computed(z));
            if (!clean[z])
                continue;
            const DibImage& image = z->Image();
            QVERIFY(
                std::vector<uint32_t>(image.bits.get(), image.bits.get() + image.PixelCount()) ==
                FreshRender(z->Params()));
            ++checked;
        }
        // Without this the test would also pass when all the open documents were skipped.
        QVERIFY(checked > 0 || documents().empty());
    }
};

QTEST_MAIN(StressTest)
#include "stress_test.moc"
