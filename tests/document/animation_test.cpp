// The dialogs of the animation export: the settings and the compressor choice.
#include <sys/resource.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include <csignal>

#include "anim_progress_dlg.h"
#include "animation_dlg.h"
#include "app_fixture.h"
#include "catalogue.h"
#include "command_event.h"
#include "compressor_dlg.h"
#include "dialog.h"
#include "dialog_units.h"
#include "render_worker.h"
#include "resource_ids.h"
#include "video_probe.h"

namespace {

template <class T>
T* Item(const CDialog* dialog, int id) {
    return qobject_cast<T*>(dialog->GetDlgItem(id));
}

}  // namespace

class AnimationTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitNewDocParams(); }

    // --- the dialogs ---

    void animationDialogFollowsItsTemplate() {
        CAnimationDlg d;
        const DialogUnits units(&d);
        QCOMPARE(d.windowTitle(), QString::fromUtf8("Créer une animation"));
        QCOMPARE(d.size(), units.Size(160, 196));
        struct Control {
            int id;
            const char* text;
            QRect rect;
        };
        const Control controls[] = {
            {1018, "", units.Rect(84, 7, 67, 12)},
            {1019, "", units.Rect(84, 22, 67, 12)},
            {1021, "Vue &générale initiale (-2-2i) à (2+2i)", units.Rect(14, 58, 124, 10)},
            {1022, "Vue &courante", units.Rect(14, 72, 61, 10)},
            {1023, "Vue c&ourante", units.Rect(14, 106, 61, 10)},
            {1024, "&Sélection courante", units.Rect(14, 121, 75, 10)},
            {2, "Annuler", units.Rect(7, 175, 69, 14)},
            {1, "OK", units.Rect(83, 175, 69, 14)},
            {1025, "&Ordre inverse (dézoomer au lieu de zoomer)", units.Rect(7, 147, 152, 10)},
        };
        for (const Control& c : controls) {
            QWidget* w = d.GetDlgItem(c.id);
            QVERIFY2(w, qPrintable(QString::number(c.id)));
            QCOMPARE(w->geometry(), c.rect);
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                QCOMPARE(button->text(), QString::fromUtf8(c.text));
        }
        QVERIFY(Item<QPushButton>(&d, 1)->isDefault());
        QVERIFY(!Item<QPushButton>(&d, 2)->isDefault());

        // The labels' mnemonics lead to the fields after them; the boxes only frame.
        QList<QLabel*> labels = d.findChildren<QLabel*>();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0]->text(), QString::fromUtf8("&Durée totale :"));
        QCOMPARE(labels[0]->buddy(), d.GetDlgItem(1018));
        QCOMPARE(labels[1]->text(), QString::fromUtf8("&Frames par seconde :"));
        QCOMPARE(labels[1]->buddy(), d.GetDlgItem(1019));
        QList<QGroupBox*> boxes = d.findChildren<QGroupBox*>();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0]->title(), QString::fromUtf8("Départ"));
        QCOMPARE(boxes[0]->geometry(), units.Rect(7, 44, 145, 43));
        QCOMPARE(boxes[1]->title(), QString::fromUtf8("Arrivée"));
        QCOMPARE(boxes[1]->geometry(), units.Rect(7, 93, 145, 47));

        // Tab order is template order.
        QStringList order;
        QWidget* w = d.GetDlgItem(1018);
        do {
            if (w->focusPolicy() != Qt::NoFocus && w->parentWidget() == &d)
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != d.GetDlgItem(1018));
        QCOMPARE(order,
                 (QStringList{"1018", "1019", "1021", "1022", "1023", "1024", "2", "1", "1025"}));

        // Start values, and the digits-only fields.
        QCOMPARE(d.m_nDuration, 5);
        QCOMPARE(d.m_nFramesPerSecond, 1);
        QCOMPARE(d.m_nStart, 0);
        QCOMPARE(d.m_nEnd, 0);
        QCOMPARE(d.m_bReverse, 0);
        auto* duration = Item<QLineEdit>(&d, 1018);
        QCOMPARE(duration->text(), QString("5"));
        QCOMPARE(Item<QLineEdit>(&d, 1019)->text(), QString("1"));
        QVERIFY(Item<QRadioButton>(&d, 1021)->isChecked());
        QVERIFY(Item<QRadioButton>(&d, 1023)->isChecked());
        QVERIFY(!Item<QCheckBox>(&d, 1025)->isChecked());
        QVERIFY(!Item<QRadioButton>(&d, 1022)->isEnabled());
        QVERIFY(Item<QRadioButton>(&d, 1023)->isEnabled());
        duration->clear();
        QTest::keyClicks(duration, "1a-2 ");
        QCOMPARE(duration->text(), QString("12"));
    }

    // Each row clicks one radio button and gives the state that follows, as the checked
    // buttons and the enabled current-view buttons (1022 of the start, 1023 of the end).
    void radioGroupsKeepTheCurrentViewOnOneSide() {
        CAnimationDlg d;
        auto radio = [&](int id) { return Item<QRadioButton>(&d, id); };
        struct Step {
            int click;
            int start, end;
            bool startCurrentEnabled, endCurrentEnabled;
        };
        const Step steps[] = {
            {1024, 1021, 1024, true, true},   // a selection as the end frees the current view
            {1022, 1022, 1024, true, false},  // starting from it greys it as the end
            {1021, 1021, 1024, true, true},
            {1023, 1021, 1023, false, true},  // ending on it greys it as the start
        };
        for (const Step& s : steps) {
            radio(s.click)->click();
            QVERIFY2(radio(s.start)->isChecked(), qPrintable(QString::number(s.click)));
            QVERIFY2(radio(s.end)->isChecked(), qPrintable(QString::number(s.click)));
            QCOMPARE(radio(1022)->isEnabled(), s.startCurrentEnabled);
            QCOMPARE(radio(1023)->isEnabled(), s.endCurrentEnabled);
        }

        // Filling the controls never starts and ends on the current view.
        d.m_nStart = 1;
        d.m_nEnd = 0;
        d.UpdateData(false);
        QCOMPARE(d.m_nStart, 0);
        QVERIFY(radio(1021)->isChecked());
        QVERIFY(!radio(1022)->isEnabled());
        d.m_nStart = 1;
        d.m_nEnd = 1;
        d.UpdateData(false);
        QVERIFY(radio(1022)->isChecked());
        QVERIFY(radio(1024)->isChecked());
        QVERIFY(!radio(1023)->isEnabled());
        QVERIFY(d.UpdateData(true));
        QCOMPARE(d.m_nStart, 1);
        QCOMPARE(d.m_nEnd, 1);
    }

    void okChecksTheFields_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("fps");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<int>("field");
        QTest::newRow("duration 101") << "101"
                                      << "1"
                                      << "Tapez un nombre entier compris entre 0 et 100." << 1018;
        QTest::newRow("duration empty") << ""
                                        << "1"
                                        << "Tapez un nombre entier." << 1018;
        QTest::newRow("0 frames per second")
            << "5"
            << "0"
            << "Tapez un nombre entier compris entre 1 et 60." << 1019;
        QTest::newRow("61 frames per second")
            << "5"
            << "61"
            << "Tapez un nombre entier compris entre 1 et 60." << 1019;
        QTest::newRow("both bad: the first is reported")
            << "200"
            << ""
            << "Tapez un nombre entier compris entre 0 et 100." << 1018;
        QTest::newRow("lowest") << "0"
                                << "1"
                                << "" << 0;
        QTest::newRow("highest") << "100"
                                 << "60"
                                 << "" << 0;
    }
    void okChecksTheFields() {
        QFETCH(QString, duration);
        QFETCH(QString, fps);
        QFETCH(QString, message);
        QFETCH(int, field);
        ModalDriver driver;
        CAnimationDlg d;
        d.show();
        Item<QLineEdit>(&d, 1018)->setText(duration);
        Item<QLineEdit>(&d, 1019)->setText(fps);
        Item<QLineEdit>(&d, 1018)->setFocus();
        Item<QPushButton>(&d, 1)->click();
        if (message.isEmpty()) {
            QVERIFY(driver.messages.isEmpty());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.m_nDuration, duration.toInt());
            QCOMPARE(d.m_nFramesPerSecond, fps.toInt());
            return;
        }
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(d.isVisible());
        auto* edit = Item<QLineEdit>(&d, field);
        QCOMPARE(d.focusWidget(), edit);
        QCOMPARE(edit->selectedText(), edit->text());
    }

    void compressorDialogOffersWhatEachEncoderTakes() {
        CCompressorDlg d(nullptr);
        QCOMPARE(d.windowTitle(), QString::fromUtf8("Compression vidéo"));
        auto* list = Item<QComboBox>(&d, 1001);
        auto* quality = Item<QSpinBox>(&d, 1002);
        auto* keyFrames = Item<QSpinBox>(&d, 1003);
        const std::vector<VideoCompressorInfo> compressors = AvailableVideoCompressors();
        QCOMPARE(list->count(), int(compressors.size()));
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(d.Settings().name, std::string(kUncompressedName));
        for (size_t i = 0; i < compressors.size(); ++i) {
            list->setCurrentIndex(int(i));
            QCOMPARE(list->currentText(), QString::fromStdString(compressors[i].label));
            QCOMPARE(quality->isEnabled(), compressors[i].hasQuality);
            QCOMPARE(keyFrames->isEnabled(), compressors[i].hasKeyFrameInterval);
            QCOMPARE(d.Settings().name, compressors[i].name);
        }
        quality->setValue(40);
        keyFrames->setValue(5);
        QCOMPARE(d.Settings().quality, 40);
        QCOMPARE(d.Settings().keyFrameInterval, 5);
    }

    // --- the export ---
};

QTEST_MAIN(AnimationTest)
#include "animation_test.moc"
