#include "catalogue.h"

#include <QStringList>
#include <unordered_map>
#include <utility>

#include "resource_ids.h"

namespace {

// A key as the menus show it: the accelerator's portable text with French key names.
QString KeyText(const char* keys) {
    static const std::pair<const char*, const char*> french[] = {
        {"Shift", "Maj"}, {"Left", "Gauche"},   {"Right", "Droite"},
        {"Esc", "Échap"}, {"Return", "Entrée"},
    };
    QStringList parts = QString::fromLatin1(keys).split(QLatin1Char('+'));
    for (QString& part : parts) {
        for (const auto& [name, shown] : french) {
            if (part == QLatin1String(name))
                part = QString::fromUtf8(shown);
        }
    }
    return parts.join(QLatin1Char('+'));
}

// A command's menu item. The key of its accelerator, if it has one, follows the label after
// a tab: keys are written once, in the accelerator table.
MenuItem Item(const QString& label, int id) {
    QString text = label;
    for (const Accelerator& accelerator : Accelerators()) {
        if (accelerator.id == id)
            text += QLatin1Char('\t') + KeyText(accelerator.keys);
    }
    return {text, id, {}};
}
MenuItem Item(const char* label, int id) {
    return Item(QString::fromUtf8(label), id);
}
MenuItem Separator() {
    return {};
}
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
    return {QString::fromUtf8(text), 0, std::move(items)};
}

MenuItem HelpPopup() {
    return Popup("Ai&de", {Item("&Aide...", ID_HELP_GUIDE), Item("&Théorie...", ID_HELP_THEORY),
                           Item("A &propos de...", ID_APP_ABOUT)});
}

std::vector<MenuItem> EquationItems() {
    std::vector<MenuItem> items{Item("&Personnalisée...", ID_EQUATION_CUSTOM)};
    for (int degree = 1; degree <= 8; ++degree) {
        const QString label = degree == 1 ? QStringLiteral("z' = &z + c")
                                          : QStringLiteral("z' = z^&%1 + c").arg(degree);
        items.push_back(Item(label, ID_EQUATION_DEGREE1 + degree - 1));
    }
    return items;
}

