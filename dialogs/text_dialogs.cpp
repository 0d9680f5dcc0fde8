#include "text_dialogs.h"

#include <QLabel>
#include <vector>

#include "dialog.h"

namespace {

struct Control {
    int x, y, width, height;
    const char* text;
    bool okButton = false;
};

struct TextDialog {
    const char* title;
    int width, height;
    std::vector<Control> controls;  // in the dialog's order
};

// Texts that break their lines at \n and wrap within their boxes, and an OK button.
class CTextDlg : public CDialog {
  public:
    CTextDlg(QWidget* owner, const TextDialog& d) : CDialog(owner) {
        SetTemplate(QString::fromUtf8(d.title), d.width, d.height);
        for (const Control& c : d.controls) {
            const QString text = QString::fromUtf8(c.text);
            if (c.okButton)
                AddButton(text, IDOK, c.x, c.y, c.width, c.height);
            else
                AddLabel(text, 0, c.x, c.y, c.width, c.height)->setWordWrap(true);
        }
    }
};

void Show(QWidget* owner, const TextDialog& d) {
    CTextDlg dialog(owner, d);
    dialog.exec();
}

}  // namespace

void ShowAboutBox(QWidget* owner) {
    Show(owner,
         {"A propos de Zelvan",
          188,
          105,
          {{7, 7, 175, 49,
            "Zelvan est un générateur de fractals (ensemble de Mandelbrot et julias) réalisé "
            "dans le cadre des TPE de terminale sur le thème des fractals.\nIl montre la "
            "diversité des images que l'on peut obtenir à partir d'une formule mathématique "
            "très simple."},
           {7, 63, 118, 8, "Zelvan 1.00 pour Linux"},
           {70, 84, 50, 14, "OK", true}}});
}

void ShowTheoryBox(QWidget* owner) {
    Show(owner,
         {"Théorie des fractals",
          286,
          183,
          {{7, 7, 273, 24,
            "Pour tous les fractals le principe général est le suivant. Chaque point de "
            "l'image a une couleur dépendant du nombre d'itérations nécessaires pour que le "
            "module d'une suite complexe soit supérieur ou égal à 2. Voici la forme générale "
            "de cette suite :"},
           {7, 36, 154, 8, "z(n+1) = z(n)^p + c        avec z(n) et c complexes"},
           {7, 50, 236, 8,
            "La couleur du point est directement reliée au plus petit n tel que | z(n) | >= 2"},
           {7, 64, 273, 28,
            "Pour dessiner l'ensemble de Mandelbrot :\nz(0) = 0\nc = affixe du point de "
            "l'image"},
           {7, 92, 273, 28,
            "Pour dessiner un julia :\nz(0) = affixe du point de l'image\nc = paramètre"},
           {7, 127, 273, 28,
            "On remarque donc que s'il n'existe qu'un seul ensemble de Mandelbrot ce n'est "
            "pas le cas des julias dont le nombre est infini car chacun d'eux est déterminé "
            "par son paramètre (la valeur de c dans la suite)."},
           {118, 163, 50, 14, "OK", true}}});
}

void ShowHelpGuide(QWidget* owner) {
    Show(owner, {"Aide",
                 243,
                 178,
                 {{7, 7, 231, 16,
                   "Zoomer : tracer un rectangle à la souris et double-cliquer dedans\nApuyer sur "
                   "Maj pour créer une nouvelle fenêtre"},
                  {7, 28, 231, 16,
                   "Afficher un julia : clic-droit\nAppuyer sur Maj pour ne pas créer de nouvelle "
                   "fenêtre"},
                  {7, 86, 231, 25,
                   "Réglage de la qualité\nVous pouvez modifier la qualité de l'image (menu "
                   "Fractal/Qualité ou Ctrl+numéro). Cela affecte surtout le temps de calcul."},
                  {7, 119, 231, 32,
                   "Modification de l'équation\nÀ titre d'exemple il est possible de modifier "
                   "l'équation utilisée pour dessiner les fractals. La seule modification à chaque "
                   "fois consiste en un exposant différent (entier compris entre 1 et 8 inclus)."},
                  {97, 158, 50, 14, "OK", true},
                  {7, 49, 231, 35,
                   "Dessiner une suite\nVisualise la progression de la suite complexe liée à un "
                   "point. La suite s'arrête dès que son module dépasse 2, soit visuellement dès "
                   "qu'elle sort du cercle de rayon 2 et de centre O, visible sur l'image."}}});
}
