// The animation export of a document: the video it writes, cancelling, failures, and the
// document while the export runs. The questions are answered by a script; the last test
// goes through the program's real dialogs once.
#include <sys/resource.h>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <csignal>
#include <fstream>
#include <sstream>

#include "anim_progress_dlg.h"
#include "app_fixture.h"
#include "catalogue.h"
#include "command_event.h"
#include "deep_fra_file.h"
#include "deep_render.h"
#include "dialog.h"
#include "render_worker.h"
#include "resource_ids.h"
#include "scripted_host.h"
#include "slow_view.h"
#include "video_command.h"
#include "video_probe.h"

namespace {

QByteArray TopRowFirst(const DibImage& image) {
    QByteArray bytes;
    for (int y = 0; y < image.Height(); ++y) {
        bytes.append(reinterpret_cast<const char*>(image.Row(y)), image.Width() * 4);
    }
    return bytes;
}

// The frame as the render worker computes it, top row first like a decoded video frame.
QByteArray RenderedFrame(const FractalParams& p) {
    DibImage image;
    image.Create(p.width, p.height);
    RenderImage(p, image);
    return TopRowFirst(image);
}

// A frame of a zoom that passes the zoom limit: a record's frame where doubles hold the
// view, DeepRender's image past it.
QByteArray RenderedDeepFrame(const DeepView& view, bool& deep) {
    const std::optional<FractalParams> record = ParamsFromDeepView(view);
    deep = !record;
    if (record)
        return RenderedFrame(*record);
    DibImage image;
    image.Create(view.width, view.height);
    std::atomic<int32_t> rows{0};
    std::atomic<bool> stop{false};
    DeepRender(view, image, rows, stop, 2);
    return TopRowFirst(image);
}

bool HasCompressor(const QString& name) {
    for (const VideoCompressorInfo& info : AvailableVideoCompressors()) {
        if (QString::fromStdString(info.name) == name)
            return true;
    }
    return false;
}

// A small computed document whose current view is a zoom, not the general view; the image
// has the window's shape, which the general view does not.
CZelvanDoc* SmallDocument(AppFixture& f) {
    CZelvanDoc* doc = f.doc();
    FractalParams p = doc->Params();
    p.width = 40;
    p.height = 30;
    p.x1 = -1.5, p.x2 = 0.5;
    p.y1 = -0.75, p.y2 = 0.75;
    doc->CommitRecord(p);
    AppFixture::Computed(doc);
    return doc;
}

FractalParams GeneralView(FractalParams p) {
    p.x1 = p.y1 = -2.0;
    p.x2 = p.y2 = 2.0;
    return p;
}

VideoCompressorSettings Compressor(const QString& name, int quality = kDefaultVideoQuality) {
    VideoCompressorSettings settings;
    settings.name = name.toStdString();
    settings.quality = quality;
    return settings;
}

// The answers of an export of duration seconds at fps frames per second, raw frames.
void AnswerExport(ScriptedHost& host, const QString& file, int32_t duration, int32_t fps) {
    host.fileName = file;
    host.animation = AnimationSettings{duration, fps, 0, 0, false};
    host.compressor = Compressor("raw");
}

// Starts the export through the command, and waits until its frames are done with.
bool Export(AppFixture& f, CZelvanDoc* doc, int ms = 60000) {
    f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);
    return WaitFor([doc] { return !doc->IsAnimating(); }, ms);
}

// What is in folder apart from the files named.
QStringList Leftovers(const QString& folder, const QStringList& expected = {}) {
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : expected)
        found.removeAll(name);
    return found;
}

}  // namespace

class AnimationExportTest : public QObject {
    Q_OBJECT
  private slots:

