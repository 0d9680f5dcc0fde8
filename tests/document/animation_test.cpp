// The animation export: its dialogs, the video it writes, cancelling, failures, and the
// document while the export runs.
#include <sys/resource.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include <csignal>

#include "anim_progress_dlg.h"
#include "animation_dlg.h"
#include "app_fixture.h"
#include "catalogue.h"
#include "command_event.h"
#include "compressor_dlg.h"
#include "dialog.h"
#include "render_worker.h"
#include "resource_ids.h"
#include "video_probe.h"

namespace {

// Casts the dialog's control to T and gives null when the control is of another class. The callers
// use the result unchecked, so a wrong id or type shows up as a crash in the test.
template <class T>
T* Item(const CDialog* dialog, int id) {
    return qobject_cast<T*>(dialog->GetDlgItem(id));
}

// Copies the image row by row through Row(y), taking 4 bytes per pixel, so the result does not
// depend on how DibImage orders its rows in memory. A 40 by 30 image gives 4800 bytes, which can
// be compared directly with one decoded frame.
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

// Compares the corners exactly, without a tolerance, so both windows must come from the same
// calculation. The image size is left out and has to be checked separately.
bool SameWindow(const FractalParams& a, const FractalParams& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// How the test answers the animation dialog and the compressor choice.
struct Answers {
    // Duration and rate are strings because they are typed into line edits. The defaults ask for 5
    // seconds at 1 frame per second, which makes 5 * 1 + 1 = 6 frames.
    QString duration = "5";
    QString fps = "1";
    bool startCurrent = false;
    bool endSelection = false;
    bool reverse = false;
    QString codec = "raw";
    int quality = kDefaultVideoQuality;
};

// Only queues the answer; the handler runs later, when the dialog is up. That is why the answers
// are captured by copy.
void AnswerSettings(ModalDriver& driver, const Answers& a) {
    driver.Then([a](QWidget* w) {
        auto* dialog = qobject_cast<CAnimationDlg*>(w);
        QVERIFY(dialog);
        Item<QLineEdit>(dialog, CAnimationDlg::IDC_DURATION)->setText(a.duration);
        Item<QLineEdit>(dialog, CAnimationDlg::IDC_FRAMES_PER_SECOND)->setText(a.fps);
        // Starting from the current view is paired here with the selection as the end, even if
        // endSelection is false, and the end button is clicked first.
        if (a.endSelection || a.startCurrent)
            Item<QRadioButton>(dialog, CAnimationDlg::IDC_END_SELECTION)->click();
        if (a.startCurrent)
            Item<QRadioButton>(dialog, CAnimationDlg::IDC_START_CURRENT)->click();
        if (a.reverse)
            Item<QCheckBox>(dialog, CAnimationDlg::IDC_REVERSE)->click();
        // The queued call lets this handler return before the dialog closes; accept then runs from
        // the dialog's event loop.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

// The optional callback runs after the controls are set and just before the dialog is accepted,
// which makes it the last point at which a test can change conditions before the frames are
// written.
void AnswerCompressor(ModalDriver& driver, const Answers& a,
                      const std::function<void()>& before = {}) {
    driver.Then([a, before](QWidget* w) {
        auto* dialog = qobject_cast<CCompressorDlg*>(w);
        QVERIFY(dialog);
        const auto compressors = AvailableVideoCompressors();
        // The index in the compressor list is used as the combo box index, so both must have the
        // same order. If no name matches, the box keeps its preset choice.
        for (size_t i = 0; i < compressors.size(); ++i) {
            if (QString::fromStdString(compressors[i].name) == a.codec)
                Item<QComboBox>(dialog, CCompressorDlg::IDC_COMPRESSOR)->setCurrentIndex(int(i));
        }
        Item<QSpinBox>(dialog, CCompressorDlg::IDC_QUALITY)->setValue(a.quality);
        if (before)
            before();
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

// Answers every question of an export; duringFrames gets the progress dialog.
void AnswerExport(ModalDriver& driver, const QString& file, const Answers& a,
                  ModalDriver::Handler duringFrames = {}) {
    // The answers are used up in the order they are queued, so this order must follow the order in
    // which the export opens its dialogs: file, settings, compressor, progress.
    driver.ThenChooseFile(file);
    AnswerSettings(driver, a);
    AnswerCompressor(driver, a);
    if (duringFrames)
        driver.Then(std::move(duringFrames));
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
    // The window is 2.0 wide and 1.5 high on 40 by 30 pixels, so a pixel covers 0.05 in both
    // directions.
    doc->m_params.width = 40;
    doc->m_params.height = 30;
    doc->m_params.x1 = -1.5, doc->m_params.x2 = 0.5;
    doc->m_params.y1 = -0.75, doc->m_params.y2 = 0.75;
    doc->CommitParams();
    AppFixture::Computed(doc);
    return doc;
}

// Works on its own copy, so the caller's parameters stay as they are. The image size is kept: the
// 4 by 4 square is spread over the same 40 by 30 pixels.
FractalParams GeneralView(FractalParams p) {
    p.x1 = p.y1 = -2.0;
    p.x2 = p.y2 = 2.0;
    return p;
}

// What is in folder apart from the files named.
QStringList Leftovers(const QString& folder, const QStringList& expected = {}) {
    // Hidden files are listed too, so a temporary file with a leading dot would also count as left
    // over.
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : expected)
        found.removeAll(name);
    return found;
}

}  // namespace

// Each test builds its own fixture and document, queues the dialog answers in a ModalDriver and
// then executes the create command. That call returns only when the export has ended, so the
// checks can follow directly. A QVERIFY that fails inside a queued handler leaves only the
// handler; the test is marked as failed but runs on.
class AnimationTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitNewDocParams(); }

    // --- the export ---

    void exportWritesEveryFrame_data() {
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("startCurrent");
        QTest::addColumn<bool>("endSelection");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("fps");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("decodedAs");  // lossless: the pixel form to compare in
        // The codec name that the probe must report, which can differ from the name chosen in the
        // dialog: "raw" is read back as "rawvideo".
        QTest::addColumn<QString>("decoder");
        // The defaults: 6 frames from the general view to the current view.
        QTest::newRow("defaults") << false << false << false << false << "5"
                                  << "1"
                                  << "raw"
                                  << ""
                                  << "rawvideo";
        // Towards a selection drawn from its lower-right corner, played backwards.
        QTest::newRow("selection reversed") << true << false << true << true << "1"
                                            << "3"
                                            << "ffv1"
                                            << "bgr0"
                                            << "ffv1";
        // No selection: the current window is handed over, every frame shows it.
        QTest::newRow("current view throughout") << false << true << true << false << "1"
                                                 << "2"
                                                 << "raw"
                                                 << ""
                                                 << "rawvideo";
        // Duration 0: one frame, the end window.
        QTest::newRow("one frame, lossy") << true << false << true << false << "0"
                                          << "60"
                                          << "mjpeg"
                                          << ""
                                          << "mjpeg";
    }
    void exportWritesEveryFrame() {
        QFETCH(bool, selection);
        QFETCH(bool, startCurrent);
        QFETCH(bool, endSelection);
        QFETCH(bool, reverse);
        QFETCH(QString, duration);
        QFETCH(QString, fps);
        QFETCH(QString, codec);
        QFETCH(QString, decodedAs);
        QFETCH(QString, decoder);
        if (!HaveFfmpeg())
            QSKIP("ffprobe and ffmpeg are absent");
        if (!HasCompressor(codec))
            QSKIP("this compressor is absent");
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        // A copy, because the export moves doc->m_params on to the last frame. The expected path
        // and the final step back in the history are both measured against it.
        const FractalParams before = doc->m_params;
        const size_t entries = doc->HistorySize();

        // Without a selection the end of the zoom is the whole current view.
        ComplexWindow end = {before.x1, before.y1, before.x2, before.y2};
        if (selection) {
            // The corners are stored as dragged, so left 30 is greater than right 10 and top 20
            // greater than bottom 5. The expected window has them in order: pixel (10, 20) is the
            // lower left and (30, 5) the upper right, since pixel rows count downwards. At 0.05
            // per pixel that is about -1.0 to 0.0 across and -0.25 to 0.5 up.
            f.view()->m_selectionTracker.m_rect = {30, 20, 10, 5};
            const ComplexPoint lowerLeft = PixelToComplex(before, 10, 20);
            const ComplexPoint upperRight = PixelToComplex(before, 30, 5);
            end = {lowerLeft.re, lowerLeft.im, upperRight.re, upperRight.im};
        }
        const AnimationPath path = MakeAnimationPath(startCurrent ? before : GeneralView(before),
                                                     end, duration.toInt(), fps.toInt(), reverse);
        // lastFrame is an index counted from 0. One second at 3 frames per second ends at index 3
        // and so has 4 frames; duration 0 ends at index 0 and still has one.
        const int frames = path.lastFrame + 1;

        ModalDriver driver;
        Answers answers;
        answers.duration = duration;
        answers.fps = fps;
        answers.startCurrent = startCurrent;
        answers.endSelection = endSelection;
        answers.reverse = reverse;
        answers.codec = codec;
        answers.quality = 50;
        const QString file = f.Path("zoom.avi");
        AnswerExport(driver, file, answers);
        f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);

        QVERIFY2(driver.messages.isEmpty(), qPrintable(driver.messages.join(" | ")));
        QVERIFY(!f.view()->HasSelection());
        QVERIFY(!doc->IsAnimating());
        const VideoProbe probe = ProbeVideo(file.toStdString());
        QCOMPARE(QString::fromStdString(probe.codec), decoder);
        QCOMPARE(probe.width, 40);
        QCOMPARE(probe.height, 30);
        // The probe gives the rate as a fraction, so "3" typed in the dialog is expected as "3/1".
        QCOMPARE(QString::fromStdString(probe.rate), fps + "/1");
        QCOMPARE(probe.frames, frames);
        QCOMPARE(probe.readFrames, frames);
        QVERIFY(DecodesCleanly(file.toStdString()));
        // Lossy compression changes the pixels, so for mjpeg only the format, the frame counts and
        // clean decoding are checked.
        if (codec != "mjpeg") {
            const std::string decoded = DecodedFrames(file.toStdString(), decodedAs.toStdString());
            const qsizetype frameBytes = 40 * 30 * 4;
            // The decoded frames follow one another without separators, and frame i starts at i *
            // 4800. Checking the total first keeps every slice in the loop inside the buffer.
            QCOMPARE(qsizetype(decoded.size()), frameBytes * frames);
            for (int i = 0; i < frames; ++i) {
                QVERIFY2(QByteArray(decoded.data() + i * frameBytes, frameBytes) ==
                             RenderedFrame(AnimationFrame(path, i)),
                         qPrintable(QString("frame %1").arg(i)));
            }
        }
        // Start and end are the same window here, so the last frame must look like the view the
        // export began with. This checks the path against the document itself and not just against
        // its own frames.
        if (startCurrent && !selection) {
            QCOMPARE(RenderedFrame(AnimationFrame(path, path.lastFrame)), RenderedFrame(before));
        }

        // The document shows the last frame in one new history entry, at its own size;
        // the entry before it is the view the export started from.
        const FractalParams last = AnimationFrame(path, path.lastFrame);
        // However many frames were made, they add a single entry, and HasNext being false shows
        // that it is the newest one.
        QCOMPARE(doc->HistorySize(), entries + 1);
        QVERIFY(!doc->HasNext());
        QVERIFY(SameWindow(doc->m_params, last));
        QCOMPARE(doc->m_params.width, 40);
        QCOMPARE(doc->m_params.height, 30);
        QCOMPARE(TopRowFirst(doc->m_image), RenderedFrame(last));
        // The status text may reach its final state only after the command has returned, so it is
        // waited for and not read once.
        QVERIFY(WaitFor([&] { return f.message() == QString::fromUtf8("Prêt"); }));
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QVERIFY(SameWindow(doc->m_params, before));
    }

    // Each row cancels at one step; none leaves a file, and an older file of that name
    // stays as it was.
    void cancellingLeavesNoFile_data() {
        QTest::addColumn<int>("step");  // 0 save dialog, 1 settings, 2 compressor, 3 frames
        QTest::newRow("file dialog") << 0;
        QTest::newRow("animation dialog") << 1;
        QTest::newRow("compressor choice") << 2;
        QTest::newRow("between frames") << 3;
    }
    void cancellingLeavesNoFile() {
        QFETCH(int, step);
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        const FractalParams before = doc->m_params;
        const size_t entries = doc->HistorySize();
        // The file has a folder of its own, so the later search for leftovers sees nothing but
        // what the export put there.
        const QString file = f.Path("films/zoom.avi");
        QDir().mkpath(f.Path("films"));
        QFile older(file);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("ancienne vidéo");
        older.close();

        ModalDriver driver;
        Answers answers;
        // 10 seconds at 10 frames per second make 101 frames, so a cancel during the first ones
        // comes long before the end.
        answers.duration = "10";
        answers.fps = "10";
        QString filter, suffix;
        bool confirms = false;
        // This handler replaces ThenChooseFile because the test also reads the dialog's settings
        // and may reject it. The values are kept in locals and compared after the export, where a
        // failed check ends the test itself.
        driver.Then([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            filter = dialog->nameFilters().join(";;");
            suffix = dialog->defaultSuffix();
            confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            if (step == 0) {
                dialog->reject();
                return;
            }
            // The driver cannot answer the question about replacing the file.
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        // Only the dialogs that will really open get an answer: cancelling at one step means the
        // later ones never appear.
        if (step == 1)
            driver.ThenReject();
        if (step >= 2)
            AnswerSettings(driver, answers);
        QString initialText;
        if (step == 2) {
            driver.Then([&](QWidget* w) {
                // Over the progress dialog, which is up already.
                auto* progress = qobject_cast<CAnimProgressDlg*>(w->parentWidget());
                QVERIFY(progress && progress->isVisible());
                // Read while the compressor choice is still open, so this is the text from before
                // any frame was made.
                initialText = Item<QLabel>(progress, CAnimProgressDlg::IDC_TEXT)->text();
                qobject_cast<QDialog*>(w)->reject();
            });
        }
        if (step == 3) {
            AnswerCompressor(driver, answers);
            driver.Then([](QWidget* w) {
                auto* progress = qobject_cast<CAnimProgressDlg*>(w);
                QVERIFY(progress);
                Item<QPushButton>(progress, IDCANCEL)->click();
                // Cancelling only sets a flag and disables the button. The dialog stays up because
                // the frame in progress is finished first, and the export closes it afterwards.
                QVERIFY(!Item<QPushButton>(progress, IDCANCEL)->isEnabled());
                QVERIFY(progress->m_bCancelled);
                QVERIFY(progress->isVisible());
                // Escape and the close box cancel alike, without closing the dialog.
                QTest::keyClick(progress, Qt::Key_Escape);
                progress->close();
                QVERIFY(progress->isVisible());
            });
        }
        f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);

        QVERIFY2(driver.messages.isEmpty(), qPrintable(driver.messages.join(" | ")));
        QCOMPARE(filter, QString::fromUtf8("Animation vidéo (*.avi);;Tous les fichiers (*)"));
        QCOMPARE(suffix, QString("avi"));
        QVERIFY(confirms);
        // The QFile only holds the path, so reopening it reads whatever file has that name now.
        // Replaced or truncated contents would show in the comparison.
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("ancienne vidéo"));
        QCOMPARE(Leftovers(f.Path("films"), {"zoom.avi"}), QStringList());
        QVERIFY(!doc->IsAnimating());
        QVERIFY(!QApplication::activeModalWidget());
        if (step == 2)
            QCOMPARE(initialText, QString("Initialisation..."));
        // Steps 0 to 2 stop before the first frame, so neither the history nor the parameters may
        // have changed.
        if (step < 3) {
            QCOMPARE(doc->HistorySize(), entries);
            QCOMPARE(doc->m_params, before);
            return;
        }
        // Left after the frame being computed: the document shows the last frame
        // computed, far from the end of the zoom.
        QCOMPARE(doc->HistorySize(), entries + 1);
        QVERIFY(!SameWindow(doc->m_params, before));
        const AnimationPath path = MakeAnimationPath(
            GeneralView(before), {before.x1, before.y1, before.x2, before.y2}, 10, 10, false);
        bool shown = false;
        // Only the first 50 of the 101 frames are searched, so a match proves both that the
        // document shows a real frame of the path and that the export stopped in its first half.
        for (int i = 0; i < 50 && !shown; ++i)
            shown = SameWindow(doc->m_params, AnimationFrame(path, i));
        QVERIFY(shown);
        // The image must belong to the parameters shown, which rules out a half-computed frame.
        QCOMPARE(TopRowFirst(doc->m_image), RenderedFrame(doc->m_params));
    }

    void failedExportShowsTheMessageAndLeavesNoFile_data() {
        QTest::addColumn<bool>("missingFolder");  // else the frames outgrow the file limit
        QTest::newRow("folder missing") << true;
        QTest::newRow("frame write refused") << false;
    }
    void failedExportShowsTheMessageAndLeavesNoFile() {
        QFETCH(bool, missingFolder);
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        const FractalParams before = doc->m_params;
        const size_t entries = doc->HistorySize();
        const QString folder = missingFolder ? f.Path("absent") : f.Path("full");
        if (!missingFolder)
            QDir().mkpath(folder);

        // A file size limit makes writes past 16 KiB fail, as on a full disc.
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write call returns an error that the export can handle.
        auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ModalDriver driver;
        Answers answers;
        answers.duration = "2";
        answers.fps = "5";
        driver.ThenChooseFile(folder + "/zoom.avi");
        AnswerSettings(driver, answers);
        // The limit is lowered only once the last question is being answered, so it affects the
        // writing of the video and not the setting up of the test.
        AnswerCompressor(driver, answers, [&] {
            if (missingFolder)
                return;
            rlimit limited = original;
            // The 11 raw frames of 4800 bytes need 52800 bytes, while 16384 has room for three at
            // most, so the failure comes partway through. Only the soft limit is lowered, since a
            // process may raise that again up to its hard limit.
            limited.rlim_cur = 16384;
            setrlimit(RLIMIT_FSIZE, &limited);
        });
        f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);
        // The limit and the signal handler belong to the whole process. They are restored before
        // the first check because a failing QCOMPARE returns at once and would leave them in force
        // for the following tests.
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(driver.messages, QStringList{LoadString(IDS_ANIMATION_ERROR)});
        // The check above ties the message to its resource; this one pins the wording the user
        // sees.
        QCOMPARE(driver.messages[0],
                 QString::fromUtf8("Erreur lors de la création de l'animation."));
        QVERIFY(!QFile::exists(folder + "/zoom.avi"));
        // With the folder missing, the export fails before any frame and the document is
        // untouched. With the limit, some frames were computed before the write failed, so the
        // document keeps one new entry although the file is gone.
        if (missingFolder) {
            QVERIFY(!QDir(folder).exists());
            QCOMPARE(doc->HistorySize(), entries);
            QCOMPARE(doc->m_params, before);
        } else {
            QCOMPARE(Leftovers(folder), QStringList());
            QCOMPARE(doc->HistorySize(), entries + 1);
        }
        QVERIFY(!doc->IsAnimating());
    }

    // While the frames are made, nothing reaches the document, and the export goes on
    // undisturbed.
    void documentIsProtectedWhileExporting() {
        AppFixture f;
        CZelvanDoc* doc = SmallDocument(f);
        const FractalParams before = doc->m_params;
        ModalDriver driver;
        Answers answers;
        answers.duration = "1";
        answers.fps = "4";
        // Set as the handler's last statement, so it stays false both when the progress dialog
        // never came up and when a check inside the handler failed.
        bool checked = false;
        AnswerExport(driver, f.Path("zoom.avi"), answers, [&](QWidget* w) {
            auto* progress = qobject_cast<CAnimProgressDlg*>(w);
            QVERIFY(progress);
            QCOMPARE(progress->windowTitle(), QString::fromUtf8("Création de l'animation..."));
            QCOMPARE(progress->m_progress->minimum(), 0);
            // The maximum is the index of the last frame, 1 * 4, and not the number of frames,
            // which is 5.
            QCOMPARE(progress->m_progress->maximum(), 4);
            // Before the first frame is shown, the bar is empty and the text the first one.
            const int shown = progress->m_progress->value();
            // A QProgressBar without a value yet reports one below its minimum, here -1. From 0
            // on, the text must carry the same number as the bar: value 2 goes with "Image 2 sur
            // 4".
            QCOMPARE(Item<QLabel>(progress, CAnimProgressDlg::IDC_TEXT)->text(),
                     shown < 0 ? QString("Initialisation...")
                               : QStringLiteral("Image %1 sur 4").arg(shown));
            QVERIFY(doc->IsAnimating());
            // The progress dialog holds off input to every other window.
            QCOMPARE(QApplication::activeModalWidget(), progress);
            QCOMPARE(progress->windowModality(), Qt::ApplicationModal);
            for (int id : {ID_FRACTAL_COMPUTE, ID_FRACTAL_STOP, ID_VIEW_PREVIOUS}) {
                QVERIFY2(!f.frame()->QueryCommand(id).m_bEnabled, qPrintable(QString::number(id)));
            }
            // A compute command that was on its way is dropped, a second export refused.
            PostCommand(f.view(), ID_FRACTAL_COMPUTE);
            // All queued answers are used up by now, so a second export must end without opening a
            // dialog. The empty message list checked later shows that it is refused silently.
            f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);
            checked = true;
        });
        f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);
        QVERIFY(checked);
        QVERIFY2(driver.messages.isEmpty(), qPrintable(driver.messages.join(" | ")));
        QVERIFY(!doc->IsAnimating());
        QVERIFY(f.frame()->QueryCommand(ID_FRACTAL_COMPUTE).m_bEnabled);
        QVERIFY(f.frame()->QueryCommand(ID_VIEW_PREVIOUS).m_bEnabled);
        const AnimationPath path = MakeAnimationPath(
            GeneralView(before), {before.x1, before.y1, before.x2, before.y2}, 1, 4, false);
        const std::string decoded = DecodedFrames(f.Path("zoom.avi").toStdString(), "");
        // Five frames of 40 * 30 * 4 = 4800 bytes. If the posted compute command or the second
        // export had got in the way, the count or the contents would differ.
        QCOMPARE(qsizetype(decoded.size()), qsizetype(5 * 4800));
        for (int i = 0; i <= 4; ++i) {
            QVERIFY(QByteArray(decoded.data() + i * 4800, 4800) ==
                    RenderedFrame(AnimationFrame(path, i)));
        }
        // The posted command must be gone for good, not just held back until the export ended.
        QVERIFY(!doc->IsComputing());
    }

