// The equation dialog: its template, keyboard, checks and what OK writes.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "dialog_driver.h"
#include "equation_dlg.h"
#include "kernels.h"

using enum CEquationDlg::Control;

// The dialog is built on a FractalParams that it fills when OK is accepted. The tests keep a copy
// of the record from before and compare all of it afterwards, so a field written by mistake shows
// up as well as one left out. A refused OK and a Cancel both have to leave the record equal to
// that copy.
class EquationDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheRecordWithTheJuliaFieldsGreyed() {
        FractalParams p = DefaultParams();
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        QCOMPARE(dlg.windowTitle(), QString("Equation"));
        QVERIFY(Item<QPushButton>(dlg, IDOK)->isDefault());
        QCOMPARE(Item<QPushButton>(dlg, IDCANCEL)->text(), QString("Annuler"));
        QCOMPARE(Edit(dlg, IDC_DEGREE)->text(), QString("2"));
        QCOMPARE(Edit(dlg, IDC_JULIA_RE)->text(), QString("0"));
        QCOMPARE(Edit(dlg, IDC_JULIA_IM)->text(), QString("0"));
        auto* mandelbrot = Item<QRadioButton>(dlg, IDC_MANDELBROT);
        auto* julia = Item<QRadioButton>(dlg, IDC_JULIA);
        QCOMPARE(mandelbrot->text(), QString("Ensemble de &Mandelbrot"));
        QCOMPARE(julia->text(), QString::fromUtf8("&Julia de déterminant c tel que :"));
        QVERIFY(mandelbrot->isChecked());
        // The labels around c are greyed along with its two fields.
        for (int id : {IDC_C_LABEL, IDC_TIMES_I_LABEL, IDC_JULIA_RE, IDC_JULIA_IM})
            QVERIFY(!dlg.GetDlgItem(id)->isEnabled());
        QCOMPARE(Item<QLabel>(dlg, IDC_C_LABEL)->text(), QString("c ="));
        QCOMPARE(Item<QLabel>(dlg, IDC_TIMES_I_LABEL)->text(), QString::fromUtf8(" + i ×"));

        // The degree has the focus, its text selected; the radio group is one stop.
        QCOMPARE(FocusedId(), int(IDC_DEGREE));
        QVERIFY(FocusedEditSelected());
        // Tab stops at the checked button of the radio group and passes over the greyed fields, so
        // the fourth step is back on the degree.
        QCOMPARE(TabOrder(4), (QList<int>{IDC_MANDELBROT, IDCANCEL, IDOK, IDC_DEGREE}));

        // Alt+J checks the Julia set and enables its fields, which join the tab order.
        Key(Qt::Key_J, Qt::AltModifier);
        // Qt animates a button clicked by its mnemonic and checks it a moment later, so the state
        // is polled rather than read at once.
        QTRY_VERIFY(julia->isChecked());
        QCOMPARE(FocusedId(), int(IDC_JULIA));
        for (int id : {IDC_C_LABEL, IDC_TIMES_I_LABEL, IDC_JULIA_RE, IDC_JULIA_IM})
            QVERIFY(dlg.GetDlgItem(id)->isEnabled());
        // One stop more than before for each field of c, between the radio group and Cancel.
        QCOMPARE(TabOrder(5), (QList<int>{IDC_JULIA_RE, IDC_JULIA_IM, IDCANCEL, IDOK, IDC_DEGREE}));
        // Going back from the degree, the first stop, wraps round to OK, the last.
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(FocusedId(), IDOK);

        Key(Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(mandelbrot->isChecked());
        QVERIFY(!Edit(dlg, IDC_JULIA_RE)->isEnabled());
        // The mnemonic belongs to the label of the degree and moves the focus to its field.
        Key(Qt::Key_D, Qt::AltModifier);
        QCOMPARE(FocusedId(), int(IDC_DEGREE));
    }

