// The document as a model: its operations, the commands posted to it, the notices of its
// worker, and the questions it asks, answered by a script.
#include <QRegularExpression>
#include <QtTest>

#include "app_fixture.h"
#include "command_event.h"
#include "data_exchange.h"
#include "deep_fixture.h"
#include "kernels.h"
#include "resource_ids.h"
#include "scripted_host.h"
#include "slow_view.h"
#include "system_memory.h"

namespace {

// Drives a document through its own operations, through commands executed by the frame or posted
// to it, and through questions that a scripted host answers in place of a user. A test builds a
// fresh application fixture, takes a document from it, acts on it, then compares its record, its
// history size or what the host noted down. Computations run in a worker, so tests wait with
// WaitFor or Computed before relying on a finished state, and flush the Qt event queue where they
// count notices.
FractalParams WithWindow(FractalParams p, double x1, double y1, double x2, double y2) {
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    return p;
}

// A computation long enough to be watched.
FractalParams Large() {
    FractalParams p = DefaultParams();
    p.width = p.height = 900;
    p.quality = 2;
    DeepZoom(p);
    return p;
}

}  // namespace

class ZelvanDocTest : public QObject {
    Q_OBJECT
  private slots:

    void applyParamsReturnsTheRecordItTook_data() {
        QTest::addColumn<FractalParams>("given");
        QTest::addColumn<FractalParams>("taken");
        QTest::addColumn<bool>("kept");  // the document keeps its record
        const FractalParams p = DefaultParams();
        FractalParams wide = WithWindow(p, -2, -1, 2, 1);
        FractalParams wideTaken = wide;
        // The window is 4 by 2, so the image becomes twice as wide as high while keeping about its
        // 300 x 300 = 90000 pixels: sqrt(90000 x 2) = 424.3 and half of it 212.1, truncated to 424
        // and 212.
        wideTaken.width = 424, wideTaken.height = 212;
        QTest::newRow("twice as wide") << wide << wideTaken << false;
        QTest::newRow("reversed real edges")
            << WithWindow(p, 1, -1, -1, 1) << WithWindow(p, -1, -1, 1, 1) << false;
        // Equal edges span nothing, so that axis alone goes back to -2 .. 2. The window is then 2
        // by 4, which gives the sides of the first row swapped.
        FractalParams tallTaken = WithWindow(p, -1, -2, 1, 2);
        tallTaken.width = 212, tallTaken.height = 424;
        QTest::newRow("equal imaginary edges")
            << WithWindow(p, -1, 0.5, 1, 0.5) << tallTaken << false;
        // A window far narrower than high keeps its sides within the display dialog's.
        FractalParams thin = WithWindow(p, 0, -2, 1e-12, 2);
        FractalParams thinTaken = thin;
        // The width to height ratio is 2.5e-13, so keeping the area would need an enormous height.
        // The height stops at 2000 and the width, which would round to nothing, is held at 1.
        thinTaken.width = 1, thinTaken.height = 2000;
        QTest::newRow("thin window") << thin << thinTaken << false;
        FractalParams large = WithWindow(p, -2, -1, 2, 1);
        large.width = large.height = 2000;
        FractalParams largeTaken = large;
        // Keeping the area of 2000 x 2000 in a 2:1 shape would need about 2828 x 1414. The longer
        // side is cut to 2000 and the other follows the shape to 1000.
        largeTaken.width = 2000, largeTaken.height = 1000;
        QTest::newRow("longer than the dialog allows") << large << largeTaken << false;
        // Beyond the zoom limit: normalised, but not taken.
        QTest::newRow("beyond the zoom limit")
            << WithWindow(p, 0.1, 1e-13, 0, 0) << WithWindow(p, 0, 0, 0.1, 1e-13) << true;
    }
    void applyParamsReturnsTheRecordItTook() {
        QFETCH(FractalParams, given);
        QFETCH(FractalParams, taken);
        QFETCH(bool, kept);
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        const FractalParams before = doc->Params();
        // The return value is the normalised record even when the document refuses it, so a caller
        // has to look at Params() to learn what is in force.
        QCOMPARE(doc->ApplyParams(given), taken);
        QCOMPARE(doc->Params(), kept ? before : taken);
        // Whether taken or refused, the record adds no step to the history, unlike one committed
        // through a dialog.
        QCOMPARE(doc->HistorySize(), size_t(1));
    }

