// The properties dialog: the summary of the record, closed without changing it.
#include <QLabel>
#include <QPushButton>

#include "dialog_driver.h"
#include "kernels.h"
#include "properties_dlg.h"

// Checks the summary the properties dialog draws from a fractal record, once for a Mandelbrot
// record and once for a Julia one. The data row supplies the expected label texts; the test builds
// the matching record, opens the dialog on it, compares size, window and formula, then closes it
// from the keyboard. A copy taken before the dialog exists shows at the end that the record came
// through unchanged.
class PropertiesDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void summarisesTheRecord_data() {
        QTest::addColumn<bool>("julia");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        QTest::newRow("Mandelbrot")
            << false << QString::fromUtf8("300 × 300 pixels") << QString::fromUtf8("-2-2i à 2+2i")
            << QString::fromUtf8(
                   "Ensemble de Mandelbrot de degré 2\nz(0)     = 0\nz(n+1) = z(n) ² + v\n"
                   "v affixe du point dont z est la suite");
        QTest::newRow("Julia")
            << true << QString::fromUtf8("640 × 20 pixels")
            << QString::fromUtf8("-1e-005+0.25i à 1.235+1.5i")
            << QString::fromUtf8(
                   "Julia de degré 10 et de déterminant c = -0.75+0.1i\nz(0)     = v\n"
                   "z(n+1) = z(n)^10 + c\nv affixe du point dont z est la suite");
    }
    void summarisesTheRecord() {
        QFETCH(bool, julia);
        QFETCH(QString, size);
        QFETCH(QString, window);
        QFETCH(QString, text);
        FractalParams p = DefaultParams();
        if (julia) {
            p.width = 640;
            p.height = 20;
            // These edges exercise the number format, which has four significant digits and a
            // three-digit exponent: -0.00001 reads -1e-005 and 1.23456 reads 1.235.
            p.x1 = -0.00001;
            p.y1 = 0.25;
            p.x2 = 1.23456;
            p.y2 = 1.5;
            p.equationId = 32803;
            p.isJulia = 1;
            p.juliaRe = -0.75;
            p.juliaIm = 0.1;
        }
        const FractalParams before = p;
        CPropertiesDlg dlg(p);
        QVERIFY(Open(dlg));
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Propriétés"));
        CheckTemplate(dlg, 195, 101, IDOK, QRect(72, 81, 50, 14));
        auto label = [&](int id) { return static_cast<QLabel*>(dlg.GetDlgItem(id))->text(); };
        QCOMPARE(label(1006), size);
        QCOMPARE(label(1007), window);
        QCOMPARE(label(1009), text);
        auto* close = static_cast<QPushButton*>(dlg.GetDlgItem(IDOK));
        QCOMPARE(close->text(), QString("Fermer"));
        QVERIFY(close->isDefault());
        QCOMPARE(FocusedId(), IDOK);
        // The rows leave by different routes: Escape for Julia, Return on the focused default
        // button for Mandelbrot. Both must hide the dialog.
        Key(julia ? Qt::Key_Escape : Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        QVERIFY(p == before);
    }
};

QTEST_MAIN(PropertiesDlgTest)
#include "properties_dlg_test.moc"
