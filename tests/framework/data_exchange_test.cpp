// The dialog data exchange: number texts, the exchange in both directions, and a refused
// field's message, focus and selection.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <clocale>

#include "data_exchange.h"
#include "dialog.h"

namespace {

// Every control kind, in this order: integer 1 .. 10, number -2 .. 2, three radio buttons,
// a check box.
class SampleDlg : public CDialog {
  public:
    // Ids by which GetDlgItem finds the two edit fields again; the refusal test stores them in its
    // data rows.
    enum Control : int {
        IDC_INT = 10,
        IDC_DOUBLE = 11,
    };

    // Builds the controls without putting values in them. Showing the dialog fills them from the
    // members, as the first dialog test checks.
    SampleDlg() {
        auto* layout = new QVBoxLayout(this);
        m_pInt = new QLineEdit(this);
        SetDlgCtrlID(m_pInt, IDC_INT);
        layout->addWidget(m_pInt);
        m_pDouble = new QLineEdit(this);
        SetDlgCtrlID(m_pDouble, IDC_DOUBLE);
        layout->addWidget(m_pDouble);
        m_pGroup = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QRadioButton(QString::number(i), this);
            // The button's id is the number m_nRadio holds while it is checked, so the ids must
            // run from 0. QButtonGroup reports -1 when no button is checked.
            m_pGroup->addButton(radio, i);
            layout->addWidget(radio);
        }
        m_pCheck = new QCheckBox("&Case", this);
        layout->addWidget(m_pCheck);
        layout->addWidget(AddButton("OK", IDOK));
    }

    // The starting values lie within the limits of DoDataExchange and differ from what the tests
    // enter, so that an exchange that did nothing would show.
    int m_nInt = 5;
    double m_dDouble = 0.1;
    int m_nRadio = 2;
    bool m_bCheck = true;
    QLineEdit* m_pInt;
    QLineEdit* m_pDouble;
    QButtonGroup* m_pGroup;
    QCheckBox* m_pCheck;

  protected:
    // Serves both directions, as dx says. The order matters: each limit check directly follows the
    // exchange of its own member, and the first refusal ends the run. With "11" and "9" both
    // fields are out of range, but only the integer is reported.
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, m_pInt, m_nInt);
        DDV_MinMaxInt(dx, m_nInt, 1, 10);
        DDX_Text(dx, m_pDouble, m_dDouble);
        DDV_MinMaxDouble(dx, m_dDouble, -2.0, 2.0);
        DDX_Radio(dx, m_pGroup, m_nRadio);
        DDX_Check(dx, m_pCheck, m_bCheck);
    }
};

struct Shown {
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QString text;
};

// Records and dismisses the message boxes shown while it lives.
class MessageRecorder : public QObject {
  public:
    // A message box runs its own event loop and blocks the code that opened it, so the test cannot
    // dismiss it by itself. The timer keeps firing inside that loop, every 5 ms. It copies what
    // the box shows and then accepts it, which lets the blocked call return. Other modal windows
    // fail the cast and are left alone.
    MessageRecorder() {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown.push_back(
                    {box->windowTitle(), box->icon(), box->standardButtons(), box->text()});
                // The values have to be copied before this, since the box may be gone once the
                // blocked call returns.
                box->accept();
            }
        });
        m_timer.start(5);
    }
    std::vector<Shown> shown;

  private:
    QTimer m_timer;
};

}  // namespace

class DataExchangeTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Numbers never follow the process locale: run in one with a decimal comma.
        if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
            QSKIP("no French locale");
        // Makes sure the locale really uses a comma; without that the number tests would prove
        // nothing about independence from it. A skip in initTestCase skips the whole class.
        QCOMPARE(QString(std::localeconv()->decimal_point), QString(","));
    }

    void doubleTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("whole") << -2.0 << "-2";
        QTest::newRow("zero") << 0.0 << "0";
        // Texts carry up to 15 significant digits, hence fifteen threes here, and the last digit
        // is rounded: 1.2345678901234567 ends in 346 below. Exponents have at least three digits,
        // so 1e-5 becomes "1e-005".
        QTest::newRow("third") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("small") << 1e-5 << "1e-005";
        QTest::newRow("large") << 123456789012345678.0 << "1.23456789012346e+017";
        QTest::newRow("huge") << 1e300 << "1e+300";
    }
    void doubleTexts() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(DoubleText(value), text);
    }

    void doubleReadings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "-0.75" << true << -0.75;
        // Either a point or a comma may separate the decimals, whatever the locale, but not both
        // in one number.
        QTest::newRow("comma") << "0,5" << true << 0.5;
        QTest::newRow("blanks, plus") << "  +1.5 " << true << 1.5;
        // The form DoubleText writes, so a text it produced can be read back.
        QTest::newRow("exponent") << "1e-005" << true << 1e-5;
        QTest::newRow("no leading digit") << ".5" << true << 0.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << " " << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("point and comma") << "1.5,3" << false << 0.0;
        QTest::newRow("trailing text") << "2i" << false << 0.0;
        QTest::newRow("inner blank") << "1 2" << false << 0.0;
        QTest::newRow("two signs") << "+-1" << false << 0.0;
        QTest::newRow("lone sign") << "-" << false << 0.0;
        QTest::newRow("bare exponent") << "1e" << false << 0.0;
        // The C function strtod would accept hexadecimal, infinity and nan texts, and turn 1e999
        // into infinity; a field must refuse all of these.
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
    }
    void doubleReadings() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const std::optional<double> parsed = ParseDouble(text);
        QCOMPARE(parsed.has_value(), valid);
        // Refused texts have no value to dereference, and the value column of their rows is only
        // filler.
        if (valid)
            QCOMPARE(*parsed, value);
    }

    void integerReadings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << true << 42;
        QTest::newRow("blanks, minus") << " -7 " << true << -7;
        QTest::newRow("plus") << "+3" << true << 3;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("decimal") << "1.0" << false << 0;
        QTest::newRow("trailing text") << "12a" << false << 0;
        // One more than the largest 32-bit int; it must be refused, not wrapped round to a
        // negative number.
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("blank after sign") << "- 1" << false << 0;
    }
    void integerReadings() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::optional<int> parsed = ParseInteger(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    void fillingShowsTheMembersAndSavingReadsThemBack() {
        SampleDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.m_pInt->text(), QString("5"));
        QCOMPARE(dlg.m_pDouble->text(), QString("0.1"));
        QCOMPARE(dlg.m_pGroup->checkedId(), 2);
        QVERIFY(dlg.m_pCheck->isChecked());
        // The group is one tab stop, at its checked button.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(bool(dlg.m_pGroup->button(i)->focusPolicy() & Qt::TabFocus), i == 2);

        // 10 and -2 are limits of their ranges, which shows that the limits themselves are
        // accepted.
        dlg.m_pInt->setText("10");
        dlg.m_pDouble->setText("-2");
        dlg.m_pGroup->button(0)->click();
        dlg.m_pCheck->click();
        // True reads the controls into the members and reports whether every field was accepted;
        // false, used below, fills the controls from the members.
        QVERIFY(dlg.UpdateData(true));
        QCOMPARE(dlg.m_nInt, 10);
        QCOMPARE(dlg.m_dDouble, -2.0);
        QCOMPARE(dlg.m_nRadio, 0);
        QVERIFY(!dlg.m_bCheck);

        // With no button checked the first one has to become the tab stop, or the keyboard could
        // not reach the group.
        dlg.m_nRadio = -1;
        QVERIFY(dlg.UpdateData(false));
        QCOMPARE(dlg.m_pGroup->checkedId(), -1);
        QVERIFY(dlg.m_pGroup->button(0)->focusPolicy() & Qt::TabFocus);
    }

    // The first refused field is reported in a warning with the program's caption, gets the
    // focus with its text selected, and the fields after it are not read.
    void aRefusedFieldStopsTheExchange_data() {
        QTest::addColumn<QString>("intText");
        QTest::addColumn<QString>("doubleText");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        QTest::newRow("integer") << "x"
                                 << "0"
                                 << "Tapez un nombre entier." << int(SampleDlg::IDC_INT);
        // Both texts are out of range, and the message must be the one for the integer, which is
        // exchanged first.
        QTest::newRow("integer range")
            << "11"
            << "9"
            << "Tapez un nombre entier compris entre 1 et 10." << int(SampleDlg::IDC_INT);
        QTest::newRow("number") << "3"
                                << "abc"
                                << "Tapez un nombre." << int(SampleDlg::IDC_DOUBLE);
        QTest::newRow("number range")
            << "3"
            << "2,5"
            << "Tapez un nombre compris entre -2 et 2." << int(SampleDlg::IDC_DOUBLE);
    }
    void aRefusedFieldStopsTheExchange() {
        QFETCH(QString, intText);
        QFETCH(QString, doubleText);
        QFETCH(QString, message);
        QFETCH(int, field);
        SampleDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.m_pInt->setText(intText);
        dlg.m_pDouble->setText(doubleText);
        // Button 1 is checked on screen while m_nRadio is still 2. The last comparison uses this
        // to show that the exchange never got as far as the radio group.
        dlg.m_pGroup->button(1)->click();
        // Must exist before the key press, which does not return until the message box has been
        // dismissed.
        MessageRecorder recorder;
        // Return goes to whichever control has the focus and must set off OK, as it would for a
        // user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(recorder.shown.size(), size_t(1));
        const Shown& box = recorder.shown.front();
        QCOMPARE(box.title, QString("Zelvan"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.text, message);
        QVERIFY(dlg.isVisible());
        // The focus may move only after the event loop has run again, so this waits for it instead
        // of checking once.
        QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(field));
        auto* edit = static_cast<QLineEdit*>(dlg.GetDlgItem(field));
        // The whole text has to be selected, so that typing replaces the refused entry.
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(dlg.m_nRadio, 2);
    }
};

// Supplies a main function with a QApplication, which the widgets need. The moc include must
// follow because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(DataExchangeTest)
#include "data_exchange_test.moc"
