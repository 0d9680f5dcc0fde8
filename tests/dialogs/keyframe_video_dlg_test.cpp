// The keyframe video's dialog: the settings it shows and gives back, its two actions, the
// fields it refuses; and its progress dialog.
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include "dialog_driver.h"
#include "keyframe_progress_dlg.h"
#include "keyframe_video_dlg.h"

using enum CKeyframeVideoDlg::Control;

namespace {

// Exercises the two keyframe dialogs as a user would, by typing, key presses and button clicks,
// then reads the outcome from their public members. Fill gives a dialog one valid set of values
// and has to run before Open, since the tests expect the opened fields to show them. It leaves
// m_nColouring and m_nAction alone, so checks on those start from the dialog's own defaults. The
// tests build their own dialogs and share no state.
void Fill(CKeyframeVideoDlg& dlg) {
    dlg.m_nWidth = 320;
    dlg.m_nHeight = 240;
    dlg.m_nDuration = 5;
    dlg.m_nFramesPerSecond = 25;
    dlg.m_strOutput = QStringLiteral("/tmp/zoom.mp4");
    dlg.m_strKeyframeDir = QStringLiteral("/tmp/zoom-images-cles");
}

}  // namespace

class KeyframeVideoDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void showsAndGivesTheSettings() {
        CKeyframeVideoDlg dlg;
        Fill(dlg);
        QVERIFY(Open(dlg));
        ModalDriver driver;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Vidéo par images clés"));
        QCOMPARE(Edit(dlg, IDC_WIDTH)->text(), QString("320"));
        QCOMPARE(Edit(dlg, IDC_HEIGHT)->text(), QString("240"));
        QCOMPARE(Edit(dlg, IDC_DURATION)->text(), QString("5"));
        QCOMPARE(Edit(dlg, IDC_FRAMES_PER_SECOND)->text(), QString("25"));
        QCOMPARE(Edit(dlg, IDC_OUTPUT)->text(), QString("/tmp/zoom.mp4"));
        QCOMPARE(Edit(dlg, IDC_KEYFRAME_DIR)->text(), QString("/tmp/zoom-images-cles"));
        auto* colouring = Item<QComboBox>(dlg, IDC_COLOURING);
        QCOMPARE(colouring->currentText(), QString("Celle de la vue"));
        QCOMPARE(colouring->count(), 5);
        QCOMPARE(FocusedId(), int(IDC_WIDTH));
        TypeInto(Edit(dlg, IDC_WIDTH), "64");
        TypeInto(Edit(dlg, IDC_HEIGHT), "48");
        TypeInto(Edit(dlg, IDC_DURATION), "2");
        TypeInto(Edit(dlg, IDC_FRAMES_PER_SECOND), "10");
        // The index itself comes back in m_nColouring, 3 here, so the order of the entries matters
        // to whoever reads that member.
        colouring->setCurrentIndex(3);
        // The outer spaces are there to be trimmed: " /tmp/frames " must come back as
        // "/tmp/frames".
        TypeInto(Edit(dlg, IDC_OUTPUT), " /tmp/frames ");
        // Return must act as the IDOK button does, accepting the dialog with m_nAction at 0.
        Key(Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(driver.messages.isEmpty());
        QCOMPARE(dlg.m_nWidth, 64);
        QCOMPARE(dlg.m_nHeight, 48);
        QCOMPARE(dlg.m_nDuration, 2);
        QCOMPARE(dlg.m_nFramesPerSecond, 10);
        QCOMPARE(dlg.m_nColouring, 3);
        QCOMPARE(dlg.m_strOutput, QString("/tmp/frames"));
        QCOMPARE(dlg.m_nAction, 0);
    }

