// The dialogs of deep views: the iteration limit, and the window and the point in decimal
// of any length.
#include <QLabel>

#include "deep_display_dlg.h"
#include "deep_properties_dlg.h"
#include "dialog_driver.h"
#include "go_to_dlg.h"
#include "iteration_limit_dlg.h"
#include "kernels.h"

namespace {

// 128 x 64 pixels of width 1e-30 around a centre with 40 digits in each part.
DeepView DeepWindow() {
    DeepView view;
    view.width = 128;
    view.height = 64;
    view.extent = FloatExp(1e-30);
    // Comes after the size and the extent and before the two parses: a number is rounded to the
    // precision its variable has when it is read.
    FitPrecision(view);
    view.centreRe.Parse("-0.7436438870371587047295252109660876554510");
    view.centreIm.Parse("0.1318259042053202503557261212423011512350");
    return view;
}

// Fixed notation with 34 decimals and a point, as the program writes a coordinate at this
// depth whatever the locale (the tests run in French).
QString Text(const MpReal& value) {
    // mpfr_asprintf allocates the text itself; it has to go back through mpfr_free_str, once the
    // QString holds its own copy.
    char* raw = nullptr;
    mpfr_asprintf(&raw, "%.34Rf", value.get());
    QString text = QString::fromUtf8(raw);
    mpfr_free_str(raw);
    // The format asks for no grouping of thousands, so a comma here can be nothing but the decimal
    // one.
    return text.replace(',', '.');
}

}  // namespace

