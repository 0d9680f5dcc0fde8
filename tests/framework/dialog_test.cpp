// The dialog template in a font its sizes were not drawn for: a label that wraps gets the
// width its text needs within its height, and the dialog spreads across with it.
#include <QLabel>
#include <QtTest>

#include "dialog.h"

namespace {

// One wrapping label of 40 x height dialog units in a dialog of 100 x 60.
class WrappingDlg : public CDialog {
  public:
    WrappingDlg(const QString& text, int height) {
        SetTemplate("Essai", 100, 60);
        m_pText = AddLabel(text, 0, 4, 4, 40, height);
        m_pText->setWordWrap(true);
        AddButton("OK", IDOK, 50, 40, 40, 14);
    }
    QLabel* m_pText;
};

}  // namespace

class DialogTest : public QObject {
    Q_OBJECT
  private slots:
    void aWrappingLabelGetsTheWidthItsTextNeeds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("widens");
        QTest::newRow("too many words for two lines")
            << "Chaque point de l'image a une couleur qui dépend du nombre d'itérations" << 16
            << true;
        QTest::newRow("fits already") << "Deux mots" << 16 << false;
        // No width would give a third line room: the dialog stays as drawn.
        QTest::newRow("more lines than its height holds") << "un\ndeux\ntrois" << 16 << false;
    }
    void aWrappingLabelGetsTheWidthItsTextNeeds() {
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(bool, widens);
        WrappingDlg dlg(text, height);
        const QSize drawn = dlg.size();
        const QRect label = dlg.m_pText->geometry();
        dlg.show();
        QCOMPARE(dlg.height(), drawn.height());
        QCOMPARE(dlg.m_pText->geometry().top(), label.top());
        QCOMPARE(dlg.m_pText->height(), label.height());
        if (!widens) {
            QCOMPARE(dlg.size(), drawn);
            QCOMPARE(dlg.m_pText->geometry(), label);
            return;
        }
        QVERIFY(dlg.width() > drawn.width());
        QLabel* l = dlg.m_pText;
        QVERIFY(l->heightForWidth(l->width()) <= l->height());
        // No wider than it needs, but for the rounding of the spread.
        QVERIFY(l->heightForWidth(l->width() - 3) > l->height());
        const double across = double(dlg.width()) / drawn.width();
        QVERIFY(std::abs(l->x() - label.x() * across) <= 1.0);
    }
};

QTEST_MAIN(DialogTest)
#include "dialog_test.moc"
