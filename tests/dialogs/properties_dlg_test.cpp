// The properties dialog: the summary of the record, closed without changing it.
#include <QLabel>
#include <QPushButton>

#include "dialog_driver.h"
#include "kernels.h"
#include "properties_dlg.h"

using enum CPropertiesDlg::Control;

// Opens the properties dialog on a record, compares the texts it shows with the row's expected
// strings, checks how labels and button are placed, and closes it by key. The one test runs first
// with the default record, then with a Julia record filled in by the test itself. It ends by
// comparing the record with a copy made before the dialog was built, since showing a record must
// not alter it.
class PropertiesDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void summarisesTheRecord_data() {
        QTest::addColumn<bool>("julia");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        QTest::newRow("Mandelbrot")
            << false << 0 << QString::fromUtf8("300 × 300 pixels")
            << QString::fromUtf8("-2-2i à 2+2i")
            << QString::fromUtf8(
                   "Ensemble de Mandelbrot de degré 2\nz(0)     = 0\nz(n+1) = z(n) ² + v\n"
                   "v affixe du point dont z est la suite");
        // Coordinates are shown to four significant digits with a three-digit exponent: 1.23456
        // becomes 1.235 and -0.00001 becomes -1e-005. Degree 10 is written ^10, where degree 2 has
        // the sign ².
        QTest::newRow("Julia, large font")
            << true << 20 << QString::fromUtf8("640 × 20 pixels")
            << QString::fromUtf8("-1e-005+0.25i à 1.235+1.5i")
            << QString::fromUtf8(
                   "Julia de degré 10 et de déterminant c = -0.75+0.1i\nz(0)     = v\n"
                   "z(n+1) = z(n)^10 + c\nv affixe du point dont z est la suite");
    }
    void summarisesTheRecord() {
        QFETCH(bool, julia);
        QFETCH(int, pointSize);
        QFETCH(QString, size);
        QFETCH(QString, window);
        QFETCH(QString, text);
        FractalParams p = DefaultParams();
        if (julia) {
            p.width = 640;
            p.height = 20;
            p.x1 = -0.00001;
            p.y1 = 0.25;
            p.x2 = 1.23456;
            p.y2 = 1.5;
            p.exponent = 10;
            p.isJulia = 1;
            p.juliaRe = -0.75;
            p.juliaIm = 0.1;
        }
        const FractalParams before = p;
        FontScope font(pointSize);
        CPropertiesDlg dlg(p);
        QVERIFY(Open(dlg));
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Propriétés"));
        CheckTextsWhole(dlg);
        auto label = [&](int id) { return Item<QLabel>(dlg, id)->text(); };
        QCOMPARE(label(IDC_SIZE), size);
        QCOMPARE(label(IDC_WINDOW), window);
        QCOMPARE(label(IDC_RECURRENCE), text);
        // Each value beside its name, the recurrence below them, the button last.
        auto item = [&](int id) { return dlg.GetDlgItem(id); };
        QStringList names;
        for (const QLabel* name : dlg.findChildren<QLabel*>()) {
            // A label without a control id is a name; the value labels have ids and are passed
            // over.
            if (!CDialog::GetDlgCtrlID(name)) {
                names << name->text();
                // The name has just been appended, so a size of 1 means the first name, paired
                // with IDC_SIZE; a later one is paired with IDC_WINDOW. This relies on the order
                // in which findChildren returns the labels.
                QVERIFY(LeftOf(name, item(names.size() == 1 ? IDC_SIZE : IDC_WINDOW)));
                QVERIFY(SameRow(name, item(names.size() == 1 ? IDC_SIZE : IDC_WINDOW)));
            }
        }
        QCOMPARE(names,
                 (QStringList{"Dimensions :", QString::fromUtf8("Fenêtre de visualisation :")}));
        QVERIFY(Above(item(IDC_SIZE), item(IDC_WINDOW)));
        QVERIFY(Above(item(IDC_WINDOW), item(IDC_RECURRENCE)));
        QVERIFY(Above(item(IDC_RECURRENCE), item(IDOK)));
        auto* close = Item<QPushButton>(dlg, IDOK);
        QCOMPARE(close->text(), QString("Fermer"));
        QVERIFY(close->isDefault());
        QCOMPARE(FocusedId(), IDOK);
        // The two rows cover both ways of closing: Escape for Julia, and Return, which acts
        // through the default button, for Mandelbrot.
        Key(julia ? Qt::Key_Escape : Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        QVERIFY(p == before);
    }
};

QTEST_MAIN(PropertiesDlgTest)
#include "properties_dlg_test.moc"
