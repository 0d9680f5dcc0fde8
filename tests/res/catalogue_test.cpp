// The catalogue's menus and accelerators: every item as the user reads it, and every
// accelerator as the key that runs it.
#include "catalogue.h"

#include <QKeySequence>
#include <QTest>

#include "resource_ids.h"

namespace {

// Each item as "popup/…/text=id", separators as "popup/-".
void Flatten(const std::vector<MenuItem>& items, const QString& path, QStringList& out) {
    // Depth first, in menu order, so comparing the flat lists checks the order of the items as
    // well as their texts and ids. The path grows by one popup at each level: an empty path
    // becomes "&Affichage/", then "&Affichage/&Langue/", and the leaf comes out as
    // "&Affichage/&Langue/&Français=32860".
    for (const MenuItem& item : items) {
        // A popup adds no entry of its own, it shows only as the prefix of what it holds; one
        // without items would therefore leave no trace in the list.
        if (item.IsPopup())
            Flatten(item.items, path + item.text + "/", out);
        else if (item.IsSeparator())
            out << path + "-";
        else
            out << QStringLiteral("%1%2=%3").arg(path, item.text).arg(item.id);
    }
}

// Starts the walk with an empty path, so top-level popups carry no leading slash.
QStringList Flatten(const std::vector<MenuItem>& menu) {
    QStringList out;
    Flatten(menu, QString(), out);
    return out;
}

// Both menus must end with these entries, since the tests append them last. The accented letters
// are compared as UTF-8 text, so this source has to stay in that encoding. The tab separates an
// item's label from the key shown beside it.
const QStringList kHelp = {
    "Ai&de/&Aide...\tF1=32792",
    "Ai&de/&Théorie...=32793",
    "Ai&de/A &propos de...=57664",
};

}  // namespace

// Qt Test runs each private slot as a test of its own. They share no state, so their order does
// not matter.
class CatalogueTest : public QObject {
    Q_OBJECT

  private slots:
    // The ids are spelled as numbers rather than by their constants, so an item whose number
    // changes fails here even if its text stays the same.
    void mainFrameMenu() {
        // The parentheses around the braces keep the commas of the list inside one argument of the
        // QCOMPARE macro.
        QCOMPARE(Flatten(MainFrameMenu()), QStringList({
                                               "&Fichier/&Nouveau\tCtrl+N=57600",
                                               "&Fichier/&Nouveau...\tCtrl+Maj+N=32823",
                                               "&Fichier/&Ouvrir...\tCtrl+O=57601",
                                               "&Fichier/-",
                                               "&Fichier/Fichier récent=57616",
                                               "&Fichier/-",
                                               "&Fichier/&Quitter\tCtrl+Q=57665",
                                               "&Affichage/&Barre d'outils=59392",
                                               "&Affichage/Barre d'é&tat=59393",
                                               "&Affichage/-",
                                               "&Affichage/&Julia rapide=32779",
                                               // Added after the original items: the
                                               // language of the interface.
                                               "&Affichage/-",
                                               "&Affichage/&Langue/&Français=32860",
                                               "&Affichage/&Langue/&English=32861",
                                           }) + kHelp);
    }

