/*
 * Shows fixed texts in modal boxes. Each public function describes its box as data, a title and a
 * list of texts with their rows, and passes it to Show, which builds a CTextDlg from it and runs
 * it until the user closes it. The literals stay untranslated in that data and are translated
 * while the dialog is built, so a box opened after a change of language would use the new one.
 */
#include "text_dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "dialog.h"
#include "dialog_layout.h"
#include "translation.h"

namespace {

// One paragraph of a box. The grid row is given apart from the place in the list, so the order of
// creation and the order on the screen can differ.
struct Text {
    int row;  // counted from the top
    // Only a pointer, so it has to point to a text that lasts, such as a literal.
    const char* text;
};

// The whole content of a box; adding or changing one takes no new dialog class.
struct TextDialog {
    const char* title;
    std::vector<Text> texts;  // in the dialog's order
};

// Texts that break their lines at \n and wrap, one under the other, and an OK button.
class CTextDlg : public CDialog {
  public:
    CTextDlg(QWidget* owner, const TextDialog& d) : CDialog(owner) {
        setWindowTitle(Zelvan::tr(d.title));
        auto* texts = new QGridLayout;
        // Widgets are created in list order but placed by row. Two texts with the same row would
        // lie on top of each other in the one column, so the rows of a box must differ.
        for (const Text& t : d.texts)
            texts->addWidget(NewWrappedLabel(Zelvan::tr(t.text), this), t.row, 0);
        QVBoxLayout* layout = NewDialogLayout(this);
        layout->addLayout(texts);
        layout->addLayout(
            NewButtonRow(ButtonPlacement::Centre, {AddButton(QStringLiteral("OK"), IDOK)}));
    }
};

void Show(QWidget* owner, const TextDialog& d) {
    // The dialog lives on the stack and exec returns only when it is closed, so d, often a
    // temporary of the caller, is still there for as long as the dialog needs it.
    CTextDlg dialog(owner, d);
    dialog.exec();
}

}  // namespace

void ShowAboutBox(QWidget* owner) {
    // The braces build a TextDialog in place: first the title, then the list of row and text
    // pairs.
    Show(
        owner,
        {Zelvan::Mark("A propos de Zelvan"),
         {{0, Zelvan::Mark(
                  "Zelvan est un générateur de fractals (ensemble de Mandelbrot et julias) réalisé "
                  "dans le cadre des TPE de terminale sur le thème des fractals.\nIl montre la "
                  "diversité des images que l'on peut obtenir à partir d'une formule mathématique "
                  "très simple.")},
          {1, Zelvan::Mark("Zelvan 1.00 pour Linux")}}});
}

void ShowTheoryBox(QWidget* owner) {
    // Rows 0 to 5 follow the list here. The formula has its own row, so it stays apart from the
    // sentences around it when they wrap.
    Show(
        owner,
        {Zelvan::Mark("Théorie des fractals"),
         {{0, Zelvan::Mark(
                  "Pour tous les fractals le principe général est le suivant. Chaque point de "
                  "l'image a une couleur dépendant du nombre d'itérations nécessaires pour que le "
                  "module d'une suite complexe soit supérieur ou égal à 2. Voici la forme générale "
                  "de cette suite :")},
          {1, Zelvan::Mark("z(n+1) = z(n)^p + c        avec z(n) et c complexes")},
          {2,
           Zelvan::Mark(
               "La couleur du point est directement reliée au plus petit n tel que | z(n) | >= 2")},
          {3, Zelvan::Mark(
                  "Pour dessiner l'ensemble de Mandelbrot :\nz(0) = 0\nc = affixe du point de "
                  "l'image")},
          {4, Zelvan::Mark(
                  "Pour dessiner un julia :\nz(0) = affixe du point de l'image\nc = paramètre")},
          {5, Zelvan::Mark(
                  "On remarque donc que s'il n'existe qu'un seul ensemble de Mandelbrot ce n'est "
                  "pas le cas des julias dont le nombre est infini car chacun d'eux est déterminé "
                  "par son paramètre (la valeur de c dans la suite).")}}});
}

void ShowHelpGuide(QWidget* owner) {
    // The rows run 0, 1, 3, 4, 2: the last text listed appears between the one on Julia sets and
    // the one on quality. Sorting the list would leave the picture as it is but change the order
    // in which the labels are created.
    Show(owner,
         {Zelvan::Mark("Aide"),
          {{0, Zelvan::Mark(
                   "Zoomer : tracer un rectangle à la souris et double-cliquer dedans\nApuyer sur "
                   "Maj pour créer une nouvelle fenêtre")},
           {1, Zelvan::Mark(
                   "Afficher un julia : clic-droit\nAppuyer sur Maj pour ne pas créer de nouvelle "
                   "fenêtre")},
           {3, Zelvan::Mark(
                   "Réglage de la qualité\nVous pouvez modifier la qualité de l'image (menu "
                   "Fractal/Qualité ou Ctrl+numéro). Cela affecte surtout le temps de calcul.")},
           {4, Zelvan::Mark(
                   "Modification de l'équation\nÀ titre d'exemple il est possible de modifier "
                   "l'équation utilisée pour dessiner les fractals. La seule modification à chaque "
                   "fois consiste en un exposant différent (entier compris entre 1 et 8 inclus).")},
           // Last in the dialog's order, third on the screen.
           {2, Zelvan::Mark(
                   "Dessiner une suite\nVisualise la progression de la suite complexe liée à un "
                   "point. La suite s'arrête dès que son module dépasse 2, soit visuellement dès "
                   "qu'elle sort du cercle de rayon 2 et de centre O, visible sur l'image.")}}});
}
