// The image export and the opening of a PNG through the program's own dialogs: the file
// dialog's filters, the suffix a filter gives, and the export options.
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QtTest>

#include "app_fixture.h"
#include "deep_fra_file.h"
#include "export_options_dlg.h"
#include "fra_file.h"
#include "poster.h"
#include "render_worker.h"
#include "resource_ids.h"
#include "rows_kept.h"

namespace {

// What a file dialog offered, and the name it was left with.
struct FileDialogSeen {
    QStringList filters;
    QString selectedFilter;
};

// Picks the filter at index as a user does, with the keyboard on the closed list, types
// name and accepts.
ModalDriver::Handler ChooseWithFilter(int index, const QString& name, FileDialogSeen* seen) {
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return;
        seen->filters = dialog->nameFilters();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; types && i < index; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        seen->selectedFilter = dialog->selectedNameFilter();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
}

// Answers the export options with samples, or cancels them.
ModalDriver::Handler ExportOptions(std::optional<int> samples, bool* seen) {
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<CExportOptionsDlg*>(w);
        if (!dialog)
            return;
        *seen = true;
        if (!samples) {
            dialog->reject();
            return;
        }
        qobject_cast<QLineEdit*>(dialog->GetDlgItem(CExportOptionsDlg::IDC_SAMPLES))
            ->setText(QString::number(*samples));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
}

}  // namespace

class ImageExportDialogsTest : public QObject {
    Q_OBJECT
  private slots:

    // A name typed without a suffix takes the chosen filter's; the options follow, and
    // their supersampling reaches the file.
    void theFilterGivesTheFormatAndTheOptionsTheSamples() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        ModalDriver driver;
        FileDialogSeen seen;
        bool options = false;
        driver.Then(ChooseWithFilter(1, f.Path("affiche"), &seen));
        driver.Then(ExportOptions(2, &options));
        QTest::keyClick(f.frame(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(WaitFor([&] { return QFile::exists(f.Path("affiche.png")); }));
        QCOMPARE(seen.filters,
                 (QStringList{"Image Bitmap (*.bmp)", "Image PNG (*.png)",
                              "Image TIFF (*.tif *.tiff)", "Image JPEG (*.jpg *.jpeg)",
                              "Données brutes OpenEXR (*.exr)", "Tous les fichiers (*)"}));
        QCOMPARE(seen.selectedFilter, QString("Image PNG (*.png)"));
        QVERIFY(options);
        QVERIFY(driver.messages.isEmpty());
        QCOMPARE(f.doc()->GetTitle(), QString("affiche.png"));

        const FractalParams p = f.doc()->Params();
        RowsKept poster(QSize(p.width, p.height));
        uint64_t iterations = 0;
        QVERIFY(RenderPoster({FractalView(p), p.width, p.height, 2, kAllThreads}, poster, {},
                             &iterations)
                    .ok());
        QImageReader reader(f.Path("affiche.png"));
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), poster.image);
    }

    // A suffix typed wins over the filter; cancelling the options writes nothing.
    void aTypedSuffixWinsAndCancelledOptionsWriteNothing() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        ModalDriver driver;
        FileDialogSeen seen;
        bool options = false;
        driver.Then(ChooseWithFilter(1, f.Path("vue.tif"), &seen));
        driver.Then(ExportOptions(std::nullopt, &options));
        f.frame()->Execute(ID_FILE_EXPORT);
        QVERIFY(WaitFor([&] { return options; }));
        QTest::qWait(50);
        QVERIFY(!QFile::exists(f.Path("vue.tif")));
        QVERIFY(!QFile::exists(f.Path("vue.tif.png")));
        QCOMPARE(f.doc()->GetTitle(), QString("Fractal1"));

        driver.Then(ChooseWithFilter(3, f.Path("vue.tif"), &seen));
        driver.Then(ExportOptions(1, &options));
        f.frame()->Execute(ID_FILE_EXPORT);
        QVERIFY(WaitFor([&] { return QFile::exists(f.Path("vue.tif")); }));
        QImageReader reader(f.Path("vue.tif"));
        QCOMPARE(reader.format(), QByteArray("tiff"));
    }

    // "Ouvrir" offers PNGs and opens one on its view.
    void openOffersPngsAndOpensTheirView() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        FractalParams view = f.doc()->Params();
        view.x1 = -1.5, view.x2 = -1.0, view.y1 = -0.25, view.y2 = 0.25;
        view.quality = 2;
        DibImage image;
        QVERIFY(image.Create(view.width, view.height));
        QVERIFY(WriteImageFile(f.Path("vue.png").toStdString(), ImageFormat::kPng, image,
                               EncodeViewFile(FractalView(view)))
                    .ok());
        ModalDriver driver;
        FileDialogSeen seen;
        driver.Then(ChooseWithFilter(1, f.Path("vue.png"), &seen));
        f.frame()->Execute(ID_FILE_OPEN);
        QVERIFY(WaitFor([&] { return f.documentCount() == 2; }));
        QCOMPARE(seen.filters,
                 (QStringList{"Fractal (*.fra)", "Image PNG (*.png)", "Tous les fichiers (*)"}));
        QCOMPARE(f.doc()->GetTitle(), QString("vue.png"));
        QVERIFY(EncodeFractalFile(f.doc()->Params()) == EncodeFractalFile(view));
        QVERIFY(driver.messages.isEmpty());
    }
};

QTEST_MAIN(ImageExportDialogsTest)
#include "image_export_dialogs_test.moc"