    // Closing the document or the whole program during the frames cancels the export;
    // the document goes once the export has ended.
    void closingDuringTheExportCancelsIt_data() {
        QTest::addColumn<int>("how");  // 0 close command, 1 document window, 2 main window
        QTest::newRow("close command") << 0;
        QTest::newRow("document window") << 1;
        QTest::newRow("main window") << 2;
    }
    void closingDuringTheExportCancelsIt() {
        QFETCH(int, how);
        AppFixture f;
        // A QPointer turns null when its object is destroyed, which lets the test check at the end
        // that the document has really gone.
        QPointer<CZelvanDoc> doc = SmallDocument(f);
        ModalDriver driver;
        Answers answers;
        answers.duration = "10";
        answers.fps = "10";
        bool stillThere = false;
        AnswerExport(driver, f.Path("zoom.avi"), answers, [&](QWidget*) {
            if (how == 0)
                f.frame()->Execute(ID_FILE_CLOSE);
            else if (how == 1)
                f.frame()->MDIGetActive()->close();
            else
                f.frame()->close();
            // Evaluated right after the close request, with the export still on the stack: the
            // document and its view must outlive the request because the export still uses them.
            stillThere = doc && doc->IsAnimating() && doc->FirstView();
        });
        f.frame()->Execute(ID_FRACTAL_CREATE_ANIMATION);
        QVERIFY(stillThere);
        QVERIFY2(driver.messages.isEmpty(), qPrintable(driver.messages.join(" | ")));
        QVERIFY(!QFile::exists(f.Path("zoom.avi")));
        QCOMPARE(f.documentCount(), 0);
        QCOMPARE(f.frame()->mdiArea()->subWindowList().size(), 0);
        // Objects given to deleteLater are destroyed only when their deferred delete events are
        // handled. No event loop runs at this point in the test, so they are delivered by hand
        // before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(doc.isNull());
        // Closing the document alone leaves the program open; only the row that closes the main
        // window hides it.
        QCOMPARE(f.frame()->isVisible(), how != 2);
    }
};

// Provides a main function that creates the application object and runs the private slots as
// tests. The class with Q_OBJECT is declared in this source file, so its moc output has to be
// included below.
QTEST_MAIN(AnimationTest)
#include "animation_test.moc"
