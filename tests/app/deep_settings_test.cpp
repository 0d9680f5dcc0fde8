// The settings and dialogs of deep views through the real menus and dialogs: the iteration
// limit, the window in full precision, the properties and go-to.
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <vector>

#include "app_fixture.h"
#include "deep_display_dlg.h"
#include "deep_fixture.h"
#include "deep_properties_dlg.h"
#include "deep_readout.h"
#include "equation_dlg.h"
#include "go_to_dlg.h"
#include "iteration_limit_dlg.h"
#include "kernels.h"
#include "resource_ids.h"

namespace {

// A 32 x 32 view of width 4e-30 in the neck of the seahorse valley, quality medium. Its
// points escape after about 15,700 steps: below the limit of 20,000, past all three
// qualities'.
DeepView NeckView() {
    DeepView view = MediumDeepView(32, 4e-30);
    view.centreRe.Parse("-0.75");
    view.centreIm.Parse("0.0002");
    return view;
}

// 64 x 64 pixels of width 1e-30 around a centre with 40 digits in each part.
DeepView SeahorseView() {
    DeepView view = MediumDeepView(64, 1e-30);
    view.centreRe.Parse("-0.7436438870371587047295252109660876554510");
    view.centreIm.Parse("0.1318259042053202503557261212423011512350");
    return view;
}

QString CoordinateText(const DeepView& view, const MpReal& x) {
    return QString::fromStdString(
        DeepCoordinateText(x, view.extent / FloatExp(double(view.width))));
}

// centre + pixels x the pixel size of view, in 512 bits.
MpReal Offset(const DeepView& view, const MpReal& centre, double pixels) {
    MpReal x(0.0, 512), step(0.0, 512);
    step.Set(view.extent / FloatExp(double(view.width)) * FloatExp(pixels));
    mpfr_add(x.get(), centre.get(), step.get(), MPFR_RNDN);
    return x;
}

QLineEdit* EditOf(QWidget* dialog, int id) {
    return qobject_cast<QLineEdit*>(static_cast<CDialog*>(dialog)->GetDlgItem(id));
}

void Accept(QWidget* dialog) {
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

// Types limit into the limit dialog and accepts it; proposed takes what it proposed.
ModalDriver::Handler ChooseLimit(const QString& limit, QString* proposed) {
    return [=](QWidget* w) {
        if (!qobject_cast<CIterationLimitDlg*>(w))
            return;
        QLineEdit* edit = EditOf(w, CIterationLimitDlg::IDC_LIMIT);
        *proposed = edit->text();
        edit->setText(limit);
        Accept(w);
    };
}

bool Checked(CMDIFrameWnd* frame, int id) {
    return frame->QueryCommand(id).m_check.value_or(false);
}

bool Closed() {
    return WaitFor([] { return QApplication::activeModalWidget() == nullptr; });
}

}  // namespace

class DeepSettingsTest : public QObject {
    Q_OBJECT
  private slots:

    // The limit item is offered on deep views alone; the limit chosen is the view's, kept
    // in place through the history and the other settings, saved and opened again; a
    // quality then sets its own limit.
    void theLimitOfADeepViewIsChosenSavedAndOpened() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(!f.frame()->QueryCommand(ID_QUALITY_LIMIT).m_bEnabled);
        const DeepView neck = NeckView();
        QVERIFY(doc->CommitDeep(neck).ok());
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(f.frame()->QueryCommand(ID_QUALITY_LIMIT).m_bEnabled);
        QVERIFY(Checked(f.frame(), ID_QUALITY_MEDIUM));
        // Every point stays past 512 steps: the image is of one colour.
        const std::vector<uint32_t> below = Pixels(doc->Image());
        QCOMPARE(std::count(below.begin(), below.end(), below[0]), qsizetype(below.size()));
        const size_t views = doc->HistorySize();