    // The height follows the new width in the window's shape, truncated, within the sides
    // the display dialog allows; whatever the window, the sides stay whole numbers >= 1.
    void resizeImageFollowsTheWindow_data() {
        QTest::addColumn<FractalParams>("view");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("newHeight");
        const FractalParams p = DefaultParams();
        // The window is 4 by 3, so 301 x 0.75 = 225.75 is truncated to 225.
        QTest::newRow("aspect 0.75") << WithWindow(p, -2, -1.5, 2, 1.5) << 301 << 301 << 225;
        // At width 30 the height would be 30 x 4e12, so it is cut to 2000; the width that fits
        // this height is far below one pixel and is raised to 1.
        QTest::newRow("thin") << WithWindow(p, 0, -2, 1e-12, 2) << 30 << 1 << 2000;
        // Here only the height falls below one pixel, so the requested width of 30 survives.
        QTest::newRow("flat") << WithWindow(p, -2, 0, 2, 1e-300) << 30 << 30 << 1;
        // The width is cut first to 2000 and the height follows from the 2:1 window, not from the
        // 5000 asked for.
        QTest::newRow("too wide") << WithWindow(p, -2, -1, 2, 1) << 5000 << 2000 << 1000;
    }
    void resizeImageFollowsTheWindow() {
        QFETCH(FractalParams, view);
        QFETCH(int, width);
        QFETCH(int, newWidth);
        QFETCH(int, newHeight);
        AppFixture f;
        // The host is not passed to anything: constructing it is enough for it to receive the
        // document's questions and notices. Declared after the fixture, it is also destroyed
        // before it.
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(doc->CommitRecord(view).ok());
        QVERIFY(doc->ResizeImage(width).ok());
        QCOMPARE(doc->Params().width, newWidth);
        QCOMPARE(doc->Params().height, newHeight);
        // A new document starts with one entry, and the commit and the resize together add just
        // one more.
        QCOMPARE(doc->HistorySize(), size_t(2));
        QVERIFY(AppFixture::Computed(doc));
    }