    void exportWritesEveryFrame_data() {
        QTest::addColumn<bool>("selection");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("fps");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("decodedAs");  // lossless: the pixel form to compare in
        QTest::addColumn<QString>("decoder");
        // The defaults: 6 frames from the general view to the current view.
        QTest::newRow("defaults") << false << 0 << 0 << false << 5 << 1 << "raw"
                                  << ""
                                  << "rawvideo";
        // Towards a selection drawn from its lower-right corner, played backwards.
        QTest::newRow("selection reversed") << true << 0 << 1 << true << 1 << 3 << "ffv1"
                                            << "bgr0"
                                            << "ffv1";
        // No selection: the current window is handed over, every frame shows it.
        QTest::newRow("current view throughout") << false << 1 << 1 << false << 1 << 2 << "raw"
                                                 << ""
                                                 << "rawvideo";
        // Duration 0: one frame, the end window.
        QTest::newRow("one frame, lossy") << true << 0 << 1 << false << 0 << 60 << "mjpeg"
                                          << ""
                                          << "mjpeg";
    }
    void exportWritesEveryFrame() {
        QFETCH(bool, selection);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, reverse);
        QFETCH(int, duration);
        QFETCH(int, fps);
        QFETCH(QString, codec);
        QFETCH(QString, decodedAs);
        QFETCH(QString, decoder);
        if (!HaveFfmpeg())
            QSKIP("ffprobe and ffmpeg are absent");
        if (!HasCompressor(codec))
            QSKIP("this compressor is absent");
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        const FractalParams before = doc->Params();
        const size_t entries = doc->HistorySize();

        ComplexWindow endWindow = {before.x1, before.y1, before.x2, before.y2};
        if (selection) {
            f.view()->m_selectionTracker.m_rect = {30, 20, 10, 5};
            const ComplexPoint lowerLeft = PixelToComplex(before, 10, 20);
            const ComplexPoint upperRight = PixelToComplex(before, 30, 5);
            endWindow = {lowerLeft.re, lowerLeft.im, upperRight.re, upperRight.im};
        }
        const AnimationPath path = MakeAnimationPath(start == 1 ? before : GeneralView(before),
                                                     endWindow, duration, fps, reverse);
        const int frames = path.lastFrame + 1;