    // The degree on its line, the two sets one under the other, c below the Julia set and
    // indented under its text, the buttons last.
    void placesTheControlsInTheirOrder_data() { AddFontRows(); }
    void placesTheControlsInTheirOrder() {
        QFETCH(int, pointSize);
        // In place before the dialog is built, so that the layout is made for this font.
        FontScope font(pointSize);
        FractalParams p = DefaultParams();
        p.isJulia = 1;
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        CheckTextsWhole(dlg);
        auto item = [&](int id) { return dlg.GetDlgItem(id); };
        QVERIFY(Above(item(IDC_DEGREE), item(IDC_MANDELBROT)));
        QVERIFY(Above(item(IDC_MANDELBROT), item(IDC_JULIA)));
        QVERIFY(Above(item(IDC_JULIA), item(IDC_JULIA_RE)));
        QVERIFY(Above(item(IDC_JULIA_RE), item(IDCANCEL)));
        // The line of c from left to right; the loop compares each item with the one before it.
        const int order[] = {IDC_C_LABEL, IDC_JULIA_RE, IDC_TIMES_I_LABEL, IDC_JULIA_IM};
        for (size_t i = 1; i < std::size(order); ++i) {
            QVERIFY(LeftOf(item(order[i - 1]), item(order[i])));
            QVERIFY(SameRow(item(order[i - 1]), item(order[i])));
        }
        QVERIFY(Place(item(IDC_C_LABEL)).left() > Place(item(IDC_JULIA)).left());
        QVERIFY(LeftOf(item(IDCANCEL), item(IDOK)) && SameRow(item(IDCANCEL), item(IDOK)));
    }

    void theDegreeTakesDigitsOnly() {
        FractalParams p = DefaultParams();
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        // The sign, the point and the letter are dropped as they are typed and 15 remains. It is
        // above the largest degree, 10, but the range is checked at OK, not while typing.
        TypeInto(Edit(dlg, IDC_DEGREE), "-1.5a");
        QCOMPARE(Edit(dlg, IDC_DEGREE)->text(), QString("15"));
    }

    void okWritesTheEquationAndSelectsItsKernel() {
        FractalParams p = DefaultParams();
        // Values for fields the dialog does not show, so that the comparison at the end would
        // reveal a record filled afresh instead of changed in place.
        p.width = 640;
        p.quality = 2;
        p.x1 = -1.5;
        const FractalParams before = p;
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        Key(Qt::Key_J, Qt::AltModifier);
        // Tab would pass over the field of the real part if it were pressed while the field is
        // still greyed.
        QTRY_VERIFY(Edit(dlg, IDC_JULIA_RE)->isEnabled());
        Key(Qt::Key_Tab);
        // Entering a line edit by Tab selects its text, so these keys replace the 0.
        QTest::keyClicks(Focused(), "-0.75");
        Key(Qt::Key_Tab);
        // A comma is read as the decimal point, which gives 0.1.
        QTest::keyClicks(Focused(), "0,1");
        Key(Qt::Key_D, Qt::AltModifier);
        // A mnemonic selects the text too, so 10 replaces the 2 instead of being added to it.
        QTest::keyClicks(Focused(), "10");
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());

