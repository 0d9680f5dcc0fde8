// The colouring dialog: every change reaches the preview at once, Cancel shows the colouring
// it opened with again, and the gradient is edited by its key colours, the built-in
// gradients and palette files.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>

#include "colouring_dlg.h"
#include "dialog_driver.h"
#include "gradient.h"

namespace {

// Works the colouring dialog through its controls and compares what its callback receives. Each
// test gives the dialog a lambda that stores the Colouring it is handed, so the last one stored
// stands for the picture in the preview. Press finds a button by its full text, with the ampersand
// of its mnemonic, and clicks it; a text no button has clicks nothing, and the checks after the
// call notice that.
void Press(const QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            button->click();
    }
}

}  // namespace

class ColouringDlgTest : public QObject {
    Q_OBJECT
  private slots:

    void changesArePreviewedAndCancelGivesThemUp() {
        std::vector<Colouring> previews;
        const Colouring opened;
        CColouringDlg dialog(opened, [&](const Colouring& c) { previews.push_back(c); });
        QVERIFY(Open(dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.MethodBox());
        QTest::keyClick(dialog.MethodBox(), Qt::Key_Down);
        // Exactly one preview after one key press, so opening the dialog sent none.
        QCOMPARE(previews.size(), size_t(1));
        QCOMPARE(previews.back().method, ColourMethod::kContinuous);
        dialog.DensityBox()->setValue(2.5);
        QCOMPARE(previews.back().density, 2.5);
        dialog.ShadingBox()->setChecked(true);
        QVERIFY(previews.back().shading);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(previews.back(), opened);
    }

    void keyColoursAreAddedMovedAndRemoved() {
        Colouring start;
        start.method = ColourMethod::kContinuous;
        start.gradient.stops = {{0.0, 0x000000}, {1.0, 0xFFFFFF}};
        Colouring last;
        CColouringDlg dialog(start, [&](const Colouring& c) { last = c; });
        QVERIFY(Open(dialog));
        QCOMPARE(dialog.StopList()->count(), 2);
        // The selected row picks the gap to fill: from row 0 at 0.0 to row 1 at 1.0, which puts
        // the new key colour at 0.5.
        dialog.StopList()->setCurrentRow(0);
        // Added halfway to the next key colour, in the gradient's colour there.
        Press(dialog, QStringLiteral("&Ajouter"));
        QCOMPARE(last.gradient.stops.size(), size_t(3));
        QCOMPARE(last.gradient.stops[1].position, 0.5);
        QCOMPARE(last.gradient.stops[1].colour, SampleGradient(start.gradient, 0.5));
        // Moved past the last one, it takes its place in order.
        dialog.StopList()->setCurrentRow(1);
        // The first spin box among the dialog's children has to be the position box. At 1.0 the
        // moved colour ties with the white one already there and is expected after it.
        dialog.findChildren<QDoubleSpinBox*>().front()->setValue(1.0);
        QCOMPARE(last.gradient.stops.back().colour, SampleGradient(start.gradient, 0.5));
        Press(dialog, QStringLiteral("&Supprimer"));
        QCOMPARE(last.gradient.stops.size(), size_t(2));
        dialog.reject();
    }

    void builtInGradientsAndPaletteFiles() {
        Colouring last;
        CColouringDlg dialog(Colouring{}, [&](const Colouring& c) { last = c; });
        QVERIFY(Open(dialog));
        const std::vector<NamedGradient>& named = BuiltInGradients();
        // Entry 0 is none of the built-in gradients, so entry 2 stands for named[1].
        QCOMPARE(dialog.BuiltInBox()->count(), int(named.size()) + 1);
        dialog.BuiltInBox()->setCurrentIndex(2);
        // Qt sends activated when a user picks an entry, not when code sets the index, so the test
        // sends it itself.
        emit dialog.BuiltInBox()->activated(2);
        QCOMPARE(last.gradient, named[1].gradient);

        QTemporaryDir dir;
        const QString map = dir.filePath(QStringLiteral("deux.map"));
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the dialog reads it.
        std::ofstream(map.toStdString()) << "255 0 0\n0 0 255\n";
        dialog.OpenGradientFile(map);
        QCOMPARE(last.gradient.stops.size(), size_t(2));
        QCOMPARE(last.gradient.stops.front().colour, 0xFF0000u);
        QCOMPARE(dialog.BuiltInBox()->currentIndex(), 0);

        const QString saved = dir.filePath(QStringLiteral("deux.zgr"));
        dialog.SaveGradientFile(saved);
        Colouring reopened;
        // Starts from a default colouring, so the gradient compared below can come from the saved
        // file.
        CColouringDlg again(Colouring{}, [&](const Colouring& c) { reopened = c; });
        again.OpenGradientFile(saved);
        QCOMPARE(reopened.gradient, last.gradient);
        dialog.reject();
    }
};

QTEST_MAIN(ColouringDlgTest)
#include "colouring_dlg_test.moc"
