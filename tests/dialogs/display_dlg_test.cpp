// The display dialog: the size fields following the window, the checks, what OK writes.
#include <QGroupBox>
#include <QPushButton>

#include "dialog_driver.h"
#include "display_dlg.h"
#include "kernels.h"

using enum CDisplayDlg::Control;

namespace {

// Gives the corner and size fields as text, so a comparison also catches a change of format, such
// as "2" becoming "2.0". Expected lists must keep the order of the ids here: both corners, then
// width and height. The ids must name line edits, since Edit() gives null for other controls.
QStringList Texts(const CDialog& dlg) {
    QStringList texts;
    for (int id : {IDC_X1, IDC_Y1, IDC_X2, IDC_Y2, IDC_WIDTH, IDC_HEIGHT})
        texts << Edit(dlg, id)->text();
    return texts;
}

}  // namespace

// Each test fills a record with DefaultParams(), builds a dialog on it and drives that dialog with
// real key and mouse events, because the size is recomputed and fields are checked when the focus
// leaves them. The outcome is read from the fields, the message texts the driver gathered and the
// record itself. The expected numbers start from the default window, -2-2i to 2+2i, and the
// default size, 300 x 300, so other defaults would need other numbers. A slot ending in _data
// supplies the rows for the slot of the same name.
class DisplayDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheRecordWithItsKeyboard() {
        FractalParams p = DefaultParams();
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Paramètres d'affichage"));
        QVERIFY(Item<QPushButton>(dlg, IDOK)->isDefault());
        QCOMPARE(Item<QPushButton>(dlg, IDOK)->text(), QString("OK"));
        QCOMPARE(Item<QPushButton>(dlg, IDCANCEL)->text(), QString("Annuler"));
        QCOMPARE(Texts(dlg), (QStringList{"-2", "-2", "2", "2", "300", "300"}));