// Each test opens its dialog without blocking and then sends it clicks and keys. Where a message
// box can appear, a ModalDriver is in place before the key that raises it, and its messages list
// is compared with the full French text. Numbers are compared as text or as MpReal, because a
// double cannot hold the digits of these coordinates.
class DeepDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void theLimitIsProposedAndTaken() {
        CIterationLimitDlg dlg(4096);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        using enum CIterationLimitDlg::Control;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Limite d'itérations"));
        QCOMPARE(Item<QLabel>(dlg, IDC_LIMIT_LABEL)->text(),
                 QString::fromUtf8("&Nombre maximal d'itérations :"));
        QCOMPARE(Edit(dlg, IDC_LIMIT)->text(), QString("4096"));
        QCOMPARE(FocusedId(), int(IDC_LIMIT));
        QVERIFY(FocusedEditSelected());
        // Tab goes round from the limit field through Cancel and OK and back, so the third step
        // also leaves the focus where it began.
        QCOMPARE(TabOrder(3), (QList<int>{IDCANCEL, IDOK, IDC_LIMIT}));
        TypeInto(Edit(dlg, IDC_LIMIT), "50000");
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_nLimit, 50000);
        QVERIFY(driver.messages.isEmpty());
    }

    // Qt Test runs the function of the same name without _data once for each row. 0 and 1000000001
    // lie just outside the range and get the message with the bounds. 99999999999 is past
    // 2147483647, the largest 32-bit integer, and gets the same message as an empty field, that of
    // a text which is no integer.
    void limitsOutsideOneToABillionAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString range =
            QString::fromUtf8("Tapez un nombre entier compris entre 1 et 1000000000.");
        QTest::newRow("zero") << "0" << range;
        QTest::newRow("a billion and one") << "1000000001" << range;
        QTest::newRow("past 32 bits")
            << "99999999999" << QString::fromUtf8("Tapez un nombre entier.");
        QTest::newRow("empty") << "" << QString::fromUtf8("Tapez un nombre entier.");
    }
    void limitsOutsideOneToABillionAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        CIterationLimitDlg dlg(512);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        using enum CIterationLimitDlg::Control;
        TypeInto(Edit(dlg, IDC_LIMIT), text);
        Key(Qt::Key_Return);
        // Comparing the whole list also shows that one Return raised one message.
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), int(IDC_LIMIT));
        // The edges themselves are limits.
        TypeInto(Edit(dlg, IDC_LIMIT), "1000000000");
        // The same dialog goes on after a refusal: a corrected text and a second Return close it
        // with Accepted.
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_nLimit, 1000000000);
    }

    // Every deep dialog keeps its texts whole, at the default font and a large one.
    void theTextsAreWhole_data() { AddFontRows(); }
    void theTextsAreWhole() {
        QFETCH(int, pointSize);
        // Set before the dialogs are built, since they lay themselves out for the font they find,
        // and declared first so that it is restored after they are destroyed.
        FontScope font(pointSize);
        const DeepView view = DeepWindow();
        CIterationLimitDlg limit(64);
        QVERIFY(Open(limit));
        CheckTextsWhole(limit);
        CDeepDisplayDlg display(Text(view.centreRe), Text(view.centreIm), "1e-30", 128, 64);
        QVERIFY(Open(display));
        CheckTextsWhole(display);
        // GroupTitles sorts by place from the top down, so this checks the order of the groups on
        // screen as well as their titles.
        QCOMPARE(GroupTitles(display),
                 (QStringList{QString::fromUtf8("Fenêtre de visualisation (centre et largeur)"),
                              QString::fromUtf8("&Dimensions de l'image")}));
        // The dialog is given Text as the function that writes its coordinates, in its fields and
        // in the bounds of its messages.
        CGoToDlg goTo(view, Text);
        QVERIFY(Open(goTo));
        CheckTextsWhole(goTo);
        CDeepPropertiesDlg properties(DefaultParams(), Text(view.centreRe), Text(view.centreIm),
                                      "1e-30", 20000);
        QVERIFY(Open(properties));
        CheckTextsWhole(properties);
    }

    // The display dialog shows the numbers as given and gives back what was typed, every
    // digit of it, a comma read as the point.
    void theDisplayDialogKeepsEveryDigit() {
        const DeepView view = DeepWindow();
        CDeepDisplayDlg dlg(Text(view.centreRe), Text(view.centreIm), "1e-30", 128, 64);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        using enum CDeepDisplayDlg::Control;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Paramètres d'affichage"));
        QCOMPARE(Edit(dlg, IDC_CENTRE_RE)->text(), Text(view.centreRe));
        QCOMPARE(Edit(dlg, IDC_CENTRE_IM)->text(), Text(view.centreIm));
        QCOMPARE(Edit(dlg, IDC_EXTENT)->text(), QString("1e-30"));
        QCOMPARE(Edit(dlg, IDC_WIDTH)->text(), QString("128"));
        QCOMPARE(Edit(dlg, IDC_HEIGHT)->text(), QString("64"));
        QCOMPARE(FocusedId(), int(IDC_CENTRE_RE));
        QCOMPARE(TabOrder(6),
                 (QList<int>{IDC_CENTRE_IM, IDC_EXTENT, IDC_WIDTH, IDC_HEIGHT, IDCANCEL, IDOK}));
        // 47 decimals, more than the 34 that Text writes and far more than a double holds; they
        // come back whole because the dialog hands over the typed text.
        const QString re = "-0,74364388703715870472952521096608765545101234567";
        TypeInto(Edit(dlg, IDC_CENTRE_RE), re);
        // The blanks around the number are not part of the result: m_strExtent is expected without
        // them.
        TypeInto(Edit(dlg, IDC_EXTENT), " 2.5e-31 ");
        TypeInto(Edit(dlg, IDC_HEIGHT), "128");
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(driver.messages.isEmpty());
        // QString::replace changes the string it is called on, so it works on a copy of the
        // constant.
        QCOMPARE(dlg.m_strRe, QString(re).replace(',', '.'));
        // A field left alone gives back the text the dialog was opened with.
        QCOMPARE(dlg.m_strIm, Text(view.centreIm));
        QCOMPARE(dlg.m_strExtent, QString("2.5e-31"));
        QCOMPARE(dlg.m_nWidth, 128);
        QCOMPARE(dlg.m_nHeight, 128);
    }

    void theDisplayDialogRefusesWhatNoViewHas_data() {
        // The ids are cast to int in the rows because Qt Test wants the type of each value to
        // match its column.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        using enum CDeepDisplayDlg::Control;
        const QString number = QString::fromUtf8("Tapez un nombre.");
        const QString width = QString::fromUtf8("Tapez une largeur comprise entre 1e-30000 et 4.");
        QTest::newRow("not a number") << int(IDC_CENTRE_RE) << "-0.74x" << number;
        QTest::newRow("empty") << int(IDC_CENTRE_IM) << "" << number;
        // Above 2 by less than a double can tell apart at that size; read as a double it would be
        // 2 and pass, so the bound has to be checked with more digits.
        QTest::newRow("outside the plane")
            << int(IDC_CENTRE_IM) << "2.0000000000000000000000000001"
            << QString::fromUtf8("Tapez un nombre compris entre -2 et 2.");
        QTest::newRow("no width") << int(IDC_EXTENT) << "0" << width;
        QTest::newRow("a negative width") << int(IDC_EXTENT) << "-1e-30" << width;
        QTest::newRow("wider than the plane") << int(IDC_EXTENT) << "4.5" << width;
        // Far below the smallest double, as is the lower bound 1e-30000 itself, so neither could
        // be compared as a double without becoming zero.
        QTest::newRow("narrower than a file keeps") << int(IDC_EXTENT) << "1e-40000" << width;
        QTest::newRow("no pixels")
            << int(IDC_WIDTH) << "0"
            << QString::fromUtf8("Tapez un nombre entier compris entre 1 et 2000.");
    }
    void theDisplayDialogRefusesWhatNoViewHas() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const DeepView view = DeepWindow();
        CDeepDisplayDlg dlg(Text(view.centreRe), Text(view.centreIm), "1e-30", 128, 64);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        // The other fields keep the valid values of DeepWindow, so the one message can only
        // concern this field.
        TypeInto(Edit(dlg, field), text);
        Key(Qt::Key_Return);
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), field);
        // A refused OK leaves m_strRe as it was, even in the row where the real part is the field
        // typed into.
        QCOMPARE(dlg.m_strRe, Text(view.centreRe));
    }

    // The go-to dialog proposes the centre with all its bits and takes only points of the
    // window, its edges written in the messages to the depth's digits.
    void theGoToDialogStaysInTheWindow() {
        const DeepView view = DeepWindow();
        {
            // The block ends this dialog and its driver before the second pair is made, so the
            // messages counted below start from none.
            CGoToDlg dlg(view, Text);
            QVERIFY(Open(dlg));
            ModalDriver driver;
            using enum CGoToDlg::Control;
            QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Aller à"));
            QCOMPARE(Edit(dlg, IDC_RE)->text(), Text(view.centreRe));
            QCOMPARE(Edit(dlg, IDC_IM)->text(), Text(view.centreIm));
            Key(Qt::Key_Return);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            // The field shows 34 decimals of a centre given with 40, yet the result equals the
            // centre exactly: an untouched field returns the value itself, not its shown digits
            // read back.
            QVERIFY(dlg.m_re == view.centreRe);
            QVERIFY(dlg.m_im == view.centreIm);
        }
        // The window runs 5e-31 either side of the centre's real part, 2.5e-31 of its
        // imaginary part.
        MpReal left(0.0, 256), top(0.0, 256), offset(0.0, 64);
        offset.Set(FloatExp(5e-31));
        mpfr_sub(left.get(), view.centreRe.get(), offset.get(), MPFR_RNDN);
        offset.Set(FloatExp(2.5e-31));
        mpfr_add(top.get(), view.centreIm.get(), offset.get(), MPFR_RNDN);
        MpReal right = left, beyond = top;
        offset.Set(FloatExp(1e-30));
        mpfr_add(right.get(), left.get(), offset.get(), MPFR_RNDN);
        // 1e-33 is ten units of the last decimal Text writes, so the typed text still lies beyond
        // the edge after rounding.
        offset.Set(FloatExp(1e-33));
        mpfr_add(beyond.get(), top.get(), offset.get(), MPFR_RNDN);
        CGoToDlg dlg(view, Text);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        using enum CGoToDlg::Control;
        TypeInto(Edit(dlg, IDC_IM), Text(beyond));
        Key(Qt::Key_Return);
        // The height is 64/128 of the width 1e-30, so the bottom edge lies 5e-31 below the top.
        MpReal bottom = top;
        offset.Set(FloatExp(5e-31));
        mpfr_sub(bottom.get(), top.get(), offset.get(), MPFR_RNDN);
        QCOMPARE(driver.messages,
                 QStringList{QString::fromUtf8("Tapez un nombre compris entre %1 et %2.")
                                 .arg(Text(bottom), Text(top))});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), int(IDC_IM));
        // Points a tenth of a pixel inside the edges are in the window; the typed digits are
        // all read.
        MpReal re = left, im = top;
        // A pixel is 1e-30 / 128, about 7.8e-33, and a tenth of it about 7.8e-34. That is nearly
        // eight units of the 34th decimal, so rounding in Text cannot carry the point back over
        // the edge.
        offset.Set(FloatExp(1e-31 / 128));
        mpfr_add(re.get(), left.get(), offset.get(), MPFR_RNDN);
        mpfr_sub(im.get(), top.get(), offset.get(), MPFR_RNDN);
        TypeInto(Edit(dlg, IDC_RE), Text(re));
        TypeInto(Edit(dlg, IDC_IM), Text(im));
        Key(Qt::Key_Return);
        // Still the one message from the refused point: the second Return raised none.
        QCOMPARE(driver.messages.size(), 1);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Compared as text, since re carries more digits than the 34 decimals that were typed.
        QCOMPARE(Text(dlg.m_re), Text(re));
        QCOMPARE(Text(dlg.m_im), Text(im));
        QVERIFY(dlg.m_re.Bits() >= view.centreRe.Bits());
    }

    void thePropertiesShowTheCentreToCopy() {
        FractalParams p = DefaultParams();
        // The size is read from the parameters, while the centre, the width and the limit are
        // passed to the dialog separately.
        p.width = 128;
        p.height = 64;
        const DeepView view = DeepWindow();
        CDeepPropertiesDlg dlg(p, Text(view.centreRe), Text(view.centreIm), "1e-30", 20000);
        QVERIFY(Open(dlg));
        using enum CDeepPropertiesDlg::Control;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Propriétés"));
        QCOMPARE(Item<QLabel>(dlg, IDC_SIZE)->text(), QString::fromUtf8("128 × 64 pixels"));
        QCOMPARE(Edit(dlg, IDC_CENTRE_RE)->text(), Text(view.centreRe));
        // A read-only edit still lets its text be selected and copied.
        QVERIFY(Edit(dlg, IDC_CENTRE_RE)->isReadOnly());
        QCOMPARE(Edit(dlg, IDC_CENTRE_IM)->text(), Text(view.centreIm));
        QVERIFY(Edit(dlg, IDC_CENTRE_IM)->isReadOnly());
        QCOMPARE(Item<QLabel>(dlg, IDC_EXTENT)->text(), QString("1e-30"));
        QCOMPARE(Item<QLabel>(dlg, IDC_LIMIT)->text(), QString("20000"));
        // Only the start of the text is compared, here the kind of set and the degree that
        // DefaultParams gives.
        QVERIFY(Item<QLabel>(dlg, IDC_RECURRENCE)
                    ->text()
                    .startsWith(QString::fromUtf8("Ensemble de Mandelbrot de degré 2")));
        auto item = [&](int id) { return dlg.GetDlgItem(id); };
        QVERIFY(Above(item(IDC_SIZE), item(IDC_CENTRE_RE)));
        QVERIFY(Above(item(IDC_CENTRE_RE), item(IDC_CENTRE_IM)));
        QVERIFY(Above(item(IDC_CENTRE_IM), item(IDC_EXTENT)));
        QVERIFY(Above(item(IDC_LIMIT), item(IDC_RECURRENCE)));
        QCOMPARE(FocusedId(), int(IDOK));
        QTest::keyClick(&dlg, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
    }
};

QTEST_MAIN(DeepDialogsTest)
#include "deep_dialogs_test.moc"
