// The equation dialog: its template, keyboard, checks and what OK writes.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "dialog_driver.h"
#include "equation_dlg.h"
#include "kernels.h"

class EquationDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheRecordWithTheJuliaFieldsGreyed() {
        FractalParams p = DefaultParams();
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        QCOMPARE(dlg.windowTitle(), QString("Equation"));
        CheckTemplate(dlg, 175, 106, IDOK, QRect(98, 84, 70, 14));
        QVERIFY(static_cast<QPushButton*>(dlg.GetDlgItem(IDOK))->isDefault());
        QCOMPARE(static_cast<QPushButton*>(dlg.GetDlgItem(IDCANCEL))->text(), QString("Annuler"));
        QCOMPARE(Edit(dlg, 1013)->text(), QString("2"));
        QCOMPARE(Edit(dlg, 1022)->text(), QString("0"));
        QCOMPARE(Edit(dlg, 1023)->text(), QString("0"));
        auto* mandelbrot = static_cast<QRadioButton*>(dlg.GetDlgItem(1015));
        auto* julia = static_cast<QRadioButton*>(dlg.GetDlgItem(1016));
        QCOMPARE(mandelbrot->text(), QString("Ensemble de &Mandelbrot"));
        QCOMPARE(julia->text(), QString::fromUtf8("&Julia de déterminant c tel que :"));
        QVERIFY(mandelbrot->isChecked());
        for (int id : {1020, 1021, 1022, 1023})
            QVERIFY(!dlg.GetDlgItem(id)->isEnabled());
        QCOMPARE(static_cast<QLabel*>(dlg.GetDlgItem(1021))->text(), QString::fromUtf8(" + i ×"));

        // The degree has the focus, its text selected; the radio group is one stop.
        QCOMPARE(FocusedId(), 1013);
        QVERIFY(FocusedEditSelected());
        QCOMPARE(TabOrder(4), (QList<int>{1015, IDCANCEL, IDOK, 1013}));

        // Alt+J checks the Julia set and enables its fields, which join the tab order.
        Key(Qt::Key_J, Qt::AltModifier);
        QTRY_VERIFY(julia->isChecked());
        QCOMPARE(FocusedId(), 1016);
        for (int id : {1020, 1021, 1022, 1023})
            QVERIFY(dlg.GetDlgItem(id)->isEnabled());
        QCOMPARE(TabOrder(5), (QList<int>{1022, 1023, IDCANCEL, IDOK, 1013}));
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(FocusedId(), IDOK);

        Key(Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(mandelbrot->isChecked());
        QVERIFY(!Edit(dlg, 1022)->isEnabled());
        Key(Qt::Key_D, Qt::AltModifier);
        QCOMPARE(FocusedId(), 1013);
    }

    void theDegreeTakesDigitsOnly() {
        FractalParams p = DefaultParams();
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        TypeInto(Edit(dlg, 1013), "-1.5a");
        QCOMPARE(Edit(dlg, 1013)->text(), QString("15"));
    }

    void okWritesTheEquationAndSelectsItsKernel() {
        FractalParams p = DefaultParams();
        p.width = 640;
        p.quality = 2;
        p.x1 = -1.5;
        const FractalParams before = p;
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        Key(Qt::Key_J, Qt::AltModifier);
        QTRY_VERIFY(Edit(dlg, 1022)->isEnabled());
        Key(Qt::Key_Tab);
        QTest::keyClicks(Focused(), "-0.75");
        Key(Qt::Key_Tab);
        QTest::keyClicks(Focused(), "0,1");
        Key(Qt::Key_D, Qt::AltModifier);
        QTest::keyClicks(Focused(), "10");
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());

        FractalParams expected = before;
        expected.equationId = 32803;
        expected.isJulia = 1;
        expected.juliaRe = -0.75;
        expected.juliaIm = 0.1;
        expected.kernel = KernelFor(10, true);
        QVERIFY(p == expected);
    }

    void refusedFieldsKeepTheDialogOpen_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString degreeRange =
            QString::fromUtf8("Tapez un nombre entier compris entre 1 et 10.");
        const QString cRange = QString::fromUtf8("Tapez un nombre compris entre -2 et 2.");
        QTest::newRow("degree 0") << 1013 << "0" << degreeRange;
        QTest::newRow("degree 11") << 1013 << "11" << degreeRange;
        QTest::newRow("no degree") << 1013 << ""
                                   << "Tapez un nombre entier.";
        QTest::newRow("re 2.5") << 1022 << "2.5" << cRange;
        QTest::newRow("im -2.0001") << 1023 << "-2.0001" << cRange;
        QTest::newRow("re not a number") << 1022 << "1,2,3"
                                         << "Tapez un nombre.";
        QTest::newRow("im empty") << 1023 << ""
                                  << "Tapez un nombre.";
    }
    void refusedFieldsKeepTheDialogOpen() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FractalParams p = DefaultParams();
        p.isJulia = 1;
        const FractalParams before = p;
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        TypeInto(Edit(dlg, field), text);
        ModalDriver driver;
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), field);
        if (!text.isEmpty())
            QVERIFY(FocusedEditSelected());
        QVERIFY(p == before);
    }

    // c is checked before the degree, and even while its fields are greyed.
    void aGreyedCOutOfRangeIsRefusedFirst() {
        FractalParams p = DefaultParams();
        p.juliaRe = 5.0;
        p.equationId = 32793 + 12;
        const FractalParams before = p;
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        QVERIFY(!Edit(dlg, 1022)->isEnabled());
        ModalDriver driver;
        Key(Qt::Key_Return);
        QCOMPARE(driver.messages,
                 QStringList{QString::fromUtf8("Tapez un nombre compris entre -2 et 2.")});
        QVERIFY(dlg.isVisible());
        QVERIFY(p == before);
        Key(Qt::Key_J, Qt::AltModifier);
        QTRY_VERIFY(Edit(dlg, 1022)->isEnabled());
        TypeInto(Edit(dlg, 1022), "1");
        Key(Qt::Key_Return);
        QCOMPARE(driver.messages.size(), 2);
        QCOMPARE(driver.messages.last(),
                 QString::fromUtf8("Tapez un nombre entier compris entre 1 et 10."));
        QCOMPARE(FocusedId(), 1013);
        QVERIFY(p == before);
    }

    // As the commands run it: modally, Accepted after OK, Rejected after Cancel.
    void execGivesTheButtonThatClosedIt() {
        FractalParams p = DefaultParams();
        ModalDriver driver;
        driver.Then([](QWidget* dialog) {
            QTest::keyClicks(Focused(), "3");
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        CEquationDlg ok(p);
        QCOMPARE(ok.exec(), int(QDialog::Accepted));
        QCOMPARE(p.equationId, 32796u);
        driver.ThenReject();
        CEquationDlg cancel(p);
        QCOMPARE(cancel.exec(), int(QDialog::Rejected));
        QCOMPARE(p.equationId, 32796u);
    }

    void cancelChangesNothing() {
        FractalParams p = DefaultParams();
        const FractalParams before = p;
        CEquationDlg dlg(p);
        QVERIFY(Open(dlg));
        TypeInto(Edit(dlg, 1013), "7");
        Key(Qt::Key_J, Qt::AltModifier);
        QTRY_VERIFY(Edit(dlg, 1022)->isEnabled());
        Key(Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        QVERIFY(p == before);
    }
};

QTEST_MAIN(EquationDlgTest)
#include "equation_dlg_test.moc"
