/*
 * Holds the menus, accelerators, toolbar slots and strings as tables, each built inside a function
 * the first time it is called and returned by reference from then on. A label is written in
 * French, wrapped in Zelvan::Mark, and passed to Zelvan::tr while its menu is being built, so a
 * finished menu keeps the language of that first call. The string table instead stores the French
 * texts and translates one at each lookup. Menu items read the accelerator table to show their
 * keys, so building a menu also builds that table if nothing has asked for it before. Command
 * numbers tie the four tables together.
 */
#include "catalogue.h"

#include <QStringList>
#include <unordered_map>
#include <utility>

#include "resource_ids.h"
#include "translation.h"

namespace {

// A key as the menus show it: the accelerator's portable text with the key names of the
// language chosen.
QString KeyText(const char* keys) {
    // Left, the key name as the accelerator table spells it; right, the French name, which goes
    // through Zelvan::tr only when a key is shown. A name with no row here, such as "Ctrl" or
    // "F5", is shown as written.
    static const std::pair<const char*, const char*> french[] = {
        {"Shift", Zelvan::Mark("Maj")},     {"Left", Zelvan::Mark("Gauche")},
        {"Right", Zelvan::Mark("Droite")},  {"Esc", Zelvan::Mark("Échap")},
        {"Return", Zelvan::Mark("Entrée")},
    };
    // Empty parts are kept, and the zoom key depends on it: "Ctrl++" splits into "Ctrl", "" and
    // "", which the join below turns back into "Ctrl++". In French "Ctrl+Shift+3" becomes "Ctrl",
    // "Maj", "3" and comes out as "Ctrl+Maj+3".
    QStringList parts = QString::fromLatin1(keys).split(QLatin1Char('+'));
    // Parts are taken by reference, so a translated name replaces the original within the list
    // that is joined at the end.
    for (QString& part : parts) {
        // The scan goes on after a match, so a replaced part is still compared with the rows below
        // it. A shown name must therefore not equal the key name of a later row, or it would be
        // replaced a second time.
        for (const auto& [name, shown] : french) {
            if (part == QLatin1String(name))
                part = Zelvan::tr(shown);
        }
    }
    // Joining with the same character that split the text restores the empty parts as plus signs.
    return parts.join(QLatin1Char('+'));
}

// A command's menu item. The key of its accelerator, if it has one, follows the label after
// a tab: keys are written once, in the accelerator table.
MenuItem Item(const QString& label, int id) {
    // Works on a copy, since the label may be followed by a key. The loop does not stop at the
    // first match: a command listed twice in the accelerator table would show both keys, each
    // after its own tab. The table names each command once, so a label gets one key at most.
    QString text = label;
    for (const Accelerator& accelerator : Accelerators()) {
        if (accelerator.id == id)
            text += QLatin1Char('\t') + KeyText(accelerator.keys);
    }
    // The empty third member is the list of children, which makes this a plain command and not a
    // submenu.
    return {text, id, {}};
}
// Marked texts arrive here as character pointers and are translated before the key is added, so
// the translator is given the bare label without tab or key. Text that must stay as it is, such as
// the equation formulas, goes straight to the QString overload.
MenuItem Item(const char* label, int id) {
    return Item(Zelvan::tr(label), id);
}
// An item left at its defaults, with no text and no children, stands for a separator line.
MenuItem Separator() {
    return {};
}
// A submenu: the children go in the third member, and the number is 0 because the title itself
// runs no command. The title does not pass through Item, so no accelerator is looked up for it.
// The children are taken by value and moved into the result, which then owns them; a Popup can
// itself be a child, as in the Fractal menu.
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
    return {Zelvan::tr(text), 0, std::move(items)};
}

// Shared by both menus so that their help entries stay the same. Each call builds a new popup, and
// each menu keeps its own copy.
MenuItem HelpPopup() {
    return Popup(Zelvan::Mark("Ai&de"), {Item(Zelvan::Mark("&Aide..."), ID_HELP_GUIDE),
                                         Item(Zelvan::Mark("&Théorie..."), ID_HELP_THEORY),
                                         Item(Zelvan::Mark("A &propos de..."), ID_APP_ABOUT)});
}