    // The key after each tab is compared as mere text here; the key that really runs the command
    // is checked in acceleratorTable. Changing a key means changing both: 32826 is "Ctrl+Maj+S" in
    // this list and CTRL, SHIFT and Key_S in that one.
    void fractalMenu() {
        QStringList expected = {
            "&Fichier/&Nouveau\tCtrl+N=57600",
            "&Fichier/N&ouveau...\tCtrl+Maj+N=32823",
            "&Fichier/&Ouvrir...\tCtrl+O=57601",
            "&Fichier/&Fermer=57602",
            "&Fichier/&Enregistrer\tCtrl+S=57603",
            "&Fichier/En&registrer sous...=57604",
            "&Fichier/E&xporter...\tCtrl+Maj+S=32826",
            "&Fichier/-",
            "&Fichier/Fichier récent=57616",
            "&Fichier/-",
            "&Fichier/&Quitter\tCtrl+Q=57665",
            "&Edition/&Copier\tCtrl+C=57634",
            "&Affichage/&Barre d'outils=59392",
            "&Affichage/Barre d'é&tat=59393",
            "&Affichage/-",
            "&Affichage/&Julia rapide=32779",
            "&Affichage/&Repère=32803",
            "&Affichage/&Dessiner la suite\tCtrl+U=32790",
            "&Affichage/-",
            "&Affichage/&Précédent\tAlt+Gauche=32787",
            "&Affichage/S&uivant\tAlt+Droite=32788",
            "&Affichage/&Aller à...\tCtrl+G=32805",
            // Added after the original items: the keyboard's zoom.
            "&Affichage/-",
            "&Affichage/&Zoom avant\tCtrl++=32830",
            "&Affichage/Zoo&m arrière\tCtrl+-=32831",
            // Added after the original items: the language of the interface.
            "&Affichage/-",
            "&Affichage/&Langue/&Français=32860",
            "&Affichage/&Langue/&English=32861",
            "Fractal/&Calculer\tF5=32780",
            "Fractal/&Stopper\tÉchap=32781",
            "Fractal/-",
            "Fractal/&Niveaux de gris=32807",
            "Fractal/&Inverser=32808",
            "Fractal/&Qualité/&Basse\tCtrl+1=32782",
            "Fractal/&Qualité/&Moyenne\tCtrl+2=32783",
            "Fractal/&Qualité/&Haute\tCtrl+3=32784",
            // Added after the original items: the limit of deep views.
            "Fractal/&Qualité/-",
            "Fractal/&Qualité/&Limite d'itérations...=32832",
            "Fractal/&Equation/&Personnalisée...\tCtrl+E=32822",
            "Fractal/&Equation/z' = &z + c\tCtrl+Maj+1=32794",
        };
        // These ids must stay consecutive: degree 2 gives 32793 + 2 = 32795 and degree 8 gives
        // 32801. Degree 1, with 32794, is listed above by hand because its text has no exponent.
        for (int degree = 2; degree <= 8; ++degree) {
            // The first arg fills both places marked %1, the exponent and the digit of the key,
            // and the second fills %2 with the id. Degree 3 gives "z' = z^&3 + c", the key
            // Ctrl+Maj+3 and 32796.
            expected << QStringLiteral("Fractal/&Equation/z' = z^&%1 + c\tCtrl+Maj+%1=%2")
                            .arg(degree)
                            .arg(32793 + degree);
        }
        // Appended after the loop because the position counts: these items follow the equations in
        // the menu.
        expected += QStringList{
            "Fractal/C&ouleur infinie/&Automatique=32811",
            "Fractal/C&ouleur infinie/&Manuelle...=32812",
            // Added after the original items: the colourings.
            "Fractal/Colo&ration/&Palette d'origine=32840",
            "Fractal/Colo&ration/Dégradé &continu=32841",
            "Fractal/Colo&ration/&Histogramme=32842",
            "Fractal/Colo&ration/&Estimation de distance=32843",
            "Fractal/Colo&ration/-",
            "Fractal/Colo&ration/&Ombrage par la pente=32844",
            "Fractal/Colo&ration/Intérieur selon la p&hase=32845",
            "Fractal/Colo&ration/-",
            "Fractal/Colo&ration/&Réglages...=32846",
            "Fractal/Colo&ration/C&ycle des couleurs=32847",
            "Fractal/-",
            "Fractal/&Affichage...\tCtrl+A=32821",
            "Fractal/&Propriétés...\tAlt+Entrée=32806",
            "Fractal/-",
            "Fractal/&Créer animation...\tCtrl+Maj+A=32824",
            // Added after the original items: the video made of keyframes.
            "Fractal/&Vidéo par images clés...=32850",
            // Added after the original items: the way to the nearest minibrot.
            "Fractal/-",
            "Fractal/Aller au &mini-ensemble\tCtrl+M=32851",
            "Fe&nêtre/&Cascade=57650",
            "Fe&nêtre/&Mosaïque=57651",
            "Fe&nêtre/&Réorganiser les icônes=57649",
        };
        QCOMPARE(Flatten(FractalMenu()), expected + kHelp);
    }

    // The last three rows name their constants, so this test alone does not fix their numbers;
    // fractalMenu spells out 32830, 32831 and 32851 for the items showing the same keys.
    void acceleratorTable() {
        const std::vector<std::pair<QKeySequence, int>> expected = {
            {Qt::CTRL | Qt::Key_1, 32782},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_1, 32794},
            {Qt::CTRL | Qt::Key_2, 32783},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_2, 32795},
            {Qt::CTRL | Qt::Key_3, 32784},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_3, 32796},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_4, 32797},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_5, 32798},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_6, 32799},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_7, 32800},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_8, 32801},
            {Qt::CTRL | Qt::Key_A, 32821},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_A, 32824},
            {Qt::CTRL | Qt::Key_C, 57634},
            {Qt::CTRL | Qt::Key_E, 32822},
            {Qt::CTRL | Qt::Key_G, 32805},
            {Qt::CTRL | Qt::Key_N, 57600},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_N, 32823},
            {Qt::CTRL | Qt::Key_O, 57601},
            {Qt::CTRL | Qt::Key_S, 57603},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_S, 32826},
            {Qt::CTRL | Qt::Key_U, 32790},
            {QKeySequence(Qt::Key_Escape), 32781},
            {QKeySequence(Qt::Key_F1), 32792},
            {QKeySequence(Qt::Key_F5), 32780},
            {Qt::ALT | Qt::Key_Left, 32787},
            {Qt::ALT | Qt::Key_Return, 32806},
            {Qt::ALT | Qt::Key_Right, 32788},
            // The keys added to the original table: quit, zoom and the nearest minibrot.
            {Qt::CTRL | Qt::Key_Q, 57665},
            {Qt::CTRL | Qt::Key_Plus, ID_VIEW_ZOOM_IN},
            {Qt::CTRL | Qt::Key_Minus, ID_VIEW_ZOOM_OUT},
            {Qt::CTRL | Qt::Key_M, ID_FRACTAL_LOCATE_MINIBROT},
        };
        // The key texts are parsed into sequences before comparing, so the test is about the keys
        // they stand for and not their spelling.
        std::vector<std::pair<QKeySequence, int>> table;
        for (const Accelerator& accelerator : Accelerators())
            table.emplace_back(QKeySequence(QString::fromLatin1(accelerator.keys)), accelerator.id);
        // Compares the tables as sequences: a missing, extra, repeated or moved accelerator fails,
        // not only a wrong id.
        QCOMPARE(table, expected);
    }
};

// No window is needed, as the tests only read the menu and accelerator data. The moc output is
// included after the class because the class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(CatalogueTest)
#include "catalogue_test.moc"