const std::unordered_map<int, const char*>& Strings() {
    static const std::unordered_map<int, const char*> strings = {
        {IDR_MAINFRAME, "Zelvan"},
        {IDR_FRACTALTYPE, "\nFractal\nFractal\nFractal (*.fra)\n.fra\nZelvan.Document\nFractal"},
        {ID_INDICATOR_POINT, "                                                           "},
        {ID_INDICATOR_ZOOM, "                            "},
        {ID_INDICATOR_EQUATION, "                                                                "},
        {IDS_ANIMATION_ERROR, "Erreur lors de la création de l'animation."},
        {IDS_FILTER_BITMAP, "Image Bitmap (*.bmp)"},
        {IDS_FILTER_PNG, "Image PNG (*.png)"},
        {IDS_FILTER_TIFF, "Image TIFF (*.tif *.tiff)"},
        {IDS_FILTER_JPEG, "Image JPEG (*.jpg *.jpeg)"},
        {IDS_FILTER_VIDEO, "Animation vidéo (*.avi)"},
        {IDS_FILTER_EXR, "Données brutes OpenEXR (*.exr)"},
        {AFX_IDS_APP_TITLE, "Zelvan"},
        // Commands: prompt, newline, tooltip.
        {ID_FILE_NEW, "Crée un nouveau fractal par défaut\nNouveau"},
        {ID_FILE_NEW_WITH_PARAMS, "Crée un nouveau fractal en demandant ses paramètres\nNouveau"},
        {ID_FILE_OPEN, "Ouvre un fractal existant\nOuvrir"},
        {ID_FILE_CLOSE, "Ferme le document actif\nFermer"},
        {ID_FILE_SAVE, "Enregistre le document actif\nEnregistrer"},
        {ID_FILE_SAVE_AS, "Enregistre le document actif sous un nouveau nom\nEnregistrer sous"},
        {ID_FILE_EXPORT, "Exporte le fractal courant en bitmap\nExporter"},
        {ID_FILE_MRU_FILE1, "Ouvre ce document"},
        {ID_FILE_MRU_FILE1 + 1, "Ouvre ce document"},
        {ID_FILE_MRU_FILE1 + 2, "Ouvre ce document"},
        {ID_FILE_MRU_FILE4, "Ouvre ce document"},
        {ID_APP_EXIT, "Ferme l'application en proposant d'enregistrer les documents\nQuitter"},
        {ID_EDIT_COPY, "Copie l'image et la place dans le presse-papiers\nCopier"},
        {ID_VIEW_TOOLBAR, "Affiche ou masque la barre d'outils\nBarre d'outils"},
        {ID_VIEW_STATUS_BAR, "Affiche ou masque la barre d'état\nBarre d'état"},
        {ID_VIEW_QUICK_JULIA,
         "Affiche une fenêtre montrant le Julia correspondant au point survolé\nJulia rapide"},
        {ID_VIEW_AXES, "Affiche le repère sur l'image\nRepère"},
        {ID_VIEW_DRAW_SEQUENCE, "Dessine la suite correspondant à un point\nDessiner suite"},
        {ID_VIEW_PREVIOUS, "Affiche le fractal précédent dans l'historique\nPrécédent"},
        {ID_VIEW_NEXT, "Affiche le fractal suivant dans l'historique\nSuivant"},
        {ID_VIEW_GOTO, "Déplace le curseur sur à point donné\nAller à"},
        {ID_VIEW_ZOOM_IN, "Agrandit deux fois la vue autour de son centre\nZoom avant"},
        {ID_VIEW_ZOOM_OUT, "Réduit deux fois la vue autour de son centre\nZoom arrière"},
        {ID_FRACTAL_COMPUTE, "Calcule l'image fractale\nCalculer"},
        {ID_FRACTAL_STOP, "Stoppe le calcul en cours\nStopper"},
        {ID_FRACTAL_GRAYSCALE, "Affiche le fractal en noir et blanc\nNiveaux de gris"},
        {ID_FRACTAL_INVERT, "Inverse les couleurs\nInverser"},
        {ID_QUALITY_LOW, "Dessine en basse qualité\nBasse qualité"},
        {ID_QUALITY_MEDIUM, "Dessine en qualité moyenne\nQualité moyenne"},
        {ID_QUALITY_HIGH, "Dessine en haute qualité\nHaute qualité"},
        {ID_QUALITY_LIMIT,
         "Définit le nombre maximal d'itérations d'une vue profonde\nLimite d'itérations"},
        {ID_EQUATION_CUSTOM, "Définit les paramètres de l'équation...\nEquation"},
        {ID_EQUATION_DEGREE1, "Equation de degré 1\nMandelbrot degré 1"},
        {ID_EQUATION_DEGREE1 + 1, "Equation de degré 2\nMandelbrot degré 2"},
        {ID_EQUATION_DEGREE1 + 2, "Equation de degré 3\nMandelbrot degré 3"},
        {ID_EQUATION_DEGREE1 + 3, "Equation de degré 4\nMandelbrot degré 4"},
        {ID_EQUATION_DEGREE1 + 4, "Equation de degré 5\nMandelbrot degré 5"},
        {ID_EQUATION_DEGREE1 + 5, "Equation de degré 6\nMandelbrot degré 6"},
        {ID_EQUATION_DEGREE1 + 6, "Equation de degré 7\nMandelbrot degré 7"},
        {ID_EQUATION_DEGREE8, "Equation de degré 8\nMandelbrot degré 8"},
        {ID_INFINITE_COLOR_AUTO,
         "Couleur infinie définie automatiquement\nCouleur infinie automatique"},
        {ID_INFINITE_COLOR_MANUAL,
         "Couleur infinie définie manuellement\nCouleur infinie manuelle"},
        {ID_COLOURING_PALETTE, "Colore selon la palette des itérations\nPalette d'origine"},
        {ID_COLOURING_CONTINUOUS,
         "Colore par un dégradé selon l'itération continue\nDégradé continu"},
        {ID_COLOURING_HISTOGRAM,
         "Colore par un dégradé réparti selon l'histogramme des itérations\nHistogramme"},
        {ID_COLOURING_DISTANCE,
         "Colore par un dégradé selon la distance à l'ensemble\nEstimation de distance"},
        {ID_COLOURING_SHADING, "Éclaire le relief du potentiel\nOmbrage"},
        {ID_COLOURING_INTERIOR_PHASE,
         "Colore l'intérieur selon l'angle du dernier point de la suite\nIntérieur selon la "
         "phase"},
        {ID_COLOURING_SETTINGS,
         "Choisit le dégradé, sa densité, son décalage et l'ombrage\nRéglages de coloration"},
        {ID_COLOURING_CYCLE, "Fait défiler les couleurs du dégradé\nCycle des couleurs"},
        {ID_TOOLBAR_EQUATION, "\nEquation"},
        {ID_TOOLBAR_QUALITY, "\nQualité"},
        {ID_FRACTAL_DISPLAY, "Définit les paramètres d'affichage\nAffichage"},
        {ID_FRACTAL_PROPERTIES, "Affiche les propriétés du fractal\nPropriétés"},
        {ID_FRACTAL_CREATE_ANIMATION,
         "Crée une animation de la fenêtre courante à la sélection\nCréer animation"},
        {ID_FRACTAL_LOCATE_MINIBROT,
         "Zoome sur le mini-ensemble le plus proche du pointeur, ou du centre de la vue\nAller au "
         "mini-ensemble"},
        {ID_WINDOW_CASCADE, "Réorganise les fenêtres en cascade\nCascade"},
        {ID_WINDOW_TILE_HORZ, "Réorganise les fenêtres en une mosaïque\nMosaïque"},
        {ID_WINDOW_TILE_VERT, "Réorganise les fenêtres en une mosaïque\nMosaïque"},
        {ID_WINDOW_ARRANGE, "Réorganise les icônes en bas de la fenêtre\nRéorganise les icônes"},
        {ID_HELP_GUIDE, "Affiche l'aide du programme\nAide"},
        {ID_HELP_THEORY, "Affiche la théorie liée aux fractals\nThéorie"},
        {ID_APP_ABOUT, "Affiche des informations sur Zelvan\nA propos de Zelvan"},
    };
    return strings;
}

}  // namespace