// Each language under its own name, in either language.
MenuItem LanguagePopup() {
    // The two items are filled in directly instead of through Item, which skips both the
    // translation and the key lookup: "&Français" stays French in an English interface. An
    // accelerator given to one of these commands would consequently not appear beside its label.
    return Popup(Zelvan::Mark("&Langue"),
                 {{QStringLiteral("&Français"), ID_VIEW_LANGUAGE_FRENCH, {}},
                  {QStringLiteral("&English"), ID_VIEW_LANGUAGE_ENGLISH, {}}});
}

// Builds the equation submenu: the custom equation first, then degrees 1 to 8, nine items in all.
// The toolbar test counts these nine in the drop-down of the equation button and expects the
// custom one on top.
std::vector<MenuItem> EquationItems() {
    std::vector<MenuItem> items{Item(Zelvan::Mark("&Personnalisée..."), ID_EQUATION_CUSTOM)};
    // The upper bound goes with the numbers reserved in resource_ids.h: 32801 - 32794 + 1 = 8
    // commands, from ID_EQUATION_DEGREE1 to ID_EQUATION_DEGREE8. They must stay consecutive,
    // because the number of an item is computed from its degree.
    for (int degree = 1; degree <= 8; ++degree) {
        // The ampersand marks the mnemonic letter. Degree 3 gives "z' = z^&3 + c", so the digit
        // picks the item; degree 1 is written without an exponent and has no digit to mark, so its
        // mnemonic is the z.
        const QString label = degree == 1 ? QStringLiteral("z' = &z + c")
                                          : QStringLiteral("z' = z^&%1 + c").arg(degree);
        // Degree 3 gets 32794 + 3 - 1 = 32796, the number the accelerator table writes as
        // ID_EQUATION_DEGREE1 + 2, and so picks up Ctrl+Shift+3. The label is already a QString,
        // which selects the overload that does not translate.
        items.push_back(Item(label, ID_EQUATION_DEGREE1 + degree - 1));
    }
    return items;
}

