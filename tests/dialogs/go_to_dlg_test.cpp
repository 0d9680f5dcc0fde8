// The go-to dialog: a point of the window, proposed at its centre.
#include <QLabel>

#include "dialog_driver.h"
#include "go_to_dlg.h"
#include "kernels.h"

using enum CGoToDlg::Control;

namespace {

// A default record with the window set by two corners: x1 to x2 is the real part from left to
// right, y1 to y2 the imaginary part from bottom to top.
FractalParams Window(double x1, double y1, double x2, double y2) {
    FractalParams p = DefaultParams();
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    return p;
}

}  // namespace

// Covers the dialog as built from a FractalParams, whose window is held in doubles. The tests
// choose windows whose centre and edges can be worked out by hand, then check the proposal, the
// bounds in the messages and the point in m_re and m_im after OK.
class GoToDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void proposesTheCentreOfTheWindow() {
        const FractalParams p = Window(-1.0, 0.5, 0.5, 1.5);
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Aller à"));
        QCOMPARE(Item<QLabel>(dlg, IDC_PROMPT)->text(), QString::fromUtf8("Point à atteindre :"));
        // The middle of -1 and 0.5 is -0.25, and that of 0.5 and 1.5 is 1, written without
        // decimals.
        QCOMPARE(Edit(dlg, IDC_RE)->text(), QString("-0.25"));
        QCOMPARE(Edit(dlg, IDC_IM)->text(), QString("1"));
        QCOMPARE(FocusedId(), int(IDC_RE));
        QVERIFY(FocusedEditSelected());
        // The two fields, Cancel, OK and round again, which puts the focus back on the real part
        // for the Return below.
        QCOMPARE(TabOrder(4), (QList<int>{IDC_IM, IDCANCEL, IDOK, IDC_RE}));
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_re.ToDouble(), -0.25);
        QCOMPARE(dlg.m_im.ToDouble(), 1.0);
        QVERIFY(driver.messages.isEmpty());
    }

    // The prompt above the point's line, "z =" re " + i ×" im, and the buttons below.
    void placesThePointOnOneLine_data() { AddFontRows(); }
    void placesThePointOnOneLine() {
        QFETCH(int, pointSize);
        FontScope font(pointSize);
        const FractalParams p = DefaultParams();
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        CheckTextsWhole(dlg);
        QStringList line;
        // The labels are found by their place, not by an id: those level with the real part's
        // field, in the order the dialog holds them. The prompt sits higher and stays out of the
        // list.
        for (const QLabel* label : dlg.findChildren<QLabel*>()) {
            if (SameRow(label, Edit(dlg, IDC_RE)))
                line << label->text();
        }
        QCOMPARE(line, (QStringList{"z =", QString::fromUtf8(" + i ×")}));
        auto item = [&](int id) { return dlg.GetDlgItem(id); };
        QVERIFY(Above(item(IDC_PROMPT), item(IDC_RE)));
        QVERIFY(LeftOf(item(IDC_RE), item(IDC_IM)) && SameRow(item(IDC_RE), item(IDC_IM)));
        QVERIFY(Above(item(IDC_RE), item(IDCANCEL)));
        QVERIFY(LeftOf(item(IDCANCEL), item(IDOK)) && SameRow(item(IDCANCEL), item(IDOK)));
    }

    void aPointOutsideTheWindowIsRefused_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // 0.6 is past the right edge at 0.5, and 0.4999 in the next row is under the bottom edge
        // at 0.5. Each message gives the bounds of the axis of its own field.
        QTest::newRow("right of it")
            << int(IDC_RE) << "0.6"
            << QString::fromUtf8("Tapez un nombre compris entre -1 et 0.5.");
        QTest::newRow("below it") << int(IDC_IM) << "0.4999"
                                  << QString::fromUtf8("Tapez un nombre compris entre 0.5 et 1.5.");
        QTest::newRow("not a number") << int(IDC_IM) << "i"
                                      << "Tapez un nombre.";
    }
    void aPointOutsideTheWindowIsRefused() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const FractalParams p = Window(-1.0, 0.5, 0.5, 1.5);
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, field), text);
        Key(Qt::Key_Return);
        // The other coordinate stays at the centre, which is inside, so one message is expected,
        // for the field typed into.
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), field);
        QVERIFY(FocusedEditSelected());
    }

    // The edges belong to the window.
    void theEdgesAreInside() {
        // Neither -0.1 nor 0.2 has an exact double, so the typed 0.2 is accepted only if it reads
        // as the same number as the edge.
        const FractalParams p = Window(-0.1, 0.0, 0.2, 1.0);
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, IDC_RE), "0.2");
        // Minus zero equals the bottom edge 0.0 in a comparison, so it counts as inside.
        TypeInto(Edit(dlg, IDC_IM), "-0");
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_re.ToDouble(), 0.2);
        QCOMPARE(dlg.m_im.ToDouble(), 0.0);
        QVERIFY(driver.messages.isEmpty());
    }

    // The bounds of the message are written as the fields write numbers: 15 digits.
    void theBoundsAreWrittenWithFifteenDigits() {
        // 1/3 is cut to 0.333333333333333, while 2/3 rounds up in its last digit to
        // 0.666666666666667. The proposed real part, 0.05, is inside, so the refusal concerns the
        // imaginary part.
        const FractalParams p = Window(-0.1, 1.0 / 3.0, 0.2, 2.0 / 3.0);
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, IDC_IM), "0.3");
        Key(Qt::Key_Return);
        QCOMPARE(driver.messages,
                 QStringList{QString::fromUtf8(
                     "Tapez un nombre compris entre 0.333333333333333 et 0.666666666666667.")});
    }

    // Left as proposed, a coordinate is what its 15 digits read back as, as if typed.
    void theProposalReadsBackAsItsDigits() {
        // The middle of 0 and 2/3 is 1/3, which 15 digits cannot write exactly. The dialog built
        // on a deep view differs here: untouched, it gives back the bits of the centre.
        const FractalParams p = Window(0.0, 0.0, 2.0 / 3.0, 1.0);
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        QCOMPARE(Edit(dlg, IDC_RE)->text(), QString("0.333333333333333"));
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_re.ToDouble(), 0.333333333333333);
        QVERIFY(driver.messages.isEmpty());
    }

    void cancelLeavesThePoint() {
        const FractalParams p = DefaultParams();
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        TypeInto(Edit(dlg, IDC_RE), "1");
        Key(Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // The 1 typed into the field does not reach m_re when the dialog is cancelled.
        QCOMPARE(dlg.m_re.ToDouble(), 0.0);
    }
};

QTEST_MAIN(GoToDlgTest)
#include "go_to_dlg_test.moc"