        ModalDriver driver;
        QString proposed;
        driver.Then(ChooseLimit("20000", &proposed));
        f.frame()->Execute(ID_QUALITY_LIMIT);
        QVERIFY(Closed());
        QCOMPARE(proposed, QString("512"));
        QCOMPARE(doc->View().Deep().maxIter, 20000u);
        QCOMPARE(doc->HistorySize(), views);
        QVERIFY(AppFixture::Computed(doc));
        DeepView deeper = neck;
        deeper.maxIter = 20000;
        const std::vector<uint32_t> image = Pixels(doc->Image());
        QVERIFY(image == Rendered(deeper));
        QVERIFY(image != below);
        for (int id : {ID_QUALITY_LOW, ID_QUALITY_MEDIUM, ID_QUALITY_HIGH})
            QVERIFY(!Checked(f.frame(), id));

        // Another setting recomputes with the same limit; the history keeps it.
        f.frame()->Execute(ID_FRACTAL_INVERT);
        QVERIFY(AppFixture::Computed(doc));
        QCOMPARE(doc->View().Deep().maxIter, 20000u);
        f.frame()->Execute(ID_FRACTAL_INVERT);
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QVERIFY(AppFixture::Computed(doc));
        f.frame()->Execute(ID_VIEW_NEXT);
        QVERIFY(AppFixture::Computed(doc));
        QCOMPARE(doc->View().Deep().maxIter, 20000u);
        QVERIFY(Pixels(doc->Image()) == image);

        QVERIFY(doc->DoSave(f.Path("neck.fra"), true));
        QVERIFY(QFile::copy(f.Path("neck.fra"), f.Path("copy.fra")));
        auto* opened = static_cast<CZelvanDoc*>(f.app->OpenDocumentFile(f.Path("copy.fra")));
        QVERIFY(opened && opened != doc);
        QVERIFY(opened->View().IsDeep());
        QCOMPARE(opened->View().Deep().maxIter, 20000u);
        QVERIFY(AppFixture::Computed(opened));
        QVERIFY(Pixels(opened->Image()) == image);

        // The dialog proposes the limit of the view; a quality's limit checks that quality.
        driver.Then(ChooseLimit("4096", &proposed));
        f.frame()->Execute(ID_QUALITY_LIMIT);
        QVERIFY(Closed());
        QCOMPARE(proposed, QString("20000"));
        QCOMPARE(opened->View().Deep().maxIter, 4096u);
        QVERIFY(Checked(f.frame(), ID_QUALITY_HIGH));
        QVERIFY(AppFixture::Computed(opened));
        // The quality's item sets its limit, as on every view.
        f.frame()->Execute(ID_QUALITY_LOW);
        QCOMPARE(opened->View().Deep().maxIter, 64u);
        QCOMPARE(opened->Params().quality, 0);
        QVERIFY(Checked(f.frame(), ID_QUALITY_LOW));
        QVERIFY(AppFixture::Computed(opened));
        DeepView low = neck;
        low.maxIter = 64;
        QVERIFY(Pixels(opened->Image()) == Rendered(low));
        QVERIFY(driver.messages.isEmpty());
    }

    // The display dialog shows the centre to the depth's digits and the width; OK with
    // nothing changed keeps every bit, typed digits are all taken, and a width doubles hold
    // again gives the record back.
    void theDisplayDialogEditsTheWindowInFullPrecision() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const DeepView view = SeahorseView();
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        const size_t views = doc->HistorySize();