    void openNewFractalGivesAWindowOfItsOwn_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // As it is, at its own size; or reshaped to its window.
        QTest::newRow("as given") << int(NEWDOC_EMPTY) << 300 << 300;
        QTest::newRow("reshaped") << int(NEWDOC_NO_COMPUTE) << 424 << 212;
    }
    void openNewFractalGivesAWindowOfItsOwn() {
        QFETCH(int, mode);
        QFETCH(int, width);
        QFETCH(int, height);
        AppFixture f;
        ScriptedHost host;
        const FractalParams record = WithWindow(DefaultParams(), -2, -1, 2, 1);
        CZelvanDoc* doc = OpenNewFractal(*f.app->m_pDocTemplate, record, NewDocMode(mode));
        QVERIFY(doc);
        QCOMPARE(f.documentCount(), 2);
        QCOMPARE(f.doc(), doc);
        QCOMPARE(doc->HistorySize(), size_t(1));
        QVERIFY(!doc->HasPrevious());
        QCOMPARE(doc->Params().width, width);
        QCOMPARE(doc->Params().height, height);
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(host.reports.empty());
    }

    // A command posted to the document reaches it whichever window is active, is dropped
    // when its update handler disables it on arrival, and dies with the document.
    void postedCommandsReachTheDocumentItself() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* first = f.doc();
        QVERIFY(AppFixture::Computed(first));
        f.frame()->Execute(ID_FILE_NEW);
        QVERIFY(f.doc() != first);
        // Once the new window is still, nothing holds up the look at the long computation.
        QVERIFY(AppFixture::Computed(f.doc()));
        QVERIFY(first->CommitRecord(Large()).ok());
        // Its first rows may come slowly on a loaded machine or under a sanitizer.
        QVERIFY(
            WaitFor([&] { return first->IsComputing() && first->RowsDone() > 0; }, kDeepZoomWait));
        const int32_t rows = first->RowsDone();
        PostCommand(first, ID_FRACTAL_COMPUTE);  // disabled while the worker runs
        QCoreApplication::processEvents();
        QVERIFY(first->RowsDone() >= rows);
        first->OnFractalStop();
        const int32_t stopped = first->RowsDone();
        PostCommand(first, ID_FRACTAL_COMPUTE);  // resumes, although another is active
        QVERIFY(WaitFor([&] { return first->IsComputing() || first->RowsDone() == 600; }));
        QVERIFY(first->RowsDone() >= stopped);
        QVERIFY(AppFixture::Computed(first, kDeepZoomWait));

        // Notices posted to a document that closes before they arrive are never seen.
        CZelvanDoc* second = f.doc();
        QVERIFY(AppFixture::Computed(second));
        QCoreApplication::sendPostedEvents();
        const int ready = host.readyCount;
        PostCommand(second, ID_RENDER_PROGRESS);
        f.frame()->Execute(ID_FILE_CLOSE);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.documentCount(), 1);
        QCOMPARE(host.readyCount, ready);
    }

    // The worker's notices go to its document, which shows the progress in rising
    // percentages below 100 and then the idle prompt.
    void progressNoticesRiseThenReady() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        // Notices of the initial computation may still be queued. They are delivered before the
        // list is cleared, so that it records the large computation alone.
        QCoreApplication::sendPostedEvents();
        host.statuses.clear();
        QVERIFY(doc->CommitRecord(Large()).ok());
        QVERIFY(AppFixture::Computed(doc, kDeepZoomWait));
        // The end of the computation does not mean its last notices have been handled, so the test
        // goes on waiting until the idle prompt, an empty text, is the latest status.
        QVERIFY(
            WaitFor([&] { return !host.statuses.isEmpty() && host.statuses.back().isEmpty(); }));
        // Notices handled once the last row is done all show the idle prompt.
        const qsizetype ready = host.statuses.indexOf(QString());
        QCOMPARE(host.statuses.mid(ready), QStringList(host.statuses.size() - ready, QString()));
        const QRegularExpression percent(QStringLiteral("^Calcul en cours \\((\\d+) %\\)$"));
        // Starting below zero lets 0 % be the first value. Equal neighbours are accepted too: 0,
        // 0, 3 passes, 3, 2 does not.
        int last = -1;
        for (const QString& text : host.statuses.mid(0, ready)) {
            const QRegularExpressionMatch m = percent.match(text);
            QVERIFY2(m.hasMatch(), qPrintable(text));
            QVERIFY(m.captured(1).toInt() >= last);
            QVERIFY(m.captured(1).toInt() < 100);
            last = m.captured(1).toInt();
        }
        // Fails if no percentage was seen at all, a case in which the loop above would have
        // nothing to check.
        QVERIFY(last >= 0);
    }

    void dialogCommandsCommitTheEditedRecord_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<FractalParams>("edited");
        QTest::addColumn<FractalParams>("shown");
        const FractalParams p = DefaultParams();
        FractalParams fifth = p;
        fifth.exponent = 5;
        QTest::newRow("equation") << ID_EQUATION_CUSTOM << true << fifth << fifth;
        FractalParams wide = WithWindow(p, 2, -1, -2, 1);
        FractalParams reshaped = WithWindow(p, -2, -1, 2, 1);
        reshaped.width = 424, reshaped.height = 212;
        QTest::newRow("display") << ID_FRACTAL_DISPLAY << true << wide << reshaped;
        // Beyond the zoom limit the typed values stay, normalised, with the typed size.
        FractalParams thin = WithWindow(p, 0.1, 1e-13, 0, 0);
        thin.width = 200;
        FractalParams thinShown = WithWindow(thin, 0, 0, 0.1, 1e-13);
        QTest::newRow("beyond the zoom limit") << ID_FRACTAL_DISPLAY << true << thin << thinShown;
        QTest::newRow("cancelled") << ID_FRACTAL_DISPLAY << false << wide << p;
    }
    void dialogCommandsCommitTheEditedRecord() {
        QFETCH(int, command);
        QFETCH(bool, accepted);
        QFETCH(FractalParams, edited);
        QFETCH(FractalParams, shown);
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        FractalParams offered;
        auto answer = [&](FractalParams p) -> std::optional<FractalParams> {
            offered = p;
            return accepted ? std::optional(edited) : std::nullopt;
        };
        host.editEquation = answer;
        host.editDisplay = answer;
        f.frame()->Execute(command);
        QCOMPARE(offered, DefaultParams());
        QCOMPARE(doc->Params(), shown);
        QCOMPARE(doc->HistorySize(), size_t(accepted ? 2 : 1));
        QCOMPARE(doc->Image().Width(), shown.width);
        QVERIFY(AppFixture::Computed(doc));
    }

    // A Julia set deep by its constant alone: the equation dialog's OK with its fields as it
    // showed them (15 digits, which do not read back as the constant's nearest doubles)
    // keeps the deep view and its constant, and the properties show the constant whole. A
    // part changed takes the typed double, the other keeps its bits.
    void theEquationOfADeepJuliaSetKeepsItsConstantAsShown() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        DeepView view = MediumDeepView(64, 4.0);
        view.isJulia = true;
        view.juliaRe = MpReal(0.0, 128);
        view.juliaIm = MpReal(0.0, 128);
        QVERIFY(view.juliaRe.Parse("-0.74364388703715870471369467"));
        QVERIFY(view.juliaIm.Parse("0.13182590420531197787"));
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(doc->View().IsDeep());
        std::optional<double> typedIm;
        host.editEquation = [&](FractalParams p) -> std::optional<FractalParams> {
            p.juliaRe = *ParseDouble(DoubleText(p.juliaRe));
            p.juliaIm = typedIm ? *typedIm : *ParseDouble(DoubleText(p.juliaIm));
            return p;
        };
        QVERIFY(*ParseDouble(DoubleText(doc->Params().juliaRe)) != doc->Params().juliaRe);
        f.frame()->Execute(ID_EQUATION_CUSTOM);
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(doc->View().IsDeep());
        QVERIFY(doc->View().Deep().juliaRe == view.juliaRe);
        QVERIFY(doc->View().Deep().juliaIm == view.juliaIm);
        f.frame()->Execute(ID_FRACTAL_PROPERTIES);
        QCOMPARE(host.deepConstantsShown,
                 QStringList{"-0.74364388703715870471369467+0.13182590420531197787i"});

        typedIm = 0.25;
        f.frame()->Execute(ID_EQUATION_CUSTOM);
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(doc->View().IsDeep());
        QVERIFY(doc->View().Deep().juliaRe == view.juliaRe);
        QCOMPARE(doc->View().Deep().juliaIm.ToDouble(), 0.25);
    }

    void infiniteColourStartsFromTheEffectiveOne_data() {
        QTest::addColumn<bool>("grayscale");
        QTest::addColumn<std::optional<uint32_t>>("chosen");
        QTest::addColumn<uint32_t>("offered");
        // No colour has been chosen yet, so the question starts from the automatic one: black in
        // colour mode, white in grey levels.
        QTest::newRow("colour, chosen") << false << std::optional<uint32_t>(0x00123456) << 0u;
        QTest::newRow("grey levels, cancelled")
            << true << std::optional<uint32_t>() << uint32_t(0x00FFFFFF);
    }
    void infiniteColourStartsFromTheEffectiveOne() {
        QFETCH(bool, grayscale);
        QFETCH(std::optional<uint32_t>, chosen);
        QFETCH(uint32_t, offered);
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        if (grayscale)
            f.frame()->Execute(ID_FRACTAL_GRAYSCALE);
        host.color = chosen;
        f.frame()->Execute(ID_INFINITE_COLOR_MANUAL);
        QCOMPARE(host.colorsOffered, std::vector<uint32_t>{offered});
        // Cancelling must leave the automatic marker in the record. Storing the offered white
        // instead would fix the colour for good.
        QCOMPARE(doc->Params().infiniteColor, chosen.value_or(kAutoInfiniteColor));
        QCOMPARE(doc->HistorySize(), size_t(1));
    }

    void propertiesAskTheHost() {
        AppFixture f;
        ScriptedHost host;
        f.frame()->Execute(ID_FRACTAL_PROPERTIES);
        QCOMPARE(host.propertiesShown.size(), size_t(1));
        QCOMPARE(host.propertiesShown[0], f.doc()->Params());
    }

    // On a deep view the dialogs ask the host for its own answers; a cancelled question, the
    // same limit or a window no view can have leave the view as it was, every bit of it,
    // and what cannot be shown is reported.
    void deepViewsAskTheirOwnQuestions_data() {
        QTest::addColumn<std::optional<uint32_t>>("limit");
        QTest::addColumn<std::optional<DeepWindowFields>>("window");
        QTest::addColumn<QString>("report");
        using Limit = std::optional<uint32_t>;
        using Window = std::optional<DeepWindowFields>;
        auto window = [](QString re, QString extent, int32_t width) {
            return Window(DeepWindowFields{re, "0.1", extent, width, 64});
        };
        QTest::newRow("cancelled") << Limit() << Window() << QString();
        QTest::newRow("the same limit") << Limit(512) << Window() << QString();
        QTest::newRow("not a number") << Limit() << window("-0.7x", "1e-30", 64)
                                      << QString::fromUtf8("Nombre invalide : « -0.7x ».");
        QTest::newRow("no width") << Limit() << window("-0.75", "0", 64)
                                  << QString::fromUtf8(
                                         "Largeur de fenêtre invalide : elle doit être positive.");
        FractalParams noPixels = DefaultParams();
        noPixels.width = 0;
        noPixels.height = 64;
        QTest::newRow("no pixels") << Limit() << window("-0.75", "1e-30", 0)
                                   << QString::fromStdString(ParamsProblem(noPixels));
    }
    void deepViewsAskTheirOwnQuestions() {
        QFETCH(std::optional<uint32_t>, limit);
        QFETCH(std::optional<DeepWindowFields>, window);
        QFETCH(QString, report);
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        DeepView view = MediumDeepView(64, 1e-30);
        QVERIFY(view.centreRe.Parse("-0.743643887037158704729525210966087655451"));
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        host.iterationLimit = limit;
        std::vector<DeepWindowFields> offered;
        host.editDeepDisplay = [&](DeepWindowFields fields) {
            offered.push_back(fields);
            return window;
        };
        f.frame()->Execute(ID_QUALITY_LIMIT);
        f.frame()->Execute(ID_FRACTAL_DISPLAY);
        f.frame()->Execute(ID_FRACTAL_PROPERTIES);
        QCOMPARE(host.limitsOffered, std::vector<uint32_t>{512});
        QCOMPARE(offered.size(), size_t(1));
        // Pixels of 1.6e-32: 33 decimals.
        QCOMPARE(offered[0].re, QString("-0.743643887037158704729525210966088"));
        QCOMPARE(offered[0].im, QString("0.") + QString(33, '0'));
        QCOMPARE(offered[0].extent, QString("1e-30"));
        QCOMPARE(host.deepPropertiesShown.size(), size_t(1));
        QCOMPARE(host.deepPropertiesShown[0].first.re, offered[0].re);
        QCOMPARE(host.deepPropertiesShown[0].second, 512u);
        QVERIFY(host.propertiesShown[0] == doc->Params());
        QCOMPARE(host.ReportTexts(), report.isEmpty() ? QStringList() : QStringList{report});
        QCOMPARE(doc->HistorySize(), size_t(2));
        QVERIFY(doc->View().IsDeep());
        QVERIFY(doc->View().Deep().centreRe == view.centreRe);
        QCOMPARE(doc->View().Deep().extent.ToDouble(), 1e-30);
        QCOMPARE(doc->View().Deep().width, 64);
        QCOMPARE(doc->View().Deep().maxIter, 512u);
        QVERIFY(!doc->IsComputing());
    }

    // Save and export ask for a name from the document's title; what fails is reported.
    void fileNamesAreAskedAndFailuresReported() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        // No file name has been scripted yet, so the host gives none and the document must remain
        // without a path.
        f.frame()->Execute(ID_FILE_SAVE);  // cancelled
        f.frame()->Execute(ID_FILE_EXPORT);
        QCOMPARE(host.fileQuestions, (std::vector<FileQuestion>{FileQuestion::SaveDescription,
                                                                FileQuestion::ExportBitmap}));
        QCOMPARE(host.proposals, (QStringList{"Fractal1.fra", "Fractal1.bmp"}));
        QVERIFY(doc->GetPathName().isEmpty());

        host.fileName = f.Path("vue.fra");
        f.frame()->Execute(ID_FILE_SAVE_AS);
        QCOMPARE(QFileInfo(f.Path("vue.fra")).size(), 88);
        QCOMPARE(doc->GetTitle(), QString("vue.fra"));
        // The directory does not exist, so the export fails when the file is written, after the
        // question has been answered.
        host.fileName = f.Path("absent/image.bmp");
        f.frame()->Execute(ID_FILE_EXPORT);
        // Once saved, the document proposes its own path with the extension changed, no longer a
        // bare name made from the title.
        QCOMPARE(host.proposals.back(), f.Path("vue.bmp"));
        QCOMPARE(host.reports.size(), size_t(1));
        QCOMPARE(host.reports[0].kind, Problem::Kind::File);
        QVERIFY(!QFile::exists(f.Path("absent/image.bmp")));
        QCOMPARE(doc->GetTitle(), QString("vue.fra"));
    }

    // A deep view whose reference orbit keeps growing past what memory holds draws no row and
    // says why; with a limit it can hold, the same view is computed.
    void aReferenceMemoryCannotHoldIsReported() {
        AppFixture f;
        ScriptedHost host;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        PretendAvailableMemory(2 * 40000 * 120);
        DeepView view = MediumDeepView(32, 1e-30);
        QVERIFY(view.centreRe.Parse("-0.1"));
        QVERIFY(view.centreIm.Parse("0.1"));
        view.maxIter = 50000;
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(WaitFor([&] { return !host.reports.empty(); }));
        QVERIFY(!doc->IsComputing());
        QCOMPARE(doc->RowsDone(), 0);
        QCOMPARE(host.reports[0].kind, Problem::Kind::OutOfMemory);
        QCOMPARE(host.ReportTexts(),
                 QStringList{QString::fromUtf8(
                     "Mémoire insuffisante pour l'orbite de référence à la limite de 50000 "
                     "itérations : elle peut prendre jusqu'à 7 Mo, pour 5 Mo disponibles. "
                     "Choisissez une limite plus basse.")});
        view.maxIter = 30000;
        QVERIFY(doc->CommitDeep(view, true).ok());
        QVERIFY(AppFixture::Computed(doc));
        QCOMPARE(host.reports.size(), size_t(1));
        PretendAvailableMemory(std::nullopt);
    }
};

QTEST_MAIN(ZelvanDocTest)
#include "zelvan_doc_test.moc"