        QCOMPARE(FocusedId(), int(IDC_X1));
        QVERIFY(FocusedEditSelected());
        // Eight presses go once round the dialog: the last one wraps from OK back to the field
        // that had the focus at first. Each press also leaves a field, so this walk runs the
        // recomputation that the last comparison of this test expects to change nothing.
        QCOMPARE(TabOrder(8), (QList<int>{IDC_Y1, IDC_X2, IDC_Y2, IDC_WIDTH, IDC_HEIGHT, IDCANCEL,
                                          IDOK, IDC_X1}));
        // The box's mnemonic leads to the width, also after the height had the focus.
        Key(Qt::Key_D, Qt::AltModifier);
        QCOMPARE(FocusedId(), int(IDC_WIDTH));
        QVERIFY(FocusedEditSelected());
        // The digits are the mnemonics of the line labels "z&1 =" and "z&2 =", which lead to the
        // real part of their corner.
        Key(Qt::Key_2, Qt::AltModifier);
        QCOMPARE(FocusedId(), int(IDC_X2));
        Key(Qt::Key_1, Qt::AltModifier);
        QCOMPARE(FocusedId(), int(IDC_X1));
        // Walking through the fields of a square window changes nothing.
        QCOMPARE(Texts(dlg), (QStringList{"-2", "-2", "2", "2", "300", "300"}));
    }

    // The window's corners in one box, a line each; the size in another; the buttons below.
    void groupsTheWindowAndTheSize_data() { AddFontRows(); }
    void groupsTheWindowAndTheSize() {
        QFETCH(int, pointSize);
        // The font must be set before the dialog is built, as the layout follows the font found
        // then. Locals are destroyed in reverse order, so the dialog is gone before the old font
        // comes back.
        FontScope font(pointSize);
        FractalParams p = DefaultParams();
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        CheckTextsWhole(dlg);
        QCOMPARE(GroupTitles(dlg),
                 (QStringList{QString::fromUtf8("Fenêtre de visualisation (de z1 à z2)"),
                              "&Dimensions de l'image"}));
        auto item = [&](int id) { return dlg.GetDlgItem(id); };
        // The cast gives null unless the group box is the direct parent of the field, so a
        // container put between the two would fail the check below.
        const auto* window = qobject_cast<QGroupBox*>(item(IDC_X1)->parentWidget());
        const auto* size = qobject_cast<QGroupBox*>(item(IDC_WIDTH)->parentWidget());
        QVERIFY(window && size);
        // IdsIn() skips children whose id is 0, so the labels inside the boxes don't appear.
        // Giving one of them an id would make it show up in these lists.
        QCOMPARE(IdsIn(window), (QList<int>{IDC_X1, IDC_Y1, IDC_X2, IDC_Y2}));
        QCOMPARE(IdsIn(size), (QList<int>{IDC_WIDTH, IDC_HEIGHT}));
        QVERIFY(LeftOf(item(IDC_X1), item(IDC_Y1)) && SameRow(item(IDC_X1), item(IDC_Y1)));
        QVERIFY(LeftOf(item(IDC_X2), item(IDC_Y2)) && SameRow(item(IDC_X2), item(IDC_Y2)));
        QVERIFY(Above(item(IDC_X1), item(IDC_X2)));
        QVERIFY(LeftOf(item(IDC_WIDTH), item(IDC_HEIGHT)));
        QVERIFY(Above(window, size));
        QVERIFY(Above(size, item(IDCANCEL)));
        QVERIFY(LeftOf(item(IDCANCEL), item(IDOK)) && SameRow(item(IDCANCEL), item(IDOK)));
        // The labels of the lines, in reading order.
        QStringList labels;
        for (const QLabel* label : window->findChildren<QLabel*>())
            labels << label->text();
        QCOMPARE(labels, (QStringList{"z&1 =", QString::fromUtf8(" + i ×"),
                                      "z&2 =", QString::fromUtf8(" + i ×")}));
        labels.clear();
        for (const QLabel* label : size->findChildren<QLabel*>())
            labels << label->text();
        QCOMPARE(labels, (QStringList{QString::fromUtf8("×"), "pixels"}));
    }

    // The pixel budget is that of the size before the edit: 600 first brings back the
    // height of 300 x 300, then leaving the height gives the width of 600 x 300.
    void aNewWidthKeepsThePixelBudgetOfTheSizeBefore() {
        FractalParams p = DefaultParams();
        const FractalParams before = p;
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        // The mnemonic selects the width's text as well as focusing it, so the keys that follow
        // replace "300" instead of adding to it.
        Key(Qt::Key_D, Qt::AltModifier);
        QTest::keyClicks(Focused(), "600");
        Key(Qt::Key_Tab);
        QCOMPARE(FocusedId(), int(IDC_HEIGHT));
        // The budget is still 300 x 300 = 90000 pixels and the window is square, so the height is
        // the root of 90000, which is 300. The typed width stays as it is.
        QCOMPARE(Edit(dlg, IDC_HEIGHT)->text(), QString("300"));
        QCOMPARE(Edit(dlg, IDC_WIDTH)->text(), QString("600"));
        Key(Qt::Key_Tab);
        // Now the size before is 600 x 300 = 180000 pixels. The root is 424.26, hence a width of
        // 424, while the height just left keeps its 300.
        QCOMPARE(Edit(dlg, IDC_WIDTH)->text(), QString("424"));
        QCOMPARE(Edit(dlg, IDC_HEIGHT)->text(), QString("300"));
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(driver.messages.isEmpty());
        // Starting from the copy taken before the dialog and changing just the size makes the
        // comparison cover the whole record: any other field the dialog touched would fail it.
        FractalParams expected = before;
        expected.width = 424;
        expected.height = 300;
        QVERIFY(p == expected);
    }

    // A refused side never enters the pixel budget: after 2001 was refused, 357 brings back
    // the height of 300 x 300, not of 2001 x 300.
    void aRefusedSideStaysOutOfTheBudget_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("byOk");  // refused by OK rather than by leaving the field
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("other");
        // Had 2001 entered the budget, leaving the field with 357 would give the root of 2001 x
        // 300, about 775, in the other field instead of 300.
        QTest::newRow("width, leaving")
            << int(IDC_WIDTH) << "2001" << false << "357" << int(IDC_HEIGHT);
        QTest::newRow("width, OK") << int(IDC_WIDTH) << "2001" << true << "357" << int(IDC_HEIGHT);
        QTest::newRow("height, leaving")
            << int(IDC_HEIGHT) << "2500" << false << "400" << int(IDC_WIDTH);
        QTest::newRow("height, OK") << int(IDC_HEIGHT) << "3000" << true << "400" << int(IDC_WIDTH);
    }
    void aRefusedSideStaysOutOfTheBudget() {
        QFETCH(int, field);
        QFETCH(QString, refused);
        QFETCH(bool, byOk);
        QFETCH(QString, typed);
        QFETCH(int, other);
        FractalParams p = DefaultParams();
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, field), refused);
        // Return asks for OK while the focus stays in the field, whereas Tab leaves it. Both ways
        // must report the refused side once and keep the focus there.
        Key(byOk ? Qt::Key_Return : Qt::Key_Tab);
        QCOMPARE(driver.messages.size(), 1);
        QCOMPARE(FocusedId(), field);
        TypeInto(Edit(dlg, field), typed);
        Key(Qt::Key_Tab);
        // The count is still 1, so the valid value was taken without a further message.
        QCOMPARE(driver.messages.size(), 1);
        QCOMPARE(Edit(dlg, other)->text(), QString("300"));
        QCOMPARE(Edit(dlg, field)->text(), typed);
    }

    void leavingAWindowFieldShapesTheSize_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // The window is now 4 wide and 3 high. Keeping 90000 pixels, the width is the root of
        // 90000 x 4/3, 346.4, and the height the root of 90000 x 3/4, 259.8. Both are rounded to
        // the nearest pixel: cutting off would give 259.
        QTest::newRow("z2 = 2 + 1i") << int(IDC_Y2) << "1"
                                     << "346"
                                     << "260";
        // The window is 2 wide and 4 high: the root of 45000 is 212.1 and the root of 180000 is
        // 424.3.
        QTest::newRow("z1 = 0 - 2i") << int(IDC_X1) << "0"
                                     << "212"
                                     << "424";
        // More than 2000 pixels on a side: the size stays.
        QTest::newRow("flat window") << int(IDC_Y2) << "-1.999"
                                     << "300"
                                     << "300";
        // Equal corners give no shape.
        QTest::newRow("no width") << int(IDC_X2) << "-2"
                                  << "300"
                                  << "300";
        QTest::newRow("no height") << int(IDC_Y1) << "2"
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
        Key(Qt::Key_Tab);
        QCOMPARE(Edit(dlg, IDC_WIDTH)->text(), width);
        QCOMPARE(Edit(dlg, IDC_HEIGHT)->text(), height);
        // Equal corners pass while leaving a field; only OK refuses them.
        QVERIFY(driver.messages.isEmpty());
    }

    void refusedFieldsKeepTheDialogOpen_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString window = QString::fromUtf8("Tapez un nombre compris entre -2 et 2.");
        const QString side = QString::fromUtf8("Tapez un nombre entier compris entre 1 et 2000.");
        QTest::newRow("x1 -3") << int(IDC_X1) << "-3" << window;
        QTest::newRow("y1 text") << int(IDC_Y1) << "moins un"
                                 << "Tapez un nombre.";
        QTest::newRow("x2 2.5") << int(IDC_X2) << "2.5" << window;
        QTest::newRow("y2 empty") << int(IDC_Y2) << ""
                                  << "Tapez un nombre.";
        QTest::newRow("width 0") << int(IDC_WIDTH) << "0" << side;
        QTest::newRow("width 2001") << int(IDC_WIDTH) << "2001" << side;
        // "-5" reads as a whole number and fails on its range, while "1.5" in the next row fails
        // earlier, as not being a whole number, and so gets another message.
        QTest::newRow("height -5") << int(IDC_HEIGHT) << "-5" << side;
        QTest::newRow("height 1.5") << int(IDC_HEIGHT) << "1.5"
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
        // Comparing the whole list checks the wording and also that the refusal was reported just
        // once.
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), field);
        // FocusedEditSelected() is false for an empty field, so the row with empty text can't be
        // held to it.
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
        // Typing -2 into x2 makes it equal to x1. The focus goes to the first corner's field, x1,
        // and not to the field just edited.
        QTest::newRow("real parts") << int(IDC_X2) << "-2" << int(IDC_X1);
        QTest::newRow("imaginary parts") << int(IDC_Y2) << "-2" << int(IDC_Y1);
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
        // The moved focus with its selected text is the sole sign of the refusal.
        QVERIFY(driver.messages.isEmpty());
        QVERIFY(p == before);
    }

    // A field refused while being left does not let equal corners through OK afterwards.
    void equalCornersStayRefusedAfterALeavingFailure() {
        FractalParams p = DefaultParams();
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, IDC_X2), "-2");
        // The click into the width leaves x2 while it equals x1, which passes silently. The one
        // message counted below comes from the 0.
        TypeInto(Edit(dlg, IDC_WIDTH), "0");
        Key(Qt::Key_Tab);
        QCOMPARE(driver.messages.size(), 1);
        QCOMPARE(FocusedId(), int(IDC_WIDTH));
        TypeInto(Edit(dlg, IDC_WIDTH), "300");
        Key(Qt::Key_Return);
        // The count hasn't grown, so this refusal is the silent one for equal corners, and the
        // focus on x1 confirms it.
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), int(IDC_X1));
    }

    void okWritesTheWindowAndTheSize() {
        FractalParams p = DefaultParams();
        // Quality and the Julia flag have no field in this dialog. Values set here must come
        // through OK unchanged.
        p.quality = 1;
        p.isJulia = 1;
        const FractalParams before = p;
        CDisplayDlg dlg(p);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        // The decimal sign may be a comma or a point, and the exponent form is read too.
        TypeInto(Edit(dlg, IDC_X1), "-0,5");
        TypeInto(Edit(dlg, IDC_Y1), "0.25");
        TypeInto(Edit(dlg, IDC_X2), "1e-3");
        TypeInto(Edit(dlg, IDC_Y2), "1.5");
        TypeInto(Edit(dlg, IDC_WIDTH), "800");
        // Clicking into the height leaves the width and recomputes the height, so the height has
        // to be typed last. Return then accepts without leaving it, and 800 x 20 is written as
        // typed, though the window is far from that shape.
        TypeInto(Edit(dlg, IDC_HEIGHT), "20");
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
        TypeInto(Edit(dlg, IDC_X1), "1");
        // "abc" would be refused on leaving the width, so the empty message list below shows that
        // none of the three ways out checks the field that has the focus.
        TypeInto(Edit(dlg, IDC_WIDTH), "abc");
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

// Supplies main() with a QApplication and runs the private slots. As the class with Q_OBJECT is
// defined in a .cpp file, its .moc has to be included after it.
QTEST_MAIN(DisplayDlgTest)
#include "display_dlg_test.moc"