const std::vector<MenuItem>& MainFrameMenu() {
    static const std::vector<MenuItem> menu = {
        Popup("&Fichier",
              {Item("&Nouveau", ID_FILE_NEW), Item("&Nouveau...", ID_FILE_NEW_WITH_PARAMS),
               Item("&Ouvrir...", ID_FILE_OPEN), Separator(),
               Item("Fichier récent", ID_FILE_MRU_FILE1), Separator(),
               Item("&Quitter", ID_APP_EXIT)}),
        Popup("&Affichage",
              {Item("&Barre d'outils", ID_VIEW_TOOLBAR), Item("Barre d'é&tat", ID_VIEW_STATUS_BAR),
               Separator(), Item("&Julia rapide", ID_VIEW_QUICK_JULIA)}),
        HelpPopup(),
    };
    return menu;
}

const std::vector<MenuItem>& FractalMenu() {
    static const std::vector<MenuItem> menu = {
        Popup("&Fichier",
              {Item("&Nouveau", ID_FILE_NEW), Item("N&ouveau...", ID_FILE_NEW_WITH_PARAMS),
               Item("&Ouvrir...", ID_FILE_OPEN), Item("&Fermer", ID_FILE_CLOSE),
               Item("&Enregistrer", ID_FILE_SAVE), Item("En&registrer sous...", ID_FILE_SAVE_AS),
               Item("E&xporter...", ID_FILE_EXPORT), Separator(),
               Item("Fichier récent", ID_FILE_MRU_FILE1), Separator(),
               Item("&Quitter", ID_APP_EXIT)}),
        Popup("&Edition", {Item("&Copier", ID_EDIT_COPY)}),
        Popup("&Affichage",
              {Item("&Barre d'outils", ID_VIEW_TOOLBAR), Item("Barre d'é&tat", ID_VIEW_STATUS_BAR),
               Separator(), Item("&Julia rapide", ID_VIEW_QUICK_JULIA),
               Item("&Repère", ID_VIEW_AXES), Item("&Dessiner la suite", ID_VIEW_DRAW_SEQUENCE),
               Separator(), Item("&Précédent", ID_VIEW_PREVIOUS), Item("S&uivant", ID_VIEW_NEXT),
               Item("&Aller à...", ID_VIEW_GOTO), Separator(), Item("&Zoom avant", ID_VIEW_ZOOM_IN),
               Item("Zoo&m arrière", ID_VIEW_ZOOM_OUT)}),
        Popup(
            "Fractal",
            {Item("&Calculer", ID_FRACTAL_COMPUTE), Item("&Stopper", ID_FRACTAL_STOP), Separator(),
             Item("&Niveaux de gris", ID_FRACTAL_GRAYSCALE), Item("&Inverser", ID_FRACTAL_INVERT),
             Popup("&Qualité", {Item("&Basse", ID_QUALITY_LOW), Item("&Moyenne", ID_QUALITY_MEDIUM),
                                Item("&Haute", ID_QUALITY_HIGH), Separator(),
                                Item("&Limite d'itérations...", ID_QUALITY_LIMIT)}),
             Popup("&Equation", EquationItems()),
             Popup("C&ouleur infinie", {Item("&Automatique", ID_INFINITE_COLOR_AUTO),
                                        Item("&Manuelle...", ID_INFINITE_COLOR_MANUAL)}),
             Popup("Colo&ration", {Item("&Palette d'origine", ID_COLOURING_PALETTE),
                                   Item("Dégradé &continu", ID_COLOURING_CONTINUOUS),
                                   Item("&Histogramme", ID_COLOURING_HISTOGRAM),
                                   Item("&Estimation de distance", ID_COLOURING_DISTANCE),
                                   Separator(), Item("&Ombrage par la pente", ID_COLOURING_SHADING),
                                   Item("Intérieur selon la p&hase", ID_COLOURING_INTERIOR_PHASE),
                                   Separator(), Item("&Réglages...", ID_COLOURING_SETTINGS),
                                   Item("C&ycle des couleurs", ID_COLOURING_CYCLE)}),
             Separator(), Item("&Affichage...", ID_FRACTAL_DISPLAY),
             Item("&Propriétés...", ID_FRACTAL_PROPERTIES), Separator(),
             Item("&Créer animation...", ID_FRACTAL_CREATE_ANIMATION), Separator(),
             Item("Aller au &mini-ensemble", ID_FRACTAL_LOCATE_MINIBROT)}),
        Popup("Fe&nêtre",
              {Item("&Cascade", ID_WINDOW_CASCADE), Item("&Mosaïque", ID_WINDOW_TILE_HORZ),
               Item("&Réorganiser les icônes", ID_WINDOW_ARRANGE)}),
        HelpPopup(),
    };
    return menu;
}

