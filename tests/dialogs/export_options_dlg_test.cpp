// The export options: the samples a side of each pixel averages.
#include <QLabel>

#include "dialog_driver.h"
#include "export_options_dlg.h"

using enum CExportOptionsDlg::Control;

// Drives the export options dialog as a user would, with typed text and Return or Escape, then
// reads the outcome from result(), m_nSamples and the messages a ModalDriver collects. The driver
// is created before the key that may raise a message. A slot whose name ends in _data supplies the
// rows, and the slot of the same name runs once for each row.
class ExportOptionsDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void proposesOneSample() {
        CExportOptionsDlg dlg;
        QVERIFY(Open(dlg));
        ModalDriver driver;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Options d'exportation"));
        QCOMPARE(Item<QLabel>(dlg, IDC_SAMPLES_LABEL)->text(),
                 QString::fromUtf8("&Suréchantillonnage :"));
        QVERIFY(Item<QLabel>(dlg, IDC_SAMPLES_HINT)->text().contains(QString::fromUtf8("N × N")));
        QCOMPARE(Edit(dlg, IDC_SAMPLES)->text(), QString("1"));
        QCOMPARE(FocusedId(), int(IDC_SAMPLES));
        // The focus starts on the field, so three steps visit Cancel, OK and the field again,
        // which closes the cycle.
        QCOMPARE(TabOrder(3), (QList<int>{IDCANCEL, IDOK, IDC_SAMPLES}));
        TypeInto(Edit(dlg, IDC_SAMPLES), "4");
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_nSamples, 4);
        QVERIFY(driver.messages.isEmpty());
    }

    void placesTheFieldBesideItsLabel_data() { AddFontRows(); }
    void placesTheFieldBesideItsLabel() {
        QFETCH(int, pointSize);
        // Set before the dialog is built, so that the layout is made with the row's font, and kept
        // until the dialog is gone.
        FontScope font(pointSize);
        CExportOptionsDlg dlg;
        QVERIFY(Open(dlg));
        CheckTextsWhole(dlg);
        auto item = [&](int id) { return dlg.GetDlgItem(id); };
        QVERIFY(LeftOf(item(IDC_SAMPLES_LABEL), item(IDC_SAMPLES)));
        QVERIFY(SameRow(item(IDC_SAMPLES_LABEL), item(IDC_SAMPLES)));
        QVERIFY(Above(item(IDC_SAMPLES), item(IDC_SAMPLES_HINT)));
        QVERIFY(Above(item(IDC_SAMPLES_HINT), item(IDOK)));
    }

    void samplesOutsideOneToEightAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString range = QString::fromUtf8("Tapez un nombre entier compris entre 1 et 8.");
        // 9 and 0 lie one step outside either end of the range. Empty text is no number at all and
        // gets the message without bounds.
        QTest::newRow("nine") << "9" << range;
        QTest::newRow("zero") << "0" << range;
        QTest::newRow("empty") << "" << QString::fromUtf8("Tapez un nombre entier.");
    }
    void samplesOutsideOneToEightAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        CExportOptionsDlg dlg;
        QVERIFY(Open(dlg));
        ModalDriver driver;
        TypeInto(Edit(dlg, IDC_SAMPLES), text);
        Key(Qt::Key_Return);
        // Comparing the whole list also proves that one Return gives one message, not two.
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(FocusedId(), int(IDC_SAMPLES));
    }

    void cancelKeepsOneSample() {
        CExportOptionsDlg dlg;
        QVERIFY(Open(dlg));
        TypeInto(Edit(dlg, IDC_SAMPLES), "3");
        Key(Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // The typed 3 stays in the field: m_nSamples takes the text on acceptance only.
        QCOMPARE(dlg.m_nSamples, 1);
    }
};

QTEST_MAIN(ExportOptionsDlgTest)
#include "export_options_dlg_test.moc"