        // Built from the record before the dialog, so the fields not set here are expected
        // unchanged.
        FractalParams expected = before;
        expected.exponent = 10;
        expected.isJulia = 1;
        expected.juliaRe = -0.75;
        expected.juliaIm = 0.1;
        QVERIFY(p == expected);
    }

    // 0 and 11 are the nearest integers outside 1 to 10, and -2.0001 lies just below -2. A text
    // that is no number, such as 1,2,3 with its two commas, gets a message without bounds, and so
    // does an empty field.
    void refusedFieldsKeepTheDialogOpen_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString degreeRange =
            QString::fromUtf8("Tapez un nombre entier compris entre 1 et 10.");
        const QString cRange = QString::fromUtf8("Tapez un nombre compris entre -2 et 2.");
        QTest::newRow("degree 0") << int(IDC_DEGREE) << "0" << degreeRange;
        QTest::newRow("degree 11") << int(IDC_DEGREE) << "11" << degreeRange;
        QTest::newRow("no degree") << int(IDC_DEGREE) << ""
                                   << "Tapez un nombre entier.";
        QTest::newRow("re 2.5") << int(IDC_JULIA_RE) << "2.5" << cRange;
        QTest::newRow("im -2.0001") << int(IDC_JULIA_IM) << "-2.0001" << cRange;
        QTest::newRow("re not a number") << int(IDC_JULIA_RE) << "1,2,3"
                                         << "Tapez un nombre.";
        QTest::newRow("im empty") << int(IDC_JULIA_IM) << ""
                                  << "Tapez un nombre.";
    }
    void refusedFieldsKeepTheDialogOpen() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FractalParams p = DefaultParams();
        // With the Julia set chosen the fields of c are enabled, so the rows that type into them
        // can reach them.
        p.isJulia = 1;
        const FractalParams before = p;
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        TypeInto(Edit(dlg, field), text);
        // Has to exist before the click on OK, which raises the message box.
        ModalDriver driver;
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), field);
        // An empty field has nothing to select, and FocusedEditSelected answers false for it.
        if (!text.isEmpty())
            QVERIFY(FocusedEditSelected());
        QVERIFY(p == before);
    }

    // c is checked before the degree, and even while its fields are greyed.
    void aGreyedCOutOfRangeIsRefusedFirst() {
        FractalParams p = DefaultParams();
        // Both c and the degree are out of range in the record itself, so one Return could
        // complain of either; the single message names the bounds of c.
        p.juliaRe = 5.0;
        p.exponent = 12;
        const FractalParams before = p;
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        QVERIFY(!Edit(dlg, IDC_JULIA_RE)->isEnabled());
        ModalDriver driver;
        Key(Qt::Key_Return);
        QCOMPARE(driver.messages,
                 QStringList{QString::fromUtf8("Tapez un nombre compris entre -2 et 2.")});
        QVERIFY(dlg.isVisible());
        QVERIFY(p == before);
        Key(Qt::Key_J, Qt::AltModifier);
        QTRY_VERIFY(Edit(dlg, IDC_JULIA_RE)->isEnabled());
        // 1 lies within -2 to 2, so the next Return gets past c and stops at the degree, still 12.
        TypeInto(Edit(dlg, IDC_JULIA_RE), "1");
        Key(Qt::Key_Return);
        QCOMPARE(driver.messages.size(), 2);
        QCOMPARE(driver.messages.last(),
                 QString::fromUtf8("Tapez un nombre entier compris entre 1 et 10."));
        QCOMPARE(FocusedId(), int(IDC_DEGREE));
        // The record still has its 5.0 although c was corrected: nothing is written until all the
        // fields pass.
        QVERIFY(p == before);
    }

    // As the commands run it: modally, Accepted after OK, Rejected after Cancel.
    void execGivesTheButtonThatClosedIt() {
        FractalParams p = DefaultParams();
        ModalDriver driver;
        // Queued before exec, which does not return until the dialog closes; the driver runs it in
        // the meantime.
        driver.Then([](QWidget* dialog) {
            QTest::keyClicks(Focused(), "3");
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        CEquationDlg ok(p);
        QCOMPARE(ok.exec(), int(QDialog::Accepted));
        QCOMPARE(p.exponent, 3u);
        driver.ThenReject();
        CEquationDlg cancel(p);
        QCOMPARE(cancel.exec(), int(QDialog::Rejected));
        // Still the 3 that the first dialog wrote.
        QCOMPARE(p.exponent, 3u);
    }

    void cancelChangesNothing() {
        FractalParams p = DefaultParams();
        const FractalParams before = p;
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        TypeInto(Edit(dlg, IDC_DEGREE), "7");
        Key(Qt::Key_J, Qt::AltModifier);
        QTRY_VERIFY(Edit(dlg, IDC_JULIA_RE)->isEnabled());
        Key(Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        QVERIFY(p == before);
    }
};

QTEST_MAIN(EquationDlgTest)
#include "equation_dlg_test.moc"