    // Both buttons end the dialog with Accepted, so m_nAction is what tells the caller which one
    // was pressed. Qt Test runs the slot of the same name once per row.
    void eachButtonGivesItsAction_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("action");
        QTest::newRow("Calculer") << int(IDOK) << 0;
        QTest::newRow("Écrire les commandes") << int(IDC_WRITE_COMMANDS) << 1;
    }
    void eachButtonGivesItsAction() {
        QFETCH(int, button);
        QFETCH(int, action);
        CKeyframeVideoDlg dlg;
        Fill(dlg);
        QVERIFY(Open(dlg));
        QTest::mouseClick(Item<QAbstractButton>(dlg, button), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_nAction, action);
    }

    // Each row spoils one field and leaves the rest as Fill set them, so exactly one message is
    // expected. The numbers lie just outside their ranges: 0 under 1, 3601 over 3600, 121 over
    // 120.
    void badFieldsAreRefused_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("width") << int(IDC_WIDTH) << "0"
                               << QString::fromUtf8(
                                      "Tapez un nombre entier compris entre 1 et 32767.");
        QTest::newRow("duration") << int(IDC_DURATION) << "3601"
                                  << QString::fromUtf8(
                                         "Tapez un nombre entier compris entre 1 et 3600.");
        QTest::newRow("rate") << int(IDC_FRAMES_PER_SECOND) << "121"
                              << QString::fromUtf8(
                                     "Tapez un nombre entier compris entre 1 et 120.");
        QTest::newRow("output") << int(IDC_OUTPUT) << "  "
                                << QString::fromUtf8(
                                       "Indiquez le fichier de la vidéo ou le dossier de ses "
                                       "images.");
        QTest::newRow("folder") << int(IDC_KEYFRAME_DIR) << ""
                                << QString::fromUtf8("Indiquez le dossier des images clés.");
    }
    void badFieldsAreRefused() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Writing the commands must refuse the same input as computing, so each row tries both
        // buttons, each on a fresh dialog.
        for (int button : {int(IDOK), int(IDC_WRITE_COMMANDS)}) {
            CKeyframeVideoDlg dlg;
            Fill(dlg);
            QVERIFY(Open(dlg));
            ModalDriver driver;
            TypeInto(Edit(dlg, field), text);
            QTest::mouseClick(Item<QAbstractButton>(dlg, button), Qt::LeftButton);
            QCOMPARE(driver.messages, QStringList{message});
            QVERIFY(dlg.isVisible());
            QCOMPARE(FocusedId(), field);
            // This tells most for IDC_WRITE_COMMANDS: an accepted click would give 1, so 0 shows
            // that a refused one records no action.
            QCOMPARE(dlg.m_nAction, 0);
        }
    }

    void laysOutItsTextsWhole_data() { AddFontRows(); }
    void laysOutItsTextsWhole() {
        QFETCH(int, pointSize);
        // Set before the dialog is built, so that the font is in place for its layout; being
        // declared first, it is also destroyed after the dialog.
        FontScope font(pointSize);
        CKeyframeVideoDlg dlg;
        Fill(dlg);
        QVERIFY(Open(dlg));
        CheckTextsWhole(dlg);
    }

    void progressShowsTheStepsAndRecordsCancel() {
        CKeyframeProgressDlg dlg(nullptr);
        QVERIFY(Open(dlg));
        dlg.ShowKeyframes(3, 12);
        QCOMPARE(Item<QLabel>(dlg, CKeyframeProgressDlg::IDC_TEXT)->text(),
                 QString::fromUtf8("Image clé 3 sur 12"));
        // Both kinds of step share one label, so this text replaces the keyframe one, and the bar
        // then stands at 40 of 121.
        dlg.ShowFrames(40, 121);
        QCOMPARE(Item<QLabel>(dlg, CKeyframeProgressDlg::IDC_TEXT)->text(),
                 QString("Image 40 sur 121"));
        auto* bar = Item<QProgressBar>(dlg, CKeyframeProgressDlg::IDC_PROGRESS);
        QCOMPARE(bar->value(), 40);
        QCOMPARE(bar->maximum(), 121);
        // Escape only records the request in m_bCancelled: the window stays open, and its button
        // is disabled once the request is taken.
        Key(Qt::Key_Escape);
        QVERIFY(dlg.m_bCancelled);
        QVERIFY(dlg.isVisible());
        QVERIFY(!Item<QAbstractButton>(dlg, IDCANCEL)->isEnabled());
    }
};

QTEST_MAIN(KeyframeVideoDlgTest)
#include "keyframe_video_dlg_test.moc"