        ModalDriver driver;
        QStringList shown;
        driver.Then([&](QWidget* w) {
            if (!qobject_cast<CDeepDisplayDlg*>(w))
                return;
            using enum CDeepDisplayDlg::Control;
            for (int id : {IDC_CENTRE_RE, IDC_CENTRE_IM, IDC_EXTENT, IDC_WIDTH, IDC_HEIGHT})
                shown << EditOf(w, id)->text();
            Accept(w);
        });
        f.frame()->Execute(ID_FRACTAL_DISPLAY);
        QVERIFY(Closed());
        QCOMPARE(shown, (QStringList{CoordinateText(view, view.centreRe),
                                     CoordinateText(view, view.centreIm), "1e-30", "64", "64"}));
        // The text has the digits of a tenth of a pixel, the view all its bits.
        QCOMPARE(shown[0].size(), QString("-0.").size() + 33);
        QCOMPARE(doc->HistorySize(), views + 1);
        QVERIFY(doc->View().Deep().centreRe == view.centreRe);
        QVERIFY(doc->View().Deep().centreIm == view.centreIm);
        QCOMPARE(doc->View().Deep().extent.ToDouble(), 1e-30);

        const QString re = "-0.743643887037158704729525210966087655451012345";
        driver.Then([&](QWidget* w) {
            using enum CDeepDisplayDlg::Control;
            EditOf(w, IDC_CENTRE_RE)->setText(re);
            EditOf(w, IDC_EXTENT)->setText("2.5e-31");
            EditOf(w, IDC_WIDTH)->setText("48");
            Accept(w);
        });
        f.frame()->Execute(ID_FRACTAL_DISPLAY);
        QVERIFY(Closed());
        QCOMPARE(doc->HistorySize(), views + 2);
        const DeepView& edited = doc->View().Deep();
        QCOMPARE(edited.width, 48);
        QCOMPARE(edited.height, 64);
        QCOMPARE(edited.extent.ToDouble(), 2.5e-31);
        MpReal typed(0.0, DeepPrecisionBits(FloatExp(2.5e-31), 48, 64));
        QVERIFY(typed.Parse(re.toStdString()));
        QVERIFY(edited.centreRe == typed);
        QVERIFY(edited.centreIm == view.centreIm);
        QCOMPARE(edited.maxIter, view.maxIter);
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(Pixels(doc->Image()) == Rendered(edited));

        // Cancel changes nothing.
        driver.ThenReject();
        f.frame()->Execute(ID_FRACTAL_DISPLAY);
        QVERIFY(Closed());
        QCOMPARE(doc->HistorySize(), views + 2);

        driver.Then([&](QWidget* w) {
            using enum CDeepDisplayDlg::Control;
            EditOf(w, IDC_CENTRE_RE)->setText("-0.75");
            EditOf(w, IDC_CENTRE_IM)->setText("0.125");
            EditOf(w, IDC_EXTENT)->setText("0.5");
            Accept(w);
        });
        f.frame()->Execute(ID_FRACTAL_DISPLAY);
        QVERIFY(Closed());
        QVERIFY(!doc->View().IsDeep());
        QCOMPARE(doc->Params().x1, -1.0);
        QCOMPARE(doc->Params().x2, -0.5);
        QCOMPARE(doc->Params().y2 - doc->Params().y1, 0.5 * 64 / 48);
        QCOMPARE(doc->Params().quality, 1);
        QVERIFY(driver.messages.isEmpty());

