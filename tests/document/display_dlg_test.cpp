// The display dialog: the size fields following the window, the checks, what OK writes.
#include <QGroupBox>
#include <QPushButton>

#include "dialog_driver.h"
#include "display_dlg.h"
#include "kernels.h"

namespace {

// Drives CDisplayDlg with simulated clicks and keys, then compares what its fields show, where the
// focus lands, which messages appear and what reaches the FractalParams record. The dialog works
// on the caller's record, so a test copies it first wherever it must prove that nothing, or only
// certain members, changed. Two paths are exercised: leaving a field, which checks that field and
// can reshape the image size, and OK, which also refuses equal corners before it writes. A
// ModalDriver is created before the first key or click, and its messages list tells how many boxes
// appeared and what they said.
QStringList Texts(const CDialog& dlg) {
    QStringList texts;
    // The order is x1, y1, x2, y2, width, height, and the expected lists depend on it. Edit gives
    // null for a control that is not a line edit, so a wrong id here crashes instead of failing a
    // comparison.
    for (int id : {1010, 1011, 1012, 1013, 1003, 1004})
        texts << Edit(dlg, id)->text();
    return texts;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row; the QFETCH names and types must match the columns.
// Every run builds its own record and dialog, so no state passes between rows.
class DisplayDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheRecordWithItsKeyboard() {
        FractalParams p = DefaultParams();
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Paramètres d'affichage"));
        CheckTemplate(dlg, 177, 134, IDOK, QRect(112, 112, 58, 14));
        QVERIFY(static_cast<QPushButton*>(dlg.GetDlgItem(IDOK))->isDefault());
        QCOMPARE(Texts(dlg), (QStringList{"-2", "-2", "2", "2", "300", "300"}));
        QStringList boxes;
        for (QGroupBox* box : dlg.findChildren<QGroupBox*>())
            boxes << box->title();
        QCOMPARE(boxes, (QStringList{QString::fromUtf8("Fenêtre de visualisation (de z1 à z2)"),
                                     "&Dimensions de l'image"}));

        QCOMPARE(FocusedId(), 1010);
        QVERIFY(FocusedEditSelected());
        // Eight Tabs go once round the six edits and the two buttons, Cancel ahead of OK, and end
        // on 1010 where they began. The walk also leaves each edit once, which is what gives the
        // closing comparison of the texts its meaning.
        QCOMPARE(TabOrder(8), (QList<int>{1011, 1012, 1013, 1003, 1004, IDCANCEL, IDOK, 1010}));
        // Alt+D is the mnemonic in the group box title "&Dimensions de l'image"; it must lead to
        // the width, the first field of that group.
        Key(Qt::Key_D, Qt::AltModifier);
        QCOMPARE(FocusedId(), 1003);
        QVERIFY(FocusedEditSelected());
        Key(Qt::Key_2, Qt::AltModifier);
        QCOMPARE(FocusedId(), 1012);
        Key(Qt::Key_1, Qt::AltModifier);
        QCOMPARE(FocusedId(), 1010);
        // Walking through the fields of a square window changes nothing.
        QCOMPARE(Texts(dlg), (QStringList{"-2", "-2", "2", "2", "300", "300"}));
    }

    // The pixel budget is that of the size before the edit: 600 first brings back the
    // height of 300 x 300, then leaving the height gives the width of 600 x 300.
    void aNewWidthKeepsThePixelBudgetOfTheSizeBefore() {
        FractalParams p = DefaultParams();
        const FractalParams before = p;
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        Key(Qt::Key_D, Qt::AltModifier);
        // Nothing is cleared first: Alt+D leaves the old 300 selected, so the typed digits replace
        // it.
        QTest::keyClicks(Focused(), "600");
        Key(Qt::Key_Tab);
        QCOMPARE(FocusedId(), 1004);
        QCOMPARE(Edit(dlg, 1004)->text(), QString("300"));
        QCOMPARE(Edit(dlg, 1003)->text(), QString("600"));
        Key(Qt::Key_Tab);
        // 600 x 300 is 180000 pixels, and the window is square, so the width becomes the square
        // root, 424.26, shown as 424. The height just left keeps its 300: leaving one side
        // rewrites the other.
        QCOMPARE(Edit(dlg, 1003)->text(), QString("424"));
        QCOMPARE(Edit(dlg, 1004)->text(), QString("300"));
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(driver.messages.isEmpty());
        FractalParams expected = before;
        expected.width = 424;
        expected.height = 300;
        QVERIFY(p == expected);
    }

    void leavingAWindowFieldShapesTheSize_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // The window becomes 4 wide and 3 high while the budget stays 300 x 300 = 90000 pixels.
        // The width is sqrt(90000 * 4 / 3) = 346.4 and the height sqrt(90000 * 3 / 4) = 259.8,
        // each rounded to the nearest pixel.
        QTest::newRow("z2 = 2 + 1i") << 1013 << "1"
                                     << "346"
                                     << "260";
        // Now 2 wide and 4 high: sqrt(90000 / 2) = 212.1 and sqrt(90000 * 2) = 424.3.
        QTest::newRow("z1 = 0 - 2i") << 1010 << "0"
                                     << "212"
                                     << "424";
        // More than 2000 pixels on a side: the size stays.
        QTest::newRow("flat window") << 1013 << "-1.999"
                                     << "300"
                                     << "300";
        // Equal corners give no shape.
        QTest::newRow("no width") << 1012 << "-2"
                                  << "300"
                                  << "300";
        // Here the first corner moves up to y2 = 2, so both corners get tested as the edited one.
        QTest::newRow("no height") << 1011 << "2"
                                   << "300"
                                   << "300";
    }
    void leavingAWindowFieldShapesTheSize() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, width);
        QFETCH(QString, height);
        FractalParams p = DefaultParams();
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, field), text);
        // The size follows when the field loses the focus, so it can be compared only after this
        // Tab.
        Key(Qt::Key_Tab);
        QCOMPARE(Edit(dlg, 1003)->text(), width);
        QCOMPARE(Edit(dlg, 1004)->text(), height);
        // Equal corners pass while leaving a field; only OK refuses them.
        QVERIFY(driver.messages.isEmpty());
    }

    void refusedFieldsKeepTheDialogOpen_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString window = QString::fromUtf8("Tapez un nombre compris entre -2 et 2.");
        const QString side = QString::fromUtf8("Tapez un nombre entier compris entre 1 et 2000.");
        QTest::newRow("x1 -3") << 1010 << "-3" << window;
        QTest::newRow("y1 text") << 1011 << "moins un"
                                 << "Tapez un nombre.";
        QTest::newRow("x2 2.5") << 1012 << "2.5" << window;
        QTest::newRow("y2 empty") << 1013 << ""
                                  << "Tapez un nombre.";
        // 0 and 2001 are the nearest integers outside the accepted range of 1 to 2000.
        QTest::newRow("width 0") << 1003 << "0" << side;
        QTest::newRow("width 2001") << 1003 << "2001" << side;
        QTest::newRow("height -5") << 1004 << "-5" << side;
        QTest::newRow("height 1.5") << 1004 << "1.5"
                                    << "Tapez un nombre entier.";
    }
    void refusedFieldsKeepTheDialogOpen() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FractalParams p = DefaultParams();
        const FractalParams before = p;
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, field), text);
        Key(Qt::Key_Return);
        // Exactly one message: a Return that ran both the OK check and the leaving check would
        // give two.
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), field);
        // FocusedEditSelected is false for an empty edit, so the row with no text has no selection
        // to check.
        if (!text.isEmpty())
            QVERIFY(FocusedEditSelected());
        QVERIFY(p == before);
        // Leaving the field reports it too and brings the focus back.
        Key(Qt::Key_Tab);
        QCOMPARE(driver.messages, (QStringList{message, message}));
        QCOMPARE(FocusedId(), field);
        QVERIFY(p == before);
    }

    void equalCornersAreRefusedWithoutAMessage_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("focus");
        // The focus goes to the field of the first corner, not to the one edited: x2 = -2 equals
        // x1, so 1010 is selected.
        QTest::newRow("real parts") << 1012 << "-2" << 1010;
        QTest::newRow("imaginary parts") << 1013 << "-2" << 1011;
    }
    void equalCornersAreRefusedWithoutAMessage() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, focus);
        FractalParams p = DefaultParams();
        const FractalParams before = p;
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, field), text);
        Key(Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), focus);
        QVERIFY(FocusedEditSelected());
        QVERIFY(driver.messages.isEmpty());
        QVERIFY(p == before);
    }

    // A field refused while being left does not let equal corners through OK afterwards.
    void equalCornersStayRefusedAfterALeavingFailure() {
        FractalParams p = DefaultParams();
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, 1012), "-2");
        // Clicking into the width leaves x2 while it equals x1, which passes silently. The 0 then
        // fails on the Tab and gives the single message counted below.
        TypeInto(Edit(dlg, 1003), "0");
        Key(Qt::Key_Tab);
        QCOMPARE(driver.messages.size(), 1);
        QCOMPARE(FocusedId(), 1003);
        TypeInto(Edit(dlg, 1003), "300");
        Key(Qt::Key_Return);
        // Still one: the width is valid again, and the refusal of the equal corners adds no
        // message.
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), 1010);
    }

    void okWritesTheWindowAndTheSize() {
        FractalParams p = DefaultParams();
        // The dialog has no field for these two. They are set before the copy, so expected carries
        // them and a dialog that reset them would fail.
        p.quality = 1;
        p.isJulia = 1;
        const FractalParams before = p;
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        // The fields accept a decimal comma, and 1e-3 further down covers exponent notation.
        TypeInto(Edit(dlg, 1010), "-0,5");
        TypeInto(Edit(dlg, 1011), "0.25");
        TypeInto(Edit(dlg, 1012), "1e-3");
        TypeInto(Edit(dlg, 1013), "1.5");
        // The size comes after the corners because leaving a corner field rewrites it. The height
        // comes last for the same reason: Return is pressed inside it, so 800 x 20 is written
        // without being reshaped.
        TypeInto(Edit(dlg, 1003), "800");
        TypeInto(Edit(dlg, 1004), "20");
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        FractalParams expected = before;
        expected.x1 = -0.5;
        expected.y1 = 0.25;
        expected.x2 = 1e-3;
        expected.y2 = 1.5;
        expected.width = 800;
        expected.height = 20;
        QVERIFY(p == expected);
    }

    // Cancel, Escape and the close box leave the record; a click on Annuler checks nothing.
    void cancelChangesNothing_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Annuler") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelChangesNothing() {
        QFETCH(int, way);
        FractalParams p = DefaultParams();
        const FractalParams before = p;
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, 1010), "1");
        // The focus stays in a field that OK would refuse, so a check run while closing would show
        // up in driver.messages.
        TypeInto(Edit(dlg, 1003), "abc");
        if (way == 0)
            QTest::mouseClick(dlg.GetDlgItem(IDCANCEL), Qt::LeftButton);
        else if (way == 1)
            Key(Qt::Key_Escape);
        else
            dlg.close();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(driver.messages.isEmpty());
        QVERIFY(p == before);
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(DisplayDlgTest)
#include "display_dlg_test.moc"