// Maps a number to its untranslated text; CatalogueString does the translating. In a command's
// text the part before the newline is the status-bar prompt and the part after it the tooltip, so
// the two toolbar drop-downs, whose texts begin with the newline, have a tooltip and an empty
// prompt. The strings of spaces are measured, not read: they set the least width of the status
// panes. A number must appear once only, as the map keeps a single text per key;
// ID_EQUATION_DEGREE8 is the same number as ID_EQUATION_DEGREE1 + 7.
const std::unordered_map<int, const char*>& Strings() {
    static const std::unordered_map<int, const char*> strings = {
        {IDR_MAINFRAME, "Zelvan"},
        {IDR_FRACTALTYPE, "\nFractal\nFractal\nFractal (*.fra)\n.fra\nZelvan.Document\nFractal"},
        {ID_INDICATOR_POINT, "                                                           "},
        {ID_INDICATOR_ZOOM, "                            "},
        {ID_INDICATOR_EQUATION, "                                                                "},
        {IDS_ANIMATION_ERROR, Zelvan::Mark("Erreur lors de la création de l'animation.")},
        {IDS_FILTER_BITMAP, Zelvan::Mark("Image Bitmap (*.bmp)")},
        {IDS_FILTER_PNG, Zelvan::Mark("Image PNG (*.png)")},
        {IDS_FILTER_TIFF, Zelvan::Mark("Image TIFF (*.tif *.tiff)")},
        {IDS_FILTER_JPEG, Zelvan::Mark("Image JPEG (*.jpg *.jpeg)")},
        {IDS_FILTER_VIDEO, Zelvan::Mark("Animation vidéo (*.avi)")},
        {IDS_FILTER_EXR, Zelvan::Mark("Données brutes OpenEXR (*.exr)")},
        {AFX_IDS_APP_TITLE, "Zelvan"},
        // Commands: prompt, newline, tooltip.
        {ID_FILE_NEW, Zelvan::Mark("Crée un nouveau fractal par défaut\nNouveau")},
        {ID_FILE_NEW_WITH_PARAMS,
         Zelvan::Mark("Crée un nouveau fractal en demandant ses paramètres\nNouveau")},
        {ID_FILE_OPEN, Zelvan::Mark("Ouvre un fractal existant\nOuvrir")},
        {ID_FILE_CLOSE, Zelvan::Mark("Ferme le document actif\nFermer")},
        {ID_FILE_SAVE, Zelvan::Mark("Enregistre le document actif\nEnregistrer")},
        {ID_FILE_SAVE_AS,
         Zelvan::Mark("Enregistre le document actif sous un nouveau nom\nEnregistrer sous")},
        {ID_FILE_EXPORT, Zelvan::Mark("Exporte le fractal courant en bitmap\nExporter")},
        {ID_FILE_MRU_FILE1, Zelvan::Mark("Ouvre ce document")},
        {ID_FILE_MRU_FILE1 + 1, Zelvan::Mark("Ouvre ce document")},
        {ID_FILE_MRU_FILE1 + 2, Zelvan::Mark("Ouvre ce document")},
        {ID_FILE_MRU_FILE4, Zelvan::Mark("Ouvre ce document")},
        {ID_APP_EXIT,
         Zelvan::Mark("Ferme l'application en proposant d'enregistrer les documents\nQuitter")},
        {ID_EDIT_COPY, Zelvan::Mark("Copie l'image et la place dans le presse-papiers\nCopier")},
        {ID_VIEW_TOOLBAR, Zelvan::Mark("Affiche ou masque la barre d'outils\nBarre d'outils")},
        {ID_VIEW_STATUS_BAR, Zelvan::Mark("Affiche ou masque la barre d'état\nBarre d'état")},
        {ID_VIEW_QUICK_JULIA,
         Zelvan::Mark(
             "Affiche une fenêtre montrant le Julia correspondant au point survolé\nJulia rapide")},
        {ID_VIEW_AXES, Zelvan::Mark("Affiche le repère sur l'image\nRepère")},
        {ID_VIEW_DRAW_SEQUENCE,
         Zelvan::Mark("Dessine la suite correspondant à un point\nDessiner suite")},
        {ID_VIEW_PREVIOUS,
         Zelvan::Mark("Affiche le fractal précédent dans l'historique\nPrécédent")},
        {ID_VIEW_NEXT, Zelvan::Mark("Affiche le fractal suivant dans l'historique\nSuivant")},
        {ID_VIEW_GOTO, Zelvan::Mark("Déplace le curseur sur à point donné\nAller à")},
        {ID_VIEW_ZOOM_IN,
         Zelvan::Mark("Agrandit deux fois la vue autour de son centre\nZoom avant")},
        {ID_VIEW_ZOOM_OUT,
         Zelvan::Mark("Réduit deux fois la vue autour de son centre\nZoom arrière")},
        {ID_FRACTAL_COMPUTE, Zelvan::Mark("Calcule l'image fractale\nCalculer")},
        {ID_FRACTAL_STOP, Zelvan::Mark("Stoppe le calcul en cours\nStopper")},
        {ID_FRACTAL_GRAYSCALE,
         Zelvan::Mark("Affiche le fractal en noir et blanc\nNiveaux de gris")},
        {ID_FRACTAL_INVERT, Zelvan::Mark("Inverse les couleurs\nInverser")},
        {ID_QUALITY_LOW, Zelvan::Mark("Dessine en basse qualité\nBasse qualité")},
        {ID_QUALITY_MEDIUM, Zelvan::Mark("Dessine en qualité moyenne\nQualité moyenne")},
        {ID_QUALITY_HIGH, Zelvan::Mark("Dessine en haute qualité\nHaute qualité")},
        {ID_QUALITY_LIMIT,
         Zelvan::Mark(
             "Définit le nombre maximal d'itérations d'une vue profonde\nLimite d'itérations")},
        {ID_EQUATION_CUSTOM, Zelvan::Mark("Définit les paramètres de l'équation...\nEquation")},
        {ID_EQUATION_DEGREE1, Zelvan::Mark("Equation de degré 1\nMandelbrot degré 1")},
        {ID_EQUATION_DEGREE1 + 1, Zelvan::Mark("Equation de degré 2\nMandelbrot degré 2")},
        {ID_EQUATION_DEGREE1 + 2, Zelvan::Mark("Equation de degré 3\nMandelbrot degré 3")},
        {ID_EQUATION_DEGREE1 + 3, Zelvan::Mark("Equation de degré 4\nMandelbrot degré 4")},
        {ID_EQUATION_DEGREE1 + 4, Zelvan::Mark("Equation de degré 5\nMandelbrot degré 5")},
        {ID_EQUATION_DEGREE1 + 5, Zelvan::Mark("Equation de degré 6\nMandelbrot degré 6")},
        {ID_EQUATION_DEGREE1 + 6, Zelvan::Mark("Equation de degré 7\nMandelbrot degré 7")},
        {ID_EQUATION_DEGREE8, Zelvan::Mark("Equation de degré 8\nMandelbrot degré 8")},
        {ID_INFINITE_COLOR_AUTO,
         Zelvan::Mark("Couleur infinie définie automatiquement\nCouleur infinie automatique")},
        {ID_INFINITE_COLOR_MANUAL,
         Zelvan::Mark("Couleur infinie définie manuellement\nCouleur infinie manuelle")},
        {ID_COLOURING_PALETTE,
         Zelvan::Mark("Colore selon la palette des itérations\nPalette d'origine")},
        {ID_COLOURING_CONTINUOUS,
         Zelvan::Mark("Colore par un dégradé selon l'itération continue\nDégradé continu")},
        {ID_COLOURING_HISTOGRAM,
         Zelvan::Mark(
             "Colore par un dégradé réparti selon l'histogramme des itérations\nHistogramme")},
        {ID_COLOURING_DISTANCE,
         Zelvan::Mark(
             "Colore par un dégradé selon la distance à l'ensemble\nEstimation de distance")},
        {ID_COLOURING_SHADING, Zelvan::Mark("Éclaire le relief du potentiel\nOmbrage")},
        {ID_COLOURING_INTERIOR_PHASE,
         Zelvan::Mark(
             "Colore l'intérieur selon l'angle du dernier point de la suite\nIntérieur selon la "
             "phase")},
        {ID_COLOURING_SETTINGS,
         Zelvan::Mark(
             "Choisit le dégradé, sa densité, son décalage et l'ombrage\nRéglages de coloration")},
        {ID_COLOURING_CYCLE,
         Zelvan::Mark("Fait défiler les couleurs du dégradé\nCycle des couleurs")},
        {ID_TOOLBAR_EQUATION, Zelvan::Mark("\nEquation")},
        {ID_TOOLBAR_QUALITY, Zelvan::Mark("\nQualité")},
        {ID_FRACTAL_DISPLAY, Zelvan::Mark("Définit les paramètres d'affichage\nAffichage")},
        {ID_FRACTAL_PROPERTIES, Zelvan::Mark("Affiche les propriétés du fractal\nPropriétés")},
        {ID_FRACTAL_CREATE_ANIMATION,
         Zelvan::Mark("Crée une animation de la fenêtre courante à la sélection\nCréer animation")},
        {ID_FRACTAL_KEYFRAME_VIDEO,
         Zelvan::Mark("Crée une vidéo de zoom par images clés, de la vue générale à la vue "
                      "courante\nVidéo par images clés")},
        {ID_FRACTAL_LOCATE_MINIBROT,
         Zelvan::Mark("Zoome sur le mini-ensemble le plus proche du pointeur, ou du centre de la "
                      "vue\nAller au mini-ensemble")},
        {ID_WINDOW_CASCADE, Zelvan::Mark("Réorganise les fenêtres en cascade\nCascade")},
        {ID_WINDOW_TILE_HORZ, Zelvan::Mark("Réorganise les fenêtres en une mosaïque\nMosaïque")},
        {ID_WINDOW_TILE_VERT, Zelvan::Mark("Réorganise les fenêtres en une mosaïque\nMosaïque")},
        {ID_WINDOW_ARRANGE,
         Zelvan::Mark("Réorganise les icônes en bas de la fenêtre\nRéorganise les icônes")},
        {ID_VIEW_LANGUAGE_FRENCH,
         Zelvan::Mark("Affiche Zelvan en français au prochain démarrage\nFrançais")},
        {ID_VIEW_LANGUAGE_ENGLISH,
         Zelvan::Mark("Affiche Zelvan en anglais au prochain démarrage\nEnglish")},
        {ID_HELP_GUIDE, Zelvan::Mark("Affiche l'aide du programme\nAide")},
        {ID_HELP_THEORY, Zelvan::Mark("Affiche la théorie liée aux fractals\nThéorie")},
        {ID_APP_ABOUT, Zelvan::Mark("Affiche des informations sur Zelvan\nA propos de Zelvan")},
    };
    return strings;
}

}  // namespace