        // Back in the history, the view typed in full precision is there as it was.
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QVERIFY(doc->View().IsDeep());
        QVERIFY(doc->View().Deep().centreRe == typed);
    }

    // The equation dialog changes the equation of a deep view on its window, as a new view;
    // the window keeps every bit.
    void theEquationDialogKeepsTheDeepWindow() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const DeepView view = SeahorseView();
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        ModalDriver driver;
        driver.Then([](QWidget* w) {
            if (!qobject_cast<CEquationDlg*>(w))
                return;
            EditOf(w, CEquationDlg::IDC_DEGREE)->setText("3");
            Accept(w);
        });
        f.frame()->Execute(ID_EQUATION_CUSTOM);
        QVERIFY(Closed());
        QCOMPARE(doc->HistorySize(), size_t(3));
        QVERIFY(doc->View().IsDeep());
        QCOMPARE(doc->View().Deep().exponent, 3u);
        QVERIFY(doc->View().Deep().centreRe == view.centreRe);
        QVERIFY(doc->View().Deep().centreIm == view.centreIm);
        QCOMPARE(doc->View().Deep().extent.ToDouble(), 1e-30);
        QCOMPARE(doc->Params().exponent, 3u);
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(Pixels(doc->Image()) == Rendered(doc->View().Deep()));
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QCOMPARE(doc->View().Deep().exponent, 2u);
        QVERIFY(driver.messages.isEmpty());
    }

    void thePropertiesShowTheCentreTheWidthAndTheLimit() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        DeepView view = SeahorseView();
        view.maxIter = 30000;
        QVERIFY(doc->CommitDeep(view).ok());
        ModalDriver driver;
        QStringList shown;
        driver.Then([&](QWidget* w) {
            auto* dialog = qobject_cast<CDeepPropertiesDlg*>(w);
            if (!dialog)
                return;
            using enum CDeepPropertiesDlg::Control;
            shown << EditOf(w, IDC_CENTRE_RE)->text() << EditOf(w, IDC_CENTRE_IM)->text();
            for (int id : {IDC_SIZE, IDC_EXTENT, IDC_LIMIT})
                shown << qobject_cast<QLabel*>(dialog->GetDlgItem(id))->text();
            Accept(w);
        });
        f.frame()->Execute(ID_FRACTAL_PROPERTIES);
        QVERIFY(Closed());
        QCOMPARE(shown, (QStringList{CoordinateText(view, view.centreRe),
                                     CoordinateText(view, view.centreIm),
                                     QString::fromUtf8("64 × 64 pixels"), "1e-30", "30000"}));
        QCOMPARE(doc->HistorySize(), size_t(2));
    }

    // Go-to proposes the centre, which takes the pointer to the middle pixel; a typed point
    // takes it to the pixel it falls in, however many digits apart from its neighbours.
    void goToTakesThePointerToAPointOfADeepView() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const DeepView view = SeahorseView();
        QVERIFY(doc->CommitDeep(view).ok());
        QVERIFY(AppFixture::Computed(doc));
        ModalDriver driver;
        QString proposed;
        driver.Then([&](QWidget* w) {
            if (!qobject_cast<CGoToDlg*>(w))
                return;
            proposed = EditOf(w, CGoToDlg::IDC_RE)->text();
            Accept(w);
        });
        f.frame()->Execute(ID_VIEW_GOTO);
        QVERIFY(Closed());
        QCOMPARE(proposed, CoordinateText(view, view.centreRe));
        QCOMPARE(f.view()->viewport()->mapFromGlobal(QCursor::pos()), QPoint(32, 32));
        MpReal re, im;
        SamplePoint(view, 32, 32, re, im);
        QTRY_VERIFY(!f.view()->m_strStatusTip.isEmpty());
        QVERIFY(f.view()->m_strStatusTip.startsWith(
            QStringLiteral("r = %1  i = %2")
                .arg(CoordinateText(view, re), CoordinateText(view, im))));

        // Half-way across pixels: 21.5 to the left of the centre and 17.5 above it.
        driver.Then([&](QWidget* w) {
            EditOf(w, CGoToDlg::IDC_RE)
                ->setText(CoordinateText(view, Offset(view, view.centreRe, -21.5)));
            EditOf(w, CGoToDlg::IDC_IM)
                ->setText(CoordinateText(view, Offset(view, view.centreIm, 17.5)));
            Accept(w);
        });
        f.frame()->Execute(ID_VIEW_GOTO);
        QVERIFY(Closed());
        QCOMPARE(f.view()->viewport()->mapFromGlobal(QCursor::pos()), QPoint(10, 14));
        QVERIFY(driver.messages.isEmpty());
        QCOMPARE(doc->HistorySize(), size_t(2));
    }
};

QTEST_MAIN(DeepSettingsTest)
#include "deep_settings_test.moc"
