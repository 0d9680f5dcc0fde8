// The about, theory and help boxes: their texts from the top down, whole, and OK.
#include <QPushButton>

#include "dialog_driver.h"
#include "text_dialogs.h"

namespace {

using Show = void (*)(QWidget*);
// Shows each box through its public function and compares what appeared with the texts of a data
// row. The function blocks while its box is open, so the reading is done by a step given to
// ModalDriver beforehand, which copies the title and texts into a Box and then closes the dialog.
// Rows name a function by its index here, so this order and the numbers 0, 1 and 2 in the rows
// must change together.
const Show kShows[] = {ShowAboutBox, ShowTheoryBox, ShowHelpGuide};

struct Box {
    QString title;
    QStringList texts;  // from the top down
};

Box Shown(Show show) {
    Box box;
    ModalDriver driver;
    // Registered before show is called, since show returns only once this step has closed the
    // dialog. That also keeps the reference to box valid while the step runs.
    driver.Then([&](QWidget* w) {
        auto* dialog = qobject_cast<CDialog*>(w);
        QVERIFY(dialog);
        CheckTextsWhole(*dialog);
        box.title = dialog->windowTitle();
        QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        // findChildren gives the order of creation, which need not be the order on screen. Above
        // can serve as the sorting rule because the labels stand in one column.
        std::sort(labels.begin(), labels.end(), [](auto* a, auto* b) { return Above(a, b); });
        for (const QLabel* label : labels) {
            QVERIFY(label->wordWrap());
            box.texts << label->text();
        }
        auto* ok = qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK));
        QVERIFY(ok && ok->isDefault());
        QCOMPARE(ok->text(), QString("OK"));
        // After the sort the last label is the lowest, so this one check puts every label above
        // the button. It needs at least one label.
        QVERIFY(Above(labels.last(), ok));
        // Return presses the default button, which ends the modal dialog and lets show return.
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    show(nullptr);
    return box;
}

}  // namespace

class TextDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void showTheirTextsWhole_data() {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("show");  // in kShows
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("texts");
        // One entry stands for one label. A line break inside an entry belongs to the same label,
        // so the about box has two labels, the first of two paragraphs.
        const QStringList about = {
            QString::fromUtf8("Zelvan est un générateur de fractals (ensemble de Mandelbrot et "
                              "julias) réalisé dans le cadre des TPE de terminale sur le thème "
                              "des fractals.\nIl montre la diversité des images que l'on peut "
                              "obtenir à partir d'une formule mathématique très simple."),
            "Zelvan 1.00 pour Linux"};
        const QStringList theory = {
            QString::fromUtf8(
                "Pour tous les fractals le principe général est le suivant. Chaque point de "
                "l'image a une couleur dépendant du nombre d'itérations nécessaires pour que le "
                "module d'une suite complexe soit supérieur ou égal à 2. Voici la forme générale "
                "de cette suite :"),
            "z(n+1) = z(n)^p + c        avec z(n) et c complexes",
            QString::fromUtf8(
                "La couleur du point est directement reliée au plus petit n tel que | z(n) | >= 2"),
            "Pour dessiner l'ensemble de Mandelbrot :\nz(0) = 0\nc = affixe du point de l'image",
            QString::fromUtf8(
                "Pour dessiner un julia :\nz(0) = affixe du point de l'image\nc = paramètre"),
            QString::fromUtf8(
                "On remarque donc que s'il n'existe qu'un seul ensemble de Mandelbrot ce n'est "
                "pas le cas des julias dont le nombre est infini car chacun d'eux est déterminé "
                "par son paramètre (la valeur de c dans la suite).")};
        // Listed by position on screen, as Shown sorts them, not in the order of the dialog's
        // children.
        const QStringList help = {
            QString::fromUtf8("Zoomer : tracer un rectangle à la souris et double-cliquer "
                              "dedans\nApuyer sur Maj pour créer une nouvelle fenêtre"),
            QString::fromUtf8("Afficher un julia : clic-droit\nAppuyer sur Maj pour ne pas créer "
                              "de nouvelle fenêtre"),
            QString::fromUtf8(
                "Dessiner une suite\nVisualise la progression de la suite complexe liée à un "
                "point. La suite s'arrête dès que son module dépasse 2, soit visuellement dès "
                "qu'elle sort du cercle de rayon 2 et de centre O, visible sur l'image."),
            QString::fromUtf8(
                "Réglage de la qualité\nVous pouvez modifier la qualité de l'image (menu "
                "Fractal/Qualité ou Ctrl+numéro). Cela affecte surtout le temps de calcul."),
            QString::fromUtf8(
                "Modification de l'équation\nÀ titre d'exemple il est possible de modifier "
                "l'équation utilisée pour dessiner les fractals. La seule modification à chaque "
                "fois consiste en un exposant différent (entier compris entre 1 et 8 inclus).")};
        // Three boxes at two sizes give six rows. The suffix keeps the row names apart, as in
        // "help" and "help, large font"; 0 marks the rows without the large font.
        for (int pointSize : {0, 20}) {
            const char* font = pointSize ? ", large font" : "";
            QTest::addRow("about%s", font) << pointSize << 0 << "A propos de Zelvan" << about;
            QTest::addRow("theory%s", font)
                << pointSize << 1 << QString::fromUtf8("Théorie des fractals") << theory;
            QTest::addRow("help%s", font) << pointSize << 2 << "Aide" << help;
        }
    }
    void showTheirTextsWhole() {
        QFETCH(int, pointSize);
        QFETCH(int, show);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        // In force before Shown opens the box, so the check for cut-off texts sees the labels at
        // this size.
        FontScope font(pointSize);
        const Box box = Shown(kShows[show]);
        QCOMPARE(box.title, title);
        QCOMPARE(box.texts, texts);
    }

    // The "Dessiner une suite" text stands third but comes last in the dialog's order.
    void theHelpKeepsItsOrder() {
        QStringList order;
        ModalDriver driver;
        driver.Then([&](QWidget* w) {
            // Left unsorted on purpose of the test: here the children's own order is what counts.
            // Only the first line of each label is kept, so "Dessiner une suite" stands without
            // its explanation.
            for (const QLabel* label : w->findChildren<QLabel*>())
                order << label->text().section('\n', 0, 0);
            // Without this the box would stay open and ShowHelpGuide would not return.
            qobject_cast<QDialog*>(w)->reject();
        });
        ShowHelpGuide(nullptr);
        // Comes before last(), which must not be called on an empty list; a wrong count ends the
        // test here.
        QCOMPARE(order.size(), 5);
        QCOMPARE(order.last(), QString("Dessiner une suite"));
    }
};

QTEST_MAIN(TextDialogsTest)
#include "text_dialogs_test.moc"
