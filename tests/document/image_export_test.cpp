// The export to PNG, TIFF and JPEG and the opening of a PNG's view, with the questions
// answered by a script and the files read back by Qt's own image readers.
#include <QImageReader>
#include <QtTest>

#include "app_fixture.h"
#include "deep_fixture.h"
#include "deep_fra_file.h"
#include "fra_file.h"
#include "image_encoder.h"
#include "kernels.h"
#include "poster.h"
#include "resource_ids.h"
#include "rows_kept.h"
#include "scripted_host.h"

namespace {

// The image's pixels as Qt holds them, 0xAARRGGBB with an opaque alpha, top row first.
QImage DocumentPixels(const DibImage& image) {
    QImage pixels(image.Width(), image.Height(), QImage::Format_RGB32);
    for (int32_t y = 0; y < image.Height(); ++y)
        std::memcpy(pixels.scanLine(y), image.Row(y), size_t(image.Width()) * 4);
    return pixels;
}

QImage ReadBack(const QString& path, QByteArray* format = nullptr) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (format)
        *format = reader.format();
    QImage read = reader.read();
    return read.convertToFormat(QImage::Format_RGB32);
}

// The mean difference of the 8-bit channels.
double MeanDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// A 60 x 60 deep view 1e-15 wide in the seahorse valley, full of detail.
DeepView DetailedDeepView() {
    DeepView view = MediumDeepView(60, 1e-15);
    view.centreRe.Parse("-0.747776129774989606");
    view.centreIm.Parse("0.113423951585623686");
    return view;
}

}  // namespace

class ImageExportTest : public QObject {
    Q_OBJECT
  private slots:

    // Each format, read back by Qt, holds the document's pixels (JPEG within a tolerance);
    // the file becomes the document's, and a bitmap asks nothing more than its name.
    void eachFormatHoldsTheDocumentsPixels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("exact");
        QTest::newRow("png") << "vue.png" << QByteArray("png") << true;
        QTest::newRow("tiff") << "vue.TIFF" << QByteArray("tiff") << true;
        QTest::newRow("jpeg") << "vue.jpeg" << QByteArray("jpeg") << false;
        QTest::newRow("bitmap") << "vue.bmp" << QByteArray("bmp") << true;
    }
    void eachFormatHoldsTheDocumentsPixels() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, exact);
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        host.fileName = f.Path(name);
        f.frame()->Execute(ID_FILE_EXPORT);
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join("\n")));
        QCOMPARE(host.exportSamplesAsked, format == "bmp" ? 0 : 1);
        QByteArray read;
        const QImage image = ReadBack(f.Path(name), &read);
        QCOMPARE(read, format);
        const QImage expected = DocumentPixels(doc->Image());
        if (exact)
            QCOMPARE(image, expected);
        else
            QVERIFY2(MeanDifference(image, expected) < 3.0,
                     qPrintable(QString::number(MeanDifference(image, expected))));
        QCOMPARE(doc->GetTitle(), name);
    }

    // With N x N samples a pixel the export is computed anew, as a poster of the view at
    // the image's size.
    void supersamplingComputesTheViewAnew() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        host.fileName = f.Path("lisse.png");
        host.exportSamples = 3;
        f.frame()->Execute(ID_FILE_EXPORT);
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join("\n")));
        const FractalParams p = doc->Params();
        RowsKept poster(QSize(p.width, p.height));
        uint64_t iterations = 0;
        QVERIFY(RenderPoster({FractalView(p), p.width, p.height, 3, kAllThreads}, poster, {},
                             &iterations)
                    .ok());
        const QImage image = ReadBack(f.Path("lisse.png"));
        QCOMPARE(image, poster.image);
        QVERIFY(image != DocumentPixels(doc->Image()));
    }

    // A deep view's supersampled export is the poster of the deep view, not of its record.
    void supersamplingADeepViewComputesTheDeepView() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        const DeepView view = DetailedDeepView();
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        host.fileName = f.Path("profonde.png");
        host.exportSamples = 2;
        f.frame()->Execute(ID_FILE_EXPORT);
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join("\n")));
        RowsKept poster(QSize(view.width, view.height));
        uint64_t iterations = 0;
        QVERIFY(RenderPoster({doc->View(), view.width, view.height, 2, kDeepAllThreads}, poster, {},
                             &iterations)
                    .ok());
        const QImage image = ReadBack(f.Path("profonde.png"));
        QCOMPARE(image, poster.image);
        // Detail, where the record's collapsed window would give one colour.
        QVERIFY(image.pixel(0, 0) != image.pixel(59, 59) ||
                image.pixel(0, 59) != image.pixel(59, 0));
    }

    // A deep view's PNG, plain or supersampled, opens on the deep view itself: the same
    // centre to the bit, extent and limit, and so the same image.
    void aDeepViewsPngOpensTheDeepView() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        const DeepView view = DetailedDeepView();
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        for (const int32_t samples : {1, 2}) {
            const QString name = QString("profonde%1.png").arg(samples);
            host.fileName = f.Path(name);
            host.exportSamples = samples;
            f.frame()->Execute(ID_FILE_EXPORT);
            QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join("\n")));
        }
        // The exported file is now the document's: another one, so that opening the PNGs
        // makes new documents.
        host.fileName = f.Path("profonde.bmp");
        host.exportSamples = 1;
        f.frame()->Execute(ID_FILE_EXPORT);

        for (const char* name : {"profonde1.png", "profonde2.png"}) {
            auto* opened = static_cast<CZelvanDoc*>(f.app->OpenDocumentFile(f.Path(name)));
            QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join("\n")));
            QVERIFY(opened && opened != doc);
            QVERIFY(opened->View().IsDeep());
            const DeepView& read = opened->View().Deep();
            QVERIFY(read.centreRe == doc->View().Deep().centreRe);
            QVERIFY(read.centreIm == doc->View().Deep().centreIm);
            QCOMPARE(read.centreRe.Bits(), doc->View().Deep().centreRe.Bits());
            QCOMPARE(read.extent.Mantissa(), view.extent.Mantissa());
            QCOMPARE(read.extent.Exponent(), view.extent.Exponent());
            QCOMPARE(read.maxIter, view.maxIter);
            QVERIFY(EncodeDeepFractalFile(opened->Params(), read) ==
                    EncodeDeepFractalFile(doc->Params(), doc->View().Deep()));
            QVERIFY(AppFixture::Computed(opened));
            QCOMPARE(DocumentPixels(opened->Image()), DocumentPixels(doc->Image()));
        }
    }

    // Cancelling the options, or a file that cannot be written, leaves no file and the
    // document's path as it was.
    void aCancelledOrFailedExportLeavesNoFile() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        host.fileName = f.Path("vue.png");
        host.exportSamples.reset();
        f.frame()->Execute(ID_FILE_EXPORT);
        QVERIFY(!QFile::exists(f.Path("vue.png")));
        QCOMPARE(doc->GetTitle(), QString("Fractal1"));
        QVERIFY(host.reports.empty());

        host.exportSamples = 1;
        for (const char* name : {"absent/vue.png", "absent/vue.tif", "absent/vue.jpg"}) {
            host.fileName = f.Path(name);
            f.frame()->Execute(ID_FILE_EXPORT);
            QVERIFY(!QFile::exists(f.Path(name)));
        }
        QCOMPARE(host.reports.size(), size_t(3));
        QVERIFY2(host.reports[0].message.contains("vue.png"), qPrintable(host.reports[0].message));
        QCOMPARE(doc->GetTitle(), QString("Fractal1"));
        QVERIFY(doc->GetPathName().isEmpty());
    }

    // The PNG opens on its view; saving it then asks for a new name instead of writing a
    // description over the image.
    void aPngOpensItsView() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        FractalParams view = DefaultParams();
        view.x1 = -0.8, view.x2 = -0.6, view.y1 = 0.3, view.y2 = 0.4;
        view.width = 240, view.height = 120;
        view.quality = 1;
        view.exponent = 3;
        view.isJulia = 1, view.juliaRe = -0.2, view.juliaIm = 0.7;
        view.infiniteColor = 0x00336699;
        QVERIFY(doc->CommitRecord(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        host.fileName = f.Path("vue.png");
        f.frame()->Execute(ID_FILE_EXPORT);
        const QByteArray png = [&] {
            QFile file(f.Path("vue.png"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(!png.isEmpty());
        // The exported file is now the document's: another one, so that opening the PNG
        // makes a new document.
        host.fileName = f.Path("vue.bmp");
        f.frame()->Execute(ID_FILE_EXPORT);

        CZelvanDoc* opened = static_cast<CZelvanDoc*>(f.app->OpenDocumentFile(f.Path("vue.png")));
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join("\n")));
        QVERIFY(opened && opened != doc);
        QVERIFY(EncodeFractalFile(opened->Params()) == EncodeFractalFile(doc->Params()));
        QVERIFY(opened->Params() == doc->Params());
        QCOMPARE(opened->GetTitle(), QString("vue.png"));
        QVERIFY(AppFixture::Computed(opened));
        QCOMPARE(DocumentPixels(opened->Image()), DocumentPixels(doc->Image()));

        host.fileName.clear();
        f.frame()->Execute(ID_FILE_SAVE);
        QCOMPARE(host.fileQuestions.back(), FileQuestion::SaveDescription);
        QCOMPARE(host.proposals.back(), f.Path("vue.fra"));
        QFile file(f.Path("vue.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), png);
    }

    void pngsWithoutAViewAreRefused_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("no view") << QString::fromUtf8("ne contient pas de description Zelvan");
        QTest::newRow("cut") << QString::fromUtf8("est incomplète");
    }
    void pngsWithoutAViewAreRefused() {
        QFETCH(QString, message);
        AppFixture f;
        ScriptedHost host;
        QVERIFY(AppFixture::Computed(f.doc()));
        QImage plain(8, 6, QImage::Format_RGB32);
        plain.fill(Qt::red);
        QVERIFY(plain.save(f.Path("plain.png")));
        QFile file(f.Path("plain.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        if (QByteArray(QTest::currentDataTag()) == "cut") {
            QVERIFY(WriteImageFile(f.Path("plain.png").toStdString(), ImageFormat::kPng,
                                   f.doc()->Image(), EncodeViewFile(f.doc()->View()))
                        .ok());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(50));
            file.close();
        }
        QVERIFY(!f.app->OpenDocumentFile(f.Path("plain.png")));
        QCOMPARE(host.reports.size(), size_t(1));
        QVERIFY2(host.reports[0].message.contains(message), qPrintable(host.reports[0].message));
        QVERIFY(WaitFor([&] { return f.documentCount() == 1; }));
    }
};

QTEST_MAIN(ImageExportTest)
#include "image_export_test.moc"