        ScriptedHost host;
        const QString file = f.Path("zoom.avi");
        host.fileName = file;
        host.animation = AnimationSettings{duration, fps, start, end, reverse};
        host.compressor = Compressor(codec, 50);
        const QByteArray image = TopRowFirst(doc->Image());
        QVERIFY(Export(f, doc));

        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join(" | ")));
        QCOMPARE(host.fileQuestions, std::vector<FileQuestion>{FileQuestion::ExportVideo});
        QCOMPARE(host.lastFrameShown, path.lastFrame);
        QVERIFY(!f.view()->HasSelection());
        QVERIFY(!doc->IsAnimating());
        const VideoProbe probe = ProbeVideo(file.toStdString());
        QCOMPARE(QString::fromStdString(probe.codec), decoder);
        QCOMPARE(probe.width, 40);
        QCOMPARE(probe.height, 30);
        QCOMPARE(QString::fromStdString(probe.rate), QStringLiteral("%1/1").arg(fps));
        QCOMPARE(probe.frames, frames);
        QCOMPARE(probe.readFrames, frames);
        QVERIFY(DecodesCleanly(file.toStdString()));
        if (codec != "mjpeg") {
            const std::string decoded = DecodedFrames(file.toStdString(), decodedAs.toStdString());
            const qsizetype frameBytes = 40 * 30 * 4;
            QCOMPARE(qsizetype(decoded.size()), frameBytes * frames);
            for (int i = 0; i < frames; ++i) {
                QVERIFY2(QByteArray(decoded.data() + i * frameBytes, frameBytes) ==
                             RenderedFrame(AnimationFrame(path, i)),
                         qPrintable(QString("frame %1").arg(i)));
            }
        }
        if (start == 1 && !selection) {
            QCOMPARE(RenderedFrame(AnimationFrame(path, path.lastFrame)), RenderedFrame(before));
        }

        // The document keeps its view, its image and its history.
        QCOMPARE(doc->HistorySize(), entries);
        QVERIFY(!doc->HasNext());
        QCOMPARE(doc->Params(), before);
        QCOMPARE(TopRowFirst(doc->Image()), image);
        QVERIFY(!doc->AnimationFrame());
    }

    // Zooms that pass the zoom limit of doubles follow the path in full precision: the
    // frames above the limit are the records' images, those past it DeepRender's. After
    // the export the document shows the last frame, and the view before comes back.
    void zoomsPastTheLimitAreComputedInFullPrecision_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("reverse");
        // From the general view into a deep view: 5 frames from 4 down to 1e-20.
        QTest::newRow("shallow to deep") << "deep" << 0 << 0 << false;
        // From a deep view into a selection of it, played backwards.
        QTest::newRow("deep to deeper, reversed") << "deep" << 1 << 1 << true;
        // From a view above the limit into a selection past it.
        QTest::newRow("to a selection past the limit") << "near" << 1 << 1 << false;
    }
    void zoomsPastTheLimitAreComputedInFullPrecision() {
        QFETCH(QString, kind);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, reverse);
        if (!HaveFfmpeg())
            QSKIP("ffprobe and ffmpeg are absent");
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        FractalParams p = doc->Params();
        p.width = 16;
        p.height = 12;
        p.quality = 0;
        // Near i, whose boundary shows at every depth within a few steps more.
        const double re = 1.1e-13, im = 1.0 - 3.3e-13;
        const double half = kind == "deep" ? 1e-10 : 1e-12;
        p.x1 = re - half, p.x2 = re + half;
        p.y1 = im - half * 0.75, p.y2 = im + half * 0.75;
        QVERIFY(doc->CommitRecord(p).ok());
        if (kind == "deep") {
            DeepView view = DeepViewFromParams(p);
            view.extent = FloatExp(1e-20);
            FitPrecision(view);
            QVERIFY(view.centreRe.Parse("0.0000000000000000000001234567"));
            QVERIFY(view.centreIm.Parse("0.9999999999999999999999876543"));
            QVERIFY(doc->CommitDeep(view).ok());
        }
        QVERIFY(AppFixture::Computed(doc));
        const DeepView current = doc->View().AsDeep();
        const size_t entries = doc->HistorySize();
        DeepView startView = start == 1 ? current : DeepViewFromParams(GeneralView(p));
        DeepView endView = current;
        if (end == 1) {
            const PixelRect rect{6, 4, 9, 6};
            f.view()->m_selectionTracker.m_rect = {rect.right, rect.bottom, rect.left, rect.top};
            endView = ZoomDeepRect(current, rect, 3, 2);
        }
        const DeepAnimationPath path = MakeDeepAnimationPath(startView, endView, 1, 4, reverse);

        ScriptedHost host;
        AnswerExport(host, f.Path("zoom.avi"), 1, 4);
        host.animation = AnimationSettings{1, 4, start, end, reverse};
        const QByteArray image = TopRowFirst(doc->Image());
        QVERIFY(Export(f, doc, kDeepZoomWait));
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join(" | ")));
        QCOMPARE(host.lastFrameShown, 4);

        const std::string decoded = DecodedFrames(f.Path("zoom.avi").toStdString(), "");
        const qsizetype frameBytes = 16 * 12 * 4;
        QCOMPARE(qsizetype(decoded.size()), 5 * frameBytes);
        int deepFrames = 0;
        for (int i = 0; i <= 4; ++i) {
            bool deep = false;
            const QByteArray expected = RenderedDeepFrame(DeepAnimationFrame(path, i), deep);
            deepFrames += deep;
            QVERIFY2(QByteArray(decoded.data() + i * frameBytes, frameBytes) == expected,
                     qPrintable(QString("frame %1").arg(i)));
        }
        // Every path here crosses the limit, or lies past it.
        QVERIFY(deepFrames > 0);
        QVERIFY(deepFrames < 5 || kind == "deep");
        if (kind == "deep" && start == 0)
            QCOMPARE(deepFrames, 2);

        // The document keeps its view, its image and its history.
        QCOMPARE(doc->HistorySize(), entries);
        QCOMPARE(bool(doc->View().IsDeep()), kind == "deep");
        QVERIFY(doc->View().AsDeep().centreRe == current.centreRe);
        QCOMPARE(TopRowFirst(doc->Image()), image);
    }

    // Each row cancels at one step; none leaves a file, and an older file of that name
    // stays as it was.
    void cancellingLeavesNoFile_data() {
        QTest::addColumn<int>("step");  // 0 file name, 1 settings, 2 compressor, 3 frames
        QTest::newRow("file name") << 0;
        QTest::newRow("settings") << 1;
        QTest::newRow("compressor") << 2;
        QTest::newRow("between frames") << 3;
    }
    void cancellingLeavesNoFile() {
        QFETCH(int, step);
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        const FractalParams before = doc->Params();
        const size_t entries = doc->HistorySize();
        const QString file = f.Path("films/zoom.avi");
        QDir().mkpath(f.Path("films"));
        QFile older(file);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("ancienne vidéo");
        older.close();

        ScriptedHost host;
        AnswerExport(host, file, 10, 10);
        if (step == 0)
            host.fileName.clear();
        if (step == 1)
            host.animation.reset();
        if (step == 2)
            host.compressor.reset();
        if (step == 3)
            host.onFrame = [&](int32_t, int32_t) { host.cancel = true; };
        QVERIFY(Export(f, doc));

        QVERIFY(host.reports.empty());
        QCOMPARE(host.progressShown, step >= 2 ? 1 : 0);
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("ancienne vidéo"));
        QCOMPARE(Leftovers(f.Path("films"), {"zoom.avi"}), QStringList());
        QVERIFY(!doc->IsAnimating());
        QCOMPARE(doc->HistorySize(), entries);
        QCOMPARE(doc->Params(), before);
        // Left after the first frame.
        if (step == 3)
            QCOMPARE(host.lastFrameShown, 0);
    }

    void failedExportReportsAndLeavesNoFile_data() {
        QTest::addColumn<bool>("missingFolder");  // else the frames outgrow the file limit
        QTest::newRow("folder missing") << true;
        QTest::newRow("frame write refused") << false;
    }
    void failedExportReportsAndLeavesNoFile() {
        QFETCH(bool, missingFolder);
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        const FractalParams before = doc->Params();
        const size_t entries = doc->HistorySize();
        const QString folder = missingFolder ? f.Path("absent") : f.Path("full");
        if (!missingFolder)
            QDir().mkpath(folder);

        // A file size limit makes writes past 16 KiB fail, as on a full disc.
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ScriptedHost host;
        AnswerExport(host, folder + "/zoom.avi", 2, 5);
        host.onCompressor = [&] {
            if (missingFolder)
                return;
            rlimit limited = original;
            limited.rlim_cur = 16384;
            setrlimit(RLIMIT_FSIZE, &limited);
        };
        QVERIFY(Export(f, doc));
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(host.ReportTexts(), QStringList{LoadString(IDS_ANIMATION_ERROR)});
        QCOMPARE(host.reports[0].kind, Problem::Kind::Animation);
        QCOMPARE(host.reports[0].message,
                 QString::fromUtf8("Erreur lors de la création de l'animation."));
        QVERIFY(!QFile::exists(folder + "/zoom.avi"));
        if (missingFolder)
            QVERIFY(!QDir(folder).exists());
        else
            QCOMPARE(Leftovers(folder), QStringList());
        QCOMPARE(doc->HistorySize(), entries);
        QCOMPARE(doc->Params(), before);
        QVERIFY(!doc->IsAnimating());
    }

    // A compressor that cannot write the image's size is refused before any frame, saying
    // why, and nothing is written.
    void compressorRefusedForTheSizeBeforeTheExport() {
        if (!HasCompressor("utvideo"))
            QSKIP("Ut Video is absent");
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        FractalParams p = doc->Params();
        p.width = 3, p.height = 1;
        QVERIFY(doc->CommitRecord(p).ok());
        QVERIFY(AppFixture::Computed(doc));
        const size_t entries = doc->HistorySize();
        ScriptedHost host;
        AnswerExport(host, f.Path("zoom.avi"), 1, 1);
        host.compressor = Compressor("utvideo");
        QVERIFY(Export(f, doc));
        QCOMPARE(host.reports.size(), size_t(1));
        QCOMPARE(host.reports[0].message,
                 QString::fromStdString(VideoSizeProblem("utvideo", 3, 1)));
        QVERIFY(!host.reports[0].message.isEmpty());
        QCOMPARE(host.lastFrameShown, -1);
        QCOMPARE(doc->HistorySize(), entries);
        QVERIFY(!QFile::exists(f.Path("zoom.avi")));
    }

    // While the frames are made, nothing reaches the document, and the export goes on
    // undisturbed. The checks run as each frame is shown.
    void documentIsProtectedWhileExporting() {
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        const FractalParams before = doc->Params();
        ScriptedHost host;
        AnswerExport(host, f.Path("zoom.avi"), 1, 4);
        int checked = 0;
        host.onFrame = [&](int32_t frame, int32_t lastFrame) {
            QCOMPARE(frame, checked);
            QCOMPARE(lastFrame, 4);
            QVERIFY(doc->IsAnimating());
            for (int id : {ID_FRACTAL_COMPUTE, ID_FRACTAL_STOP, ID_VIEW_PREVIOUS}) {
                QVERIFY2(!f.frame()->QueryCommand(id).m_bEnabled, qPrintable(QString::number(id)));
            }
            // A compute command on its way to the document is dropped, a second export
            // refused.
            PostCommand(doc, ID_FRACTAL_COMPUTE);
            f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);
            ++checked;
        };
        QVERIFY(Export(f, doc));
        QCOMPARE(checked, 5);
        QCOMPARE(host.progressShown, 1);
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join(" | ")));
        QVERIFY(!doc->IsAnimating());
        QVERIFY(f.frame()->QueryCommand(ID_FRACTAL_COMPUTE).m_bEnabled);
        QVERIFY(f.frame()->QueryCommand(ID_VIEW_PREVIOUS).m_bEnabled);
        const AnimationPath path = MakeAnimationPath(
            GeneralView(before), {before.x1, before.y1, before.x2, before.y2}, 1, 4, false);
        const std::string decoded = DecodedFrames(f.Path("zoom.avi").toStdString(), "");
        QCOMPARE(qsizetype(decoded.size()), qsizetype(5 * 4800));
        for (int i = 0; i <= 4; ++i) {
            QVERIFY(QByteArray(decoded.data() + i * 4800, 4800) ==
                    RenderedFrame(AnimationFrame(path, i)));
        }
        QCoreApplication::processEvents();
        QVERIFY(!doc->IsComputing());
    }

    // The frames are made off the document: whenever the view paints meanwhile it shows
    // the frame finished last (before the first, the document's image), never a part of
    // the next one.
    void viewsShowFinishedFramesOnly() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        FractalParams p = doc->Params();
        p.width = p.height = 240;
        p.quality = 2;
        DeepZoom(p);  // frames slow enough to be caught while they compute
        QVERIFY(doc->CommitRecord(p).ok());
        QVERIFY(AppFixture::Computed(doc, kDeepZoomWait));
        ScriptedHost host;
        AnswerExport(host, f.Path("zoom.avi"), 2, 4);
        QByteArray finished = TopRowFirst(doc->Image());
        host.onFrame = [&](int32_t, int32_t) { finished = TopRowFirst(*doc->AnimationFrame()); };
        int caught = 0, unfinished = 0;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (!doc->IsAnimating())
                return;
            const QImage shown =
                f.view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ++caught;
            QByteArray rows;
            for (int y = 0; y < 240; ++y)
                rows.append(reinterpret_cast<const char*>(shown.constScanLine(y)), 240 * 4);
            // The pixels' fourth byte is not part of the picture.
            for (qsizetype i = 3; i < rows.size(); i += 4)
                rows[i] = finished[i];
            unfinished += rows != finished;
        });
        sampler.start(1);
        QVERIFY(Export(f, doc, kDeepZoomWait));
        QVERIFY(host.reports.empty());
        QVERIFY(caught > 0);
        QCOMPARE(unfinished, 0);
    }

    // Closing the document or the whole program during the frames cancels the export
    // after the frame being computed; the document goes once the export has ended.
    void closingDuringTheExportCancelsIt_data() {
        QTest::addColumn<int>("how");  // 0 close command, 1 document window, 2 main window
        QTest::newRow("close command") << 0;
        QTest::newRow("document window") << 1;
        QTest::newRow("main window") << 2;
    }
    void closingDuringTheExportCancelsIt() {
        QFETCH(int, how);
        AppFixture f;
        QPointer<CZelvanDoc> doc = SmallDocument(f);
        ScriptedHost host;
        AnswerExport(host, f.Path("zoom.avi"), 10, 10);
        bool stillThere = false;
        host.onFrame = [&](int32_t frame, int32_t) {
            if (frame != 0)
                return;
            if (how == 0)
                f.frame()->Execute(ID_FILE_CLOSE);
            else if (how == 1)
                f.frame()->MDIGetActive()->close();
            else
                f.frame()->close();
            stillThere = doc && !doc->IsAnimating();
        };
        f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);
        QVERIFY(WaitFor([&] { return f.documentCount() == 0; }));
        QVERIFY(stillThere);
        QCOMPARE(host.lastFrameShown, 0);
        QVERIFY(host.reports.empty());
        QVERIFY(!QFile::exists(f.Path("zoom.avi")));
        QCOMPARE(f.documentCount(), 0);
        QCOMPARE(f.frame()->mdiArea()->subWindowList().size(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(doc.isNull());
        QCOMPARE(f.frame()->isVisible(), how != 2);
    }

    // While the frames are made through the program's own dialogs, no modal dialog stands
    // in the way of closing the main window, which ends the export and the program; the
    // other windows take no clicks and no keys meanwhile.
    void mainWindowClosesDuringTheExport() {
        AppFixture f;
        QPointer<CZelvanDoc> doc = SmallDocument(f);
        const size_t entries = doc->HistorySize();
        ModalDriver driver;
        driver.ThenChooseFile(f.Path("zoom.avi"));
        driver.Then([](QWidget* w) {
            auto* settings = qobject_cast<CDialog*>(w);
            settings->findChild<QLineEdit*>()->setText("10");  // seconds, at 1 frame each
            QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection);
        });
        driver.Then(
            [](QWidget* w) { QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection); });
        bool deaf = false, unblocked = false;
        QTimer during;
        QObject::connect(&during, &QTimer::timeout, [&] {
            if (!doc || !doc->IsAnimating() || QApplication::activeModalWidget() || unblocked)
                return;
            unblocked = true;
            QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, QPoint(20, 15));
            QTest::keyClick(f.view(), Qt::Key_N, Qt::ControlModifier);
            deaf = f.documentCount() == 1 && doc->HistorySize() == entries;
            f.frame()->close();
        });
        during.start(1);
        f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);
        QVERIFY(WaitFor([&] { return f.documentCount() == 0; }));
        QVERIFY(unblocked);
        QVERIFY(deaf);
        QVERIFY(driver.messages.isEmpty());
        QVERIFY(!QFile::exists(f.Path("zoom.avi")));
        QCOMPARE(f.documentCount(), 0);
        QVERIFY(!f.frame()->isVisible());
    }

    // The program's own answers: its file dialog, the settings and compressor dialogs, and
    // the progress dialog, which holds off every other window and whose Cancel (also
    // Escape and the close box) stops the export between frames.
    // The window's export and zelvan-render's video of the same two ends are one file, byte
    // for byte: between records, and from the general view to a view past the zoom limit.
    void windowAndCommandLineWriteTheSameFile_data() {
        QTest::addColumn<bool>("deep");
        QTest::newRow("records") << false;
        QTest::newRow("into a deep view") << true;
    }
    void windowAndCommandLineWriteTheSameFile() {
        QFETCH(bool, deep);
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        if (deep) {
            DeepView past = doc->View().AsDeep();
            past.extent = FloatExp(3e-14);
            FitPrecision(past);
            QVERIFY(doc->CommitDeep(past).ok());
            QVERIFY(doc->View().IsDeep());
            QVERIFY(AppFixture::Computed(doc));
        }
        ScriptedHost host;
        AnswerExport(host, f.Path("window.avi"), 3, 2);
        QVERIFY(Export(f, doc, kDeepZoomWait));
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join(" | ")));

        auto write = [&](const QString& name, const std::string& bytes) {
            std::ofstream(f.Path(name).toStdString(), std::ios::binary) << bytes;
            return f.Path(name).toStdString();
        };
        const std::string start =
            write("start.fra", EncodeViewFile(FractalView(GeneralView(doc->Params()))));
        const std::string end = write("end.fra", EncodeViewFile(doc->View()));
        std::ostringstream out, err;
        QCOMPARE(RunVideoCommand({"video", start, end, f.Path("command.avi").toStdString(),
                                  "--duration", "3", "--fps", "2"},
                                 out, err),
                 0);
        QVERIFY2(err.str().empty(), err.str().c_str());
        QFile window(f.Path("window.avi")), command(f.Path("command.avi"));
        QVERIFY(window.open(QIODevice::ReadOnly) && command.open(QIODevice::ReadOnly));
        const QByteArray written = window.readAll();
        QVERIFY(written.size() > 7 * 40 * 30 * 3);
        QVERIFY(written == command.readAll());
    }

    void exportThroughTheDialogs() {
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        const FractalParams before = doc->Params();
        const QString file = f.Path("zoom.avi");
        ModalDriver driver;
        QString filter, suffix;
        bool confirms = false;
        driver.Then([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            filter = dialog->nameFilters().join(";;");
            suffix = dialog->defaultSuffix();
            confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        // The settings dialog with its defaults, then the compressor's first choice.
        driver.Then(
            [](QWidget* w) { QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection); });
        QString initialText;
        bool cancelledWhileOpen = false;
        driver.Then([&](QWidget* w) {
            // Over the progress dialog, which is up already and holds off the others.
            auto* progress = qobject_cast<CAnimProgressDlg*>(w->parentWidget());
            QVERIFY(progress && progress->isVisible());
            QCOMPARE(progress->windowTitle(), QString::fromUtf8("Création de l'animation..."));
            QCOMPARE(progress->windowModality(), Qt::NonModal);
            QCOMPARE(progress->m_progress->maximum(), 5);
            initialText = progress->findChild<QLabel*>()->text();
            auto* cancel = progress->findChild<QPushButton*>();
            cancel->click();
            QVERIFY(!cancel->isEnabled());
            QTest::keyClick(progress, Qt::Key_Escape);
            progress->close();
            cancelledWhileOpen = progress->m_bCancelled && progress->isVisible();
            QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection);
        });
        QVERIFY(Export(f, doc));

        QVERIFY2(driver.messages.isEmpty(), qPrintable(driver.messages.join(" | ")));
        QCOMPARE(filter, QString::fromUtf8("Animation vidéo (*.avi);;Tous les fichiers (*)"));
        QCOMPARE(suffix, QString("avi"));
        QVERIFY(confirms);
        QCOMPARE(initialText, QString("Initialisation..."));
        QVERIFY(cancelledWhileOpen);
        QVERIFY(!QFile::exists(file));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!doc->IsAnimating());
        QCOMPARE(doc->Params(), before);
    }
};

QTEST_MAIN(AnimationExportTest)
#include "animation_export_test.moc"