const std::vector<Accelerator>& Accelerators() {
    static const std::vector<Accelerator> table = {
        {"Ctrl+1", ID_QUALITY_LOW},
        {"Ctrl+Shift+1", ID_EQUATION_DEGREE1},
        {"Ctrl+2", ID_QUALITY_MEDIUM},
        {"Ctrl+Shift+2", ID_EQUATION_DEGREE1 + 1},
        {"Ctrl+3", ID_QUALITY_HIGH},
        {"Ctrl+Shift+3", ID_EQUATION_DEGREE1 + 2},
        {"Ctrl+Shift+4", ID_EQUATION_DEGREE1 + 3},
        {"Ctrl+Shift+5", ID_EQUATION_DEGREE1 + 4},
        {"Ctrl+Shift+6", ID_EQUATION_DEGREE1 + 5},
        {"Ctrl+Shift+7", ID_EQUATION_DEGREE1 + 6},
        {"Ctrl+Shift+8", ID_EQUATION_DEGREE1 + 7},
        {"Ctrl+A", ID_FRACTAL_DISPLAY},
        {"Ctrl+Shift+A", ID_FRACTAL_CREATE_ANIMATION},
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+E", ID_EQUATION_CUSTOM},
        {"Ctrl+G", ID_VIEW_GOTO},
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+Shift+N", ID_FILE_NEW_WITH_PARAMS},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+Shift+S", ID_FILE_EXPORT},
        {"Ctrl+U", ID_VIEW_DRAW_SEQUENCE},
        {"Esc", ID_FRACTAL_STOP},
        {"F1", ID_HELP_GUIDE},
        {"F5", ID_FRACTAL_COMPUTE},
        {"Alt+Left", ID_VIEW_PREVIOUS},
        {"Alt+Return", ID_FRACTAL_PROPERTIES},
        {"Alt+Right", ID_VIEW_NEXT},
        // Keys the original table leaves free.
        {"Ctrl+Q", ID_APP_EXIT},
        {"Ctrl++", ID_VIEW_ZOOM_IN},
        {"Ctrl+-", ID_VIEW_ZOOM_OUT},
        {"Ctrl+M", ID_FRACTAL_LOCATE_MINIBROT},
    };
    return table;
}

const std::vector<ToolbarSlot>& ToolbarSlots() {
    static const std::vector<ToolbarSlot> toolbar = {
        {ID_FILE_NEW, 0},
        {ID_FILE_NEW_WITH_PARAMS, 1},
        {ID_FILE_OPEN, 2},
        {ID_FILE_SAVE, 3},
        {0, -1},
        {ID_EDIT_COPY, 4},
        {0, -1},
        {ID_FRACTAL_COMPUTE, 5},
        {ID_FRACTAL_STOP, 6},
        {ID_FRACTAL_CREATE_ANIMATION, 7},
        {0, -1},
        {ID_VIEW_PREVIOUS, 8},
        {ID_VIEW_NEXT, 9},
        {0, -1},
        {ID_VIEW_QUICK_JULIA, 10},
        {ID_VIEW_AXES, 11},
        {ID_VIEW_DRAW_SEQUENCE, 12},
        {0, -1},
        {ID_FRACTAL_GRAYSCALE, 13},
        {ID_FRACTAL_INVERT, 14},
        {0, -1},
        {ID_INFINITE_COLOR_AUTO, 15},
        {ID_INFINITE_COLOR_MANUAL, 16},
        {0, -1},
        {ID_TOOLBAR_EQUATION, 17},
        {ID_TOOLBAR_QUALITY, 18},
        {0, -1},
        {ID_FRACTAL_DISPLAY, 19},
        {ID_FRACTAL_PROPERTIES, 20},
        {ID_VIEW_GOTO, 21},
        {0, -1},
        {ID_HELP_GUIDE, 22},
        {ID_APP_EXIT, 23},
    };
    return toolbar;
}

QString CatalogueString(int id) {
    auto it = Strings().find(id);
    return it == Strings().end() ? QString() : QString::fromUtf8(it->second);
}
