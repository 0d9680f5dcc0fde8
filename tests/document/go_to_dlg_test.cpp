// The go-to dialog: a point of the window, proposed at its centre.
#include <QLabel>

#include "dialog_driver.h"
#include "go_to_dlg.h"
#include "kernels.h"

namespace {

// Tests CGoToDlg, which takes a window, proposes its centre and hands back the chosen point in
// m_re and m_im. Window builds the input by replacing the four corners of the default record; the
// other members stay as they are. The tests type into 1022 for the real part and 1023 for the
// imaginary part, then press Return or Escape. They read the point after the dialog has closed, or
// the message and the focus when it stays open.
FractalParams Window(double x1, double y1, double x2, double y2) {
    FractalParams p = DefaultParams();
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    return p;
}

}  // namespace

class GoToDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void proposesTheCentreOfTheWindow() {
        const FractalParams p = Window(-1.0, 0.5, 0.5, 1.5);
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Aller à"));
        CheckTemplate(dlg, 160, 65, IDOK, QRect(83, 45, 69, 14));
        QCOMPARE(static_cast<QLabel*>(dlg.GetDlgItem(1005))->text(),
                 QString::fromUtf8("Point à atteindre :"));
        // The centre is the mean of the corners: (-1 + 0.5) / 2 = -0.25 and (0.5 + 1.5) / 2 = 1.
        QCOMPARE(Edit(dlg, 1022)->text(), QString("-0.25"));
        QCOMPARE(Edit(dlg, 1023)->text(), QString("1"));
        QCOMPARE(FocusedId(), 1022);
        QVERIFY(FocusedEditSelected());
        QCOMPARE(TabOrder(4), (QList<int>{1023, IDCANCEL, IDOK, 1022}));
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_re, -0.25);
        QCOMPARE(dlg.m_im, 1.0);
        QVERIFY(driver.messages.isEmpty());
    }

    void aPointOutsideTheWindowIsRefused_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The range in the message is that of the edited axis: 0.6 exceeds x2 = 0.5, while 0.4999
        // in the next row falls just under y1 = 0.5. The other field keeps the valid centre, so
        // one message is expected.
        QTest::newRow("right of it")
            << 1022 << "0.6" << QString::fromUtf8("Tapez un nombre compris entre -1 et 0.5.");
        QTest::newRow("below it") << 1023 << "0.4999"
                                  << QString::fromUtf8("Tapez un nombre compris entre 0.5 et 1.5.");
        QTest::newRow("not a number") << 1023 << "i"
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
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), field);
        QVERIFY(FocusedEditSelected());
    }

    // The edges belong to the window.
    void theEdgesAreInside() {
        const FractalParams p = Window(-0.1, 0.0, 0.2, 1.0);
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, 1022), "0.2");
        // Negative zero compares equal to 0.0, so it lies on the lower edge and must pass, as 0.2
        // does on the right edge.
        TypeInto(Edit(dlg, 1023), "-0");
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_re, 0.2);
        QCOMPARE(dlg.m_im, 0.0);
        QVERIFY(driver.messages.isEmpty());
    }

    // The bounds of the message are written as the fields write numbers: 15 digits.
    void theBoundsAreWrittenWithFifteenDigits() {
        // Thirds have no finite decimal form, so the rounding shows: 1/3 ends in 3 and 2/3 in 7.
        // The 0.3 typed below lies under 1/3 and brings up the message.
        const FractalParams p = Window(-0.1, 1.0 / 3.0, 0.2, 2.0 / 3.0);
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, 1023), "0.3");
        Key(Qt::Key_Return);
        QCOMPARE(driver.messages,
                 QStringList{QString::fromUtf8(
                     "Tapez un nombre compris entre 0.333333333333333 et 0.666666666666667.")});
    }

    void cancelLeavesThePoint() {
        const FractalParams p = DefaultParams();
        CGoToDlg dlg(p);
        QVERIFY(Open(dlg));
        // 1 lies inside the default window, so OK would have accepted it; m_re staying at 0, the
        // centre, shows that Escape copied nothing.
        TypeInto(Edit(dlg, 1022), "1");
        Key(Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.m_re, 0.0);
    }
};

QTEST_MAIN(GoToDlgTest)
#include "go_to_dlg_test.moc"