// The short menu for when no document is open: it has no commands to close, save or export, and no
// Edition, Fractal or window popups.
const std::vector<MenuItem>& MainFrameMenu() {
    // Built once, during the first call, with the translations in force at that moment. They have
    // to be installed before then, as the labels do not change afterwards. The single recent-file
    // item carries ID_FILE_MRU_FILE1, while the string table has prompts for four such files.
    static const std::vector<MenuItem> menu = {
        Popup(Zelvan::Mark("&Fichier"),
              {Item(Zelvan::Mark("&Nouveau"), ID_FILE_NEW),
               Item(Zelvan::Mark("&Nouveau..."), ID_FILE_NEW_WITH_PARAMS),
               Item(Zelvan::Mark("&Ouvrir..."), ID_FILE_OPEN), Separator(),
               Item(Zelvan::Mark("Fichier récent"), ID_FILE_MRU_FILE1), Separator(),
               Item(Zelvan::Mark("&Quitter"), ID_APP_EXIT)}),
        Popup(Zelvan::Mark("&Affichage"),
              {Item(Zelvan::Mark("&Barre d'outils"), ID_VIEW_TOOLBAR),
               Item(Zelvan::Mark("Barre d'é&tat"), ID_VIEW_STATUS_BAR), Separator(),
               Item(Zelvan::Mark("&Julia rapide"), ID_VIEW_QUICK_JULIA), Separator(),
               LanguagePopup()}),
        HelpPopup(),
    };
    return menu;
}

