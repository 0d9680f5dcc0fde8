// The progress of an export: its texts, its bar, and a Cancel that only records the request.
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "anim_progress_dlg.h"
#include "dialog_driver.h"

using enum CAnimProgressDlg::Control;

class AnimProgressDlgTest : public QObject {
    Q_OBJECT
  private slots:
    // The text above the bar, Annuler below, the dialog in the middle of the screen; it
    // keeps its size up to the longest count.
    void showsTheFrameAndKeepsItsSize_data() { AddFontRows(); }
    void showsTheFrameAndKeepsItsSize() {
        QFETCH(int, pointSize);
        FontScope font(pointSize);
        CAnimProgressDlg d(nullptr);
        d.m_progress->setRange(0, 6000);
        QVERIFY(Open(d));
        QCOMPARE(d.windowTitle(), QString::fromUtf8("Création de l'animation..."));
        QCOMPARE(Item<QLabel>(d, IDC_TEXT)->text(), QString("Initialisation..."));
        QCOMPARE(Item<QProgressBar>(d, IDC_PROGRESS), d.m_progress);
        QCOMPARE(Item<QPushButton>(d, IDCANCEL)->text(), QString("Annuler"));
        QVERIFY(Item<QPushButton>(d, IDCANCEL)->isDefault());
        QVERIFY(Above(d.GetDlgItem(IDC_TEXT), d.m_progress));
        QVERIFY(Above(d.m_progress, d.GetDlgItem(IDCANCEL)));
        CheckTextsWhole(d);
        const QPoint middle = d.screen()->availableGeometry().center();
        // As near as the window frame, unknown before the dialog shows, lets it be.
        const QPoint off = d.frameGeometry().center() - middle;
        QVERIFY2(std::abs(off.x()) <= 3 && std::abs(off.y()) <= 3,
                 qPrintable(QString("%1, %2").arg(off.x()).arg(off.y())));

        const QSize size = d.size();
        d.ShowFrame(5999, 6000);
        QCoreApplication::processEvents();
        QCOMPARE(Item<QLabel>(d, IDC_TEXT)->text(), QString("Image 5999 sur 6000"));
        QCOMPARE(d.m_progress->value(), 5999);
        QCOMPARE(d.size(), size);
        CheckTextsWhole(d);
    }

    // Annuler, Escape and the close box record the request and leave the dialog open.
    void cancelOnlyRecordsTheRequest_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Annuler") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelOnlyRecordsTheRequest() {
        QFETCH(int, way);
        CAnimProgressDlg d(nullptr);
        QVERIFY(Open(d));
        QVERIFY(!d.m_bCancelled);
        auto* cancel = Item<QPushButton>(d, IDCANCEL);
        if (way == 0)
            QTest::mouseClick(cancel, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        QVERIFY(d.m_bCancelled);
        QVERIFY(!cancel->isEnabled());
        QVERIFY(d.isVisible());
    }
};

QTEST_MAIN(AnimProgressDlgTest)
#include "anim_progress_dlg_test.moc"
