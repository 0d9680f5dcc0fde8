// The framework's dialog: what happens when it shows, how every way of closing it passes
// through OnOK or OnCancel, and its controls found by their ids.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "dialog.h"

namespace {

// Two fields in a box after a hidden and a disabled one, then Annuler and OK.
class FieldsDlg : public CDialog {
  public:
    // The test of ids expects GetDlgItem to find nothing for IDC_UNUSED, so keep that value out of
    // the list the constructor walks.
    enum Control : int {
        IDC_HIDDEN = 10,
        IDC_DISABLED = 11,
        IDC_FIRST = 12,
        IDC_SECOND = 13,
        IDC_UNUSED = 14,  // given to no control
    };

    // The hidden and disabled fields come first on purpose: a search for the first field that can
    // take the focus has to pass over both and stop at IDC_FIRST. The fields are children of the
    // box, not of the dialog, so finding them by id must reach below the direct children.
    explicit FieldsDlg(bool focusFirst) : m_bFocusFirst(focusFirst) {
        auto* box = new QGroupBox("Cadre", this);
        auto* fields = new QVBoxLayout(box);
        for (int id : {IDC_HIDDEN, IDC_DISABLED, IDC_FIRST, IDC_SECOND}) {
            auto* edit = new QLineEdit(box);
            SetDlgCtrlID(edit, id);
            fields->addWidget(edit);
        }
        // A child hidden explicitly stays hidden when its parent shows, so show() does not undo
        // this.
        GetDlgItem(IDC_HIDDEN)->hide();
        GetDlgItem(IDC_DISABLED)->setEnabled(false);
        auto* layout = new QVBoxLayout(this);
        // The label gets no id, and the test of ids expects 0 for it.
        layout->addWidget(new QLabel("Sans nom", this));
        layout->addWidget(box);
        // Annuler is added before OK, so OK cannot owe its role as default button to being first.
        layout->addWidget(AddButton("Annuler", IDCANCEL));
        layout->addWidget(AddButton("OK", IDOK));
    }

    int m_nInits = 0;
    int m_nOks = 0;
    int m_nCancels = 0;

  protected:
    // The text is set here and the focus is put on the second field, so a result of true has
    // visible work to do: move the focus back to IDC_FIRST and select "un". With false, neither
    // happens.
    bool OnInitDialog() override {
        ++m_nInits;
        CDialog::OnInitDialog();
        static_cast<QLineEdit*>(GetDlgItem(IDC_FIRST))->setText("un");
        GetDlgItem(IDC_SECOND)->setFocus();
        return m_bFocusFirst;
    }
    void OnOK() override {
        ++m_nOks;
        CDialog::OnOK();
    }
    void OnCancel() override {
        ++m_nCancels;
        CDialog::OnCancel();
    }

  private:
    const bool m_bFocusFirst;
};

}  // namespace

class DialogTest : public QObject {
    Q_OBJECT
  private slots:
    // OnInitDialog fills the controls once the dialog shows; when it asks for it, the first
    // field that takes the focus gets it with its text selected, else the focus stays where
    // OnInitDialog put it.
    void showingFillsTheControlsAndFocusesTheFirstField_data() {
        QTest::addColumn<bool>("focusFirst");
        QTest::addColumn<int>("focused");
        QTest::newRow("first field") << true << int(FieldsDlg::IDC_FIRST);
        QTest::newRow("left to the dialog") << false << int(FieldsDlg::IDC_SECOND);
    }
    void showingFillsTheControlsAndFocusesTheFirstField() {
        QFETCH(bool, focusFirst);
        QFETCH(int, focused);
        FieldsDlg dlg(focusFirst);
        // Building the dialog must not initialise it; the count goes to 1 when it shows.
        QCOMPARE(dlg.m_nInits, 0);
        dlg.show();
        // QApplication::focusWidget() is null until a window of the program is active, hence the
        // wait before the focus is checked.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.m_nInits, 1);
        QCOMPARE(CDialog::GetDlgCtrlID(QApplication::focusWidget()), focused);
        auto* first = static_cast<QLineEdit*>(dlg.GetDlgItem(FieldsDlg::IDC_FIRST));
        QCOMPARE(first->text(), QString("un"));
        QCOMPARE(first->selectedText(), focusFirst ? QString("un") : QString());
    }

    void everyWayOfClosingPassesThroughOkOrCancel_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << 0 << int(QDialog::Accepted);
        QTest::newRow("OK") << 1 << int(QDialog::Accepted);
        QTest::newRow("Annuler") << 2 << int(QDialog::Rejected);
        QTest::newRow("Escape") << 3 << int(QDialog::Rejected);
        QTest::newRow("close box") << 4 << int(QDialog::Rejected);
    }
    void everyWayOfClosingPassesThroughOkOrCancel() {
        QFETCH(int, way);
        QFETCH(int, result);
        FieldsDlg dlg(true);
        // exec() blocks in its own event loop, so the closing action is queued beforehand and runs
        // inside that loop.
        QTimer::singleShot(0, &dlg, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            // Keys are sent to the field that has the focus, as a user's would be, so Enter and
            // Escape must find their way from there to the dialog.
            QWidget* focused = dlg.focusWidget();
            switch (way) {
                case 0:
                    QTest::keyClick(focused, Qt::Key_Return);
                    break;
                case 1:
                    QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
                    break;
                case 2:
                    QTest::mouseClick(dlg.GetDlgItem(IDCANCEL), Qt::LeftButton);
                    break;
                case 3:
                    QTest::keyClick(focused, Qt::Key_Escape);
                    break;
                default:
                    dlg.close();
            }
        });
        QCOMPARE(dlg.exec(), result);
        // Both counts are checked: a way of closing that skipped its handler, ran it twice or went
        // through the other one too would fail here.
        QCOMPARE(dlg.m_nOks, result == QDialog::Accepted ? 1 : 0);
        QCOMPARE(dlg.m_nCancels, result == QDialog::Rejected ? 1 : 0);
    }

    // Wherever a control sits, its id finds it; OK is the default button.
    void controlsAreFoundByTheirIds() {
        FieldsDlg dlg(true);
        // A braced list in a range-for needs a single type, so the enumerators are cast to int to
        // stand beside IDOK and IDCANCEL.
        for (int id : {int(FieldsDlg::IDC_HIDDEN), int(FieldsDlg::IDC_DISABLED),
                       int(FieldsDlg::IDC_FIRST), int(FieldsDlg::IDC_SECOND), IDOK, IDCANCEL}) {
            QWidget* control = dlg.GetDlgItem(id);
            // The id goes into the failure message, since the loop would otherwise hide which
            // control was not found.
            QVERIFY2(control, qPrintable(QString::number(id)));
            QCOMPARE(CDialog::GetDlgCtrlID(control), id);
        }
        QVERIFY(!dlg.GetDlgItem(FieldsDlg::IDC_UNUSED));
        QCOMPARE(CDialog::GetDlgCtrlID(dlg.findChild<QLabel*>()), 0);
        QCOMPARE(CDialog::GetDlgCtrlID(nullptr), 0);
        QVERIFY(static_cast<QPushButton*>(dlg.GetDlgItem(IDOK))->isDefault());
        QVERIFY(!static_cast<QPushButton*>(dlg.GetDlgItem(IDCANCEL))->isDefault());
    }
};

QTEST_MAIN(DialogTest)
#include "dialog_test.moc"