// The full menu for an active document, with six popups, whose titles and order the menu test
// compares literally.
const std::vector<MenuItem>& FractalMenu() {
    // Follows the same rule as the other menu: translated once, on the first call. The quality,
    // equation, infinite-colour and colouring choices are popups nested among the children of the
    // Fractal popup. Keys are never typed into the labels here; changing one in the accelerator
    // table is enough to change what the menu shows.
    static const std::vector<MenuItem> menu = {
        Popup(Zelvan::Mark("&Fichier"),
              {Item(Zelvan::Mark("&Nouveau"), ID_FILE_NEW),
               Item(Zelvan::Mark("N&ouveau..."), ID_FILE_NEW_WITH_PARAMS),
               Item(Zelvan::Mark("&Ouvrir..."), ID_FILE_OPEN),
               Item(Zelvan::Mark("&Fermer"), ID_FILE_CLOSE),
               Item(Zelvan::Mark("&Enregistrer"), ID_FILE_SAVE),
               Item(Zelvan::Mark("En&registrer sous..."), ID_FILE_SAVE_AS),
               Item(Zelvan::Mark("E&xporter..."), ID_FILE_EXPORT), Separator(),
               Item(Zelvan::Mark("Fichier récent"), ID_FILE_MRU_FILE1), Separator(),
               Item(Zelvan::Mark("&Quitter"), ID_APP_EXIT)}),
        Popup(Zelvan::Mark("&Edition"), {Item(Zelvan::Mark("&Copier"), ID_EDIT_COPY)}),
        Popup(
            Zelvan::Mark("&Affichage"),
            {Item(Zelvan::Mark("&Barre d'outils"), ID_VIEW_TOOLBAR),
             Item(Zelvan::Mark("Barre d'é&tat"), ID_VIEW_STATUS_BAR), Separator(),
             Item(Zelvan::Mark("&Julia rapide"), ID_VIEW_QUICK_JULIA),
             Item(Zelvan::Mark("&Repère"), ID_VIEW_AXES),
             Item(Zelvan::Mark("&Dessiner la suite"), ID_VIEW_DRAW_SEQUENCE), Separator(),
             Item(Zelvan::Mark("&Précédent"), ID_VIEW_PREVIOUS),
             Item(Zelvan::Mark("S&uivant"), ID_VIEW_NEXT),
             Item(Zelvan::Mark("&Aller à..."), ID_VIEW_GOTO), Separator(),
             Item(Zelvan::Mark("&Zoom avant"), ID_VIEW_ZOOM_IN),
             Item(Zelvan::Mark("Zoo&m arrière"), ID_VIEW_ZOOM_OUT), Separator(), LanguagePopup()}),
        Popup(
            Zelvan::Mark("Fractal"),
            {Item(Zelvan::Mark("&Calculer"), ID_FRACTAL_COMPUTE),
             Item(Zelvan::Mark("&Stopper"), ID_FRACTAL_STOP), Separator(),
             Item(Zelvan::Mark("&Niveaux de gris"), ID_FRACTAL_GRAYSCALE),
             Item(Zelvan::Mark("&Inverser"), ID_FRACTAL_INVERT),
             Popup(Zelvan::Mark("&Qualité"),
                   {Item(Zelvan::Mark("&Basse"), ID_QUALITY_LOW),
                    Item(Zelvan::Mark("&Moyenne"), ID_QUALITY_MEDIUM),
                    Item(Zelvan::Mark("&Haute"), ID_QUALITY_HIGH), Separator(),
                    Item(Zelvan::Mark("&Limite d'itérations..."), ID_QUALITY_LIMIT)}),
             Popup(Zelvan::Mark("&Equation"), EquationItems()),
             Popup(Zelvan::Mark("C&ouleur infinie"),
                   {Item(Zelvan::Mark("&Automatique"), ID_INFINITE_COLOR_AUTO),
                    Item(Zelvan::Mark("&Manuelle..."), ID_INFINITE_COLOR_MANUAL)}),
             Popup(Zelvan::Mark("Colo&ration"),
                   {Item(Zelvan::Mark("&Palette d'origine"), ID_COLOURING_PALETTE),
                    Item(Zelvan::Mark("Dégradé &continu"), ID_COLOURING_CONTINUOUS),
                    Item(Zelvan::Mark("&Histogramme"), ID_COLOURING_HISTOGRAM),
                    Item(Zelvan::Mark("&Estimation de distance"), ID_COLOURING_DISTANCE),
                    Separator(), Item(Zelvan::Mark("&Ombrage par la pente"), ID_COLOURING_SHADING),
                    Item(Zelvan::Mark("Intérieur selon la p&hase"), ID_COLOURING_INTERIOR_PHASE),
                    Separator(), Item(Zelvan::Mark("&Réglages..."), ID_COLOURING_SETTINGS),
                    Item(Zelvan::Mark("C&ycle des couleurs"), ID_COLOURING_CYCLE)}),
             Separator(), Item(Zelvan::Mark("&Affichage..."), ID_FRACTAL_DISPLAY),
             Item(Zelvan::Mark("&Propriétés..."), ID_FRACTAL_PROPERTIES), Separator(),
             Item(Zelvan::Mark("&Créer animation..."), ID_FRACTAL_CREATE_ANIMATION),
             Item(Zelvan::Mark("&Vidéo par images clés..."), ID_FRACTAL_KEYFRAME_VIDEO),
             Separator(),
             Item(Zelvan::Mark("Aller au &mini-ensemble"), ID_FRACTAL_LOCATE_MINIBROT)}),
        Popup(Zelvan::Mark("Fe&nêtre"),
              {Item(Zelvan::Mark("&Cascade"), ID_WINDOW_CASCADE),
               Item(Zelvan::Mark("&Mosaïque"), ID_WINDOW_TILE_HORZ),
               Item(Zelvan::Mark("&Réorganiser les icônes"), ID_WINDOW_ARRANGE)}),
        HelpPopup(),
    };
    return menu;
}

// The one place where keys are written, in the English portable form of Qt; KeyText turns them
// into what the menus display. This function must not call the menu functions: they call it while
// their own tables are being initialised, and a call back would re-enter an unfinished static.
const std::vector<Accelerator>& Accelerators() {
    // Order carries no meaning for the menus, which search by command number. Ctrl+Shift+S belongs
    // to the export, not to "save as", which has no key. A command absent from this list simply
    // has a label without a tab.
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

// Slots in display order, left to right. The second number counts the buttons from 0 to 23, and
// {0, -1} is a separator, which takes no part in that count: 24 buttons and 9 separators make the
// 33 slots. Moving a slot shifts the positions that the toolbar test reads by index.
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

// Translates at each call, so unlike the menus it follows the translation in force when the string
// is asked for.
QString CatalogueString(int id) {
    // A number not in the table gives a null QString, which also counts as empty, and adds nothing
    // to the map.
    auto it = Strings().find(id);
    return it == Strings().end() ? QString() : Zelvan::tr(it->second);
}
