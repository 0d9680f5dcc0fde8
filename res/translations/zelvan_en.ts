<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Messages</name>
    <message>
        <source>Usage : zelvan [options] [FICHIER]

Explorateur de fractals : ensembles de Mandelbrot et de Julia. Sans FICHIER,
la première fenêtre montre l&apos;ensemble de Mandelbrot ; avec FICHIER (une
description .fra, ou une image PNG exportée par Zelvan), elle montre sa vue.
Si Zelvan est déjà lancé, le fichier est ouvert dans la fenêtre déjà ouverte.

Options :
  -u, /u        retire l&apos;enregistrement du type de fichier .fra fait pour
                l&apos;utilisateur, puis termine sans ouvrir de fenêtre
  --help, -h    affiche cette aide, puis termine
  --version     affiche le nom et la version du programme, puis termine

Qt prend ses propres options, comme -platform NOM, -style NOM, -reverse
et, sous X11, -display ÉCRAN et -geometry. Toute autre option est refusée et
le programme rend 2.
</source>
        <translation>Usage: zelvan [options] [FILE]

Fractal explorer: Mandelbrot and Julia sets. Without FILE, the first window
shows the Mandelbrot set; with FILE (a .fra description, or a PNG image
exported by Zelvan), it shows its view. If Zelvan is already running, the
file opens in the window already open.

Options:
  -u, /u        removes the registration of the .fra file type made for the
                user, then ends without opening a window
  --help, -h    shows this help, then ends
  --version     shows the program&apos;s name and version, then ends

Qt takes its own options, such as -platform NAME, -style NAME, -reverse
and, under X11, -display SCREEN and -geometry. Any other option is refused
and the program returns 2.
</translation>
    </message>
    <message>
        <source>zelvan : option inconnue « %s ».
Essayez « zelvan --help ».
</source>
        <translation>zelvan: unknown option “%s”.
Try “zelvan --help”.
</translation>
    </message>
    <message>
        <source>zelvan-render : </source>
        <translation>zelvan-render: </translation>
    </message>
    <message>
        <source>Essayez « zelvan-render assemble --help ».
</source>
        <translation>Try “zelvan-render assemble --help”.
</translation>
    </message>
    <message>
        <source>Usage : zelvan-render keyframes FIN.fra DOSSIER [options]

Calcule les images clés d&apos;un zoom arrière depuis la vue de FIN.fra : l&apos;image
clé 0 est cette vue, chacune des suivantes a le même centre et deux fois la
largeur de la précédente, jusqu&apos;à la première dont la fenêtre contient tout
le carré -2 .. 2. Chacune est enregistrée dans DOSSIER sous son numéro
(keyframe-00000042.exr), complète ou absente, et ne dépend que de FIN.fra, de
son numéro et de la taille : des machines différentes calculent les mêmes
fichiers. DOSSIER/keyframes.txt décrit la séquence, pour « zelvan-render
assemble ». Une image clé déjà complète n&apos;est pas recalculée.

Options :
  --count N       N images clés (0 à N - 1), de 1 à 110000
  --frames A-B    seulement les images clés A à B de la séquence
  --size LxH      taille des images clés (celle de FIN.fra par défaut) ;
                  « 1920x » ou « x1080 » gardent les proportions de sa fenêtre
  --format F      exr (les données de chaque pixel et ses couleurs, par
                  défaut) ou png (les couleurs seules)
  --force         recalcule aussi les images clés déjà complètes
  --threads N     nombre de fils de calcul (par défaut, un par fil matériel)
  --progress json une ligne JSON par étape sur la sortie d&apos;erreur
  --memory        affiche les octets qu&apos;une image clé demande, sans calculer
  --list          affiche les fichiers des images clés demandées, sans calculer
  --help          affiche cette aide

Le programme rend 0 quand tout est fait, 2 pour une entrée ou des options
invalides, 75 pour un échec passager (disque plein, mémoire, signal) : il
suffit alors de relancer la même commande.
</source>
        <translation>Usage: zelvan-render keyframes END.fra FOLDER [options]

Computes the key frames of a zoom out from the view of END.fra: key frame 0
is that view, each of the next has the same centre and twice the width of the
one before, up to the first whose window holds the whole square -2 .. 2. Each
is saved in FOLDER under its number (keyframe-00000042.exr), complete or
absent, and depends only on END.fra, its number and the size: different
machines compute the same files. FOLDER/keyframes.txt describes the sequence,
for &quot;zelvan-render assemble&quot;. A key frame already complete is not computed
again.

Options:
  --count N       N key frames (0 to N - 1), from 1 to 110000
  --frames A-B    only key frames A to B of the sequence
  --size WxH      size of the key frames (that of END.fra by default);
                  &quot;1920x&quot; or &quot;x1080&quot; keep the proportions of its window
  --format F      exr (each pixel&apos;s data and its colours, the default) or
                  png (the colours alone)
  --force         computes again the key frames already complete too
  --threads N     number of computing threads (by default, one per hardware
                  thread)
  --progress json one JSON line per step on the error output
  --memory        shows the bytes that a key frame needs, without computing
  --list          shows the files of the key frames asked for, without
                  computing
  --help          shows this help

The program returns 0 when all is done, 2 for an invalid input or invalid
options, 75 for a passing failure (full disk, memory, signal): running the
same command again will do.
</translation>
    </message>
    <message>
        <source>Essayez « zelvan-render keyframes --help ».
</source>
        <translation>Try “zelvan-render keyframes --help”.
</translation>
    </message>
    <message>
        <source>Essayez « zelvan-render --help ».
</source>
        <translation>Try “zelvan-render --help”.
</translation>
    </message>
    <message>
        <source>Usage : zelvan-render video DEPART.fra ARRIVEE.fra SORTIE.avi [options]
        zelvan-render codecs

« video » calcule le zoom de la fenêtre de DEPART.fra à celle de ARRIVEE.fra
image par image, exactement comme l&apos;export d&apos;animation de Zelvan, à la taille
d&apos;image de DEPART.fra, et l&apos;enregistre en vidéo AVI. Si l&apos;un des deux est une
vue profonde (fichier .fra de version 2), le zoom va d&apos;un centre à l&apos;autre en
précision étendue : chaque image est calculée en vue profonde là où les
doubles ne suffisent plus, comme une vue ordinaire ailleurs.
« codecs » liste les compresseurs de cette machine.

Options de « video » :
  --duration S   durée totale en secondes, de 0 à 100 (5 par défaut)
  --fps F        images par seconde, de 1 à 60 (1 par défaut)
  --reverse      ordre inverse (dézoomer au lieu de zoomer)
  --codec NOM    compresseur : raw (non compressé, par défaut) ou un nom
                 de la liste « zelvan-render codecs »
  --help         affiche cette aide

La vidéo a durée × images par seconde + 1 images. En cas d&apos;erreur, le programme
écrit un message, ne crée aucun fichier et rend 1.
</source>
        <translation>Usage: zelvan-render video START.fra END.fra OUTPUT.avi [options]
       zelvan-render codecs

&quot;video&quot; computes the zoom from the window of START.fra to that of END.fra
frame by frame, exactly as Zelvan&apos;s animation export does, at the image size
of START.fra, and saves it as an AVI video. If either is a deep view (a .fra
file of version 2), the zoom goes from one centre to the other in extended
precision: each frame is computed as a deep view where doubles no longer
suffice, as an ordinary view elsewhere.
&quot;codecs&quot; lists the compressors of this machine.

Options of &quot;video&quot;:
  --duration S   total duration in seconds, from 0 to 100 (5 by default)
  --fps F        frames per second, from 1 to 60 (1 by default)
  --reverse      reverse order (zoom out instead of in)
  --codec NAME   compressor: raw (uncompressed, the default) or a name from
                 the list &quot;zelvan-render codecs&quot;
  --help         shows this help

The video has duration × frames per second + 1 frames. On an error, the
program writes a message, creates no file and returns 1.
</translation>
    </message>
    <message>
        <source>zelvan-render : « codecs » ne prend pas d&apos;argument.
</source>
        <translation>zelvan-render: “codecs” takes no argument.
</translation>
    </message>
    <message>
        <source>Essayez « zelvan-render video --help ».
</source>
        <translation>Try “zelvan-render video --help”.
</translation>
    </message>
    <message>
        <source>Usage : zelvan-render assemble DOSSIER SORTIE --fps F (--duration S | --zoom-speed Z)
        [options]

Assemble en vidéo les images clés que « zelvan-render keyframes » a calculées
dans DOSSIER : un zoom avant à vitesse constante de la plus large jusqu&apos;à
l&apos;image clé 0, dont la fenêtre est celle de la dernière image. Chaque image est
faite des deux images clés qui l&apos;encadrent, la plus petite au milieu de la plus
grande, fondues là où elles se rejoignent, suréchantillonnées depuis leur
taille. SORTIE nomme la vidéo : .mp4 ou .mkv (par libavformat), .avi ; tout autre
nom est un dossier d&apos;images PNG numérotées (frame-00000042.png).

Options :
  --fps F         images par seconde, de 1 à 120
  --duration S    durée en secondes (décimale, jusqu&apos;à 1000000)
  --zoom-speed Z  facteur de zoom par seconde (décimal, plus grand que 1)
  --size LxH      taille des images (celle des images clés par défaut), aux
                  proportions des images clés ; « 960x » ou « x540 » suffisent
  --frames A-B    seulement les images A à B de la vidéo (pour la découper)
  --codec NOM     compresseur : libx264 (par défaut en .mp4 et .mkv, sinon
                  mpeg4 ou ffv1), ffv1, utvideo, mjpeg, mpeg4, ou raw en .avi
                  (par défaut) ; voir « zelvan-render codecs »
  --colouring METHODE
                  coloration des images clés OpenEXR à la place de celle de la
                  vue de fin : palette, continuous, histogram ou distance,
                  suivie au besoin de « ,shading » et de « ,phase »
  --gradient FICHIER
                  dégradé d&apos;un fichier (.zgr, .map ou .ggr de GIMP) ; sans
                  --colouring, la coloration continue
  --help          affiche cette aide

La vidéo a durée × images par seconde + 1 images. Le programme rend 0 quand tout
est fait, 2 pour une entrée ou des options invalides, 75 pour un échec passager
(disque plein, mémoire, signal) : il suffit alors de relancer la même commande.
</source>
        <translation>Usage: zelvan-render assemble FOLDER OUTPUT --fps F (--duration S | --zoom-speed Z)
       [options]

Assembles into a video the key frames that &quot;zelvan-render keyframes&quot; computed
in FOLDER: a zoom in at constant speed from the widest down to key frame 0,
whose window is that of the last frame. Each frame is made of the two key
frames around it, the smaller in the middle of the larger, blended where they
meet, supersampled from their size. OUTPUT names the video: .mp4 or .mkv
(through libavformat), .avi; any other name is a folder of numbered PNG images
(frame-00000042.png).

Options:
  --fps F         frames per second, from 1 to 120
  --duration S    duration in seconds (decimal, up to 1000000)
  --zoom-speed Z  zoom factor per second (decimal, greater than 1)
  --size WxH      size of the frames (that of the key frames by default), in
                  the proportions of the key frames; &quot;960x&quot; or &quot;x540&quot; will do
  --frames A-B    only frames A to B of the video (to split it)
  --codec NAME    compressor: libx264 (the default in .mp4 and .mkv, else
                  mpeg4 or ffv1), ffv1, utvideo, mjpeg, mpeg4, or raw in .avi
                  (the default); see &quot;zelvan-render codecs&quot;
  --colouring METHOD
                  colouring of OpenEXR keyframes in place of the end view&apos;s:
                  palette, continuous, histogram or distance, followed if
                  need be by &quot;,shading&quot; and &quot;,phase&quot;
  --gradient FILE
                  gradient of a file (.zgr, .map or GIMP .ggr); without
                  --colouring, the colouring becomes continuous
  --help          shows this help

The video has duration × frames per second + 1 frames. The program returns 0
when all is done, 2 for an invalid input or invalid options, 75 for a passing
failure (full disk, memory, signal): running the same command again will do.
</translation>
    </message>
    <message>
        <source>Exposant invalide : %1 (1 à 10 attendu).</source>
        <translation>Invalid exponent: %1 (1 to 10 expected).</translation>
    </message>
    <message>
        <source>Largeur de fenêtre invalide : elle doit être positive.</source>
        <translation>Invalid window width: it must be positive.</translation>
    </message>
    <message>
        <source>Coordonnées invalides : le centre et la constante doivent être des nombres.</source>
        <translation>Invalid coordinates: the centre and the constant must be numbers.</translation>
    </message>
    <message>
        <source>Nombre d&apos;itérations invalide : 0 (au moins 1 attendu).</source>
        <translation>Invalid number of iterations: 0 (at least 1 expected).</translation>
    </message>
    <message>
        <source>Nombre d&apos;itérations trop grand : %1 (%2 au plus).</source>
        <translation>Number of iterations too large: %1 (%2 at most).</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour une image de %1 pixels.</source>
        <translation>Not enough memory for an image of %1 pixels.</translation>
    </message>
    <message>
        <source>Taille d&apos;image invalide : %1 (chaque côté doit valoir au moins 1).</source>
        <translation>Invalid image size: %1 (each side must be at least 1).</translation>
    </message>
    <message>
        <source>Image trop grande : %1 pixels (%2 au plus par côté).</source>
        <translation>Image too large: %1 pixels (%2 at most per side).</translation>
    </message>
    <message>
        <source>Qualité invalide : %1 (0, 1 ou 2 attendu).</source>
        <translation>Invalid quality: %1 (0, 1 or 2 expected).</translation>
    </message>
    <message>
        <source>Équation invalide : exposant %1 (1 à %2 attendu).</source>
        <translation>Invalid equation: exponent %1 (1 to %2 expected).</translation>
    </message>
    <message>
        <source>Valeur non finie : %1 = %2 (la fenêtre et la constante c doivent être des nombres finis).</source>
        <translation>Value not finite: %1 = %2 (the window and the constant c must be finite numbers).</translation>
    </message>
    <message>
        <source>Impossible de créer le dossier « %1 » : %2.</source>
        <translation>Cannot create the folder “%1”: %2.</translation>
    </message>
    <message>
        <source>L&apos;image clé « %1 » mesure %2 × %3 pixels au lieu de %4 × %5.</source>
        <translation>The key frame “%1” measures %2 × %3 pixels instead of %4 × %5.</translation>
    </message>
    <message>
        <source>Le dossier « %1 » contient les images clés d&apos;une autre séquence (voir « %2 ») : choisissez un autre dossier.</source>
        <translation>The folder “%1” holds the key frames of another sequence (see “%2”): choose another folder.</translation>
    </message>
    <message>
        <source>Image clé %1 : %2</source>
        <translation>Key frame %1: %2</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour l&apos;image clé %1 (%2 octets).</source>
        <translation>Not enough memory for key frame %1 (%2 bytes).</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas une liste d&apos;images clés lisible.</source>
        <translation>“%1” is not a readable list of key frames.</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour une bande de %1 × %2 points.</source>
        <translation>Not enough memory for a band of %1 × %2 points.</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour les données d&apos;une bande de %1 × %2 points.</source>
        <translation>Not enough memory for the data of a band of %1 × %2 points.</translation>
    </message>
    <message>
        <source>Les données brutes d&apos;un fichier OpenEXR ne se moyennent pas : un point par pixel seulement.</source>
        <translation>The raw data of an OpenEXR file cannot be averaged: one point per pixel only.</translation>
    </message>
    <message>
        <source>--codec ne s&apos;emploie qu&apos;avec une vidéo .mp4, .mkv ou .avi.</source>
        <translation>--codec is used only with an .mp4, .mkv or .avi video.</translation>
    </message>
    <message>
        <source>--size : les images doivent garder les proportions des images clés (%1x%2).</source>
        <translation>--size: the frames must keep the proportions of the key frames (%1x%2).</translation>
    </message>
    <message>
        <source>La vidéo aurait plus de %1 images.</source>
        <translation>The video would have more than %1 frames.</translation>
    </message>
    <message>
        <source>--frames : la vidéo a %1 images, de 0 à %2.</source>
        <translation>--frames: the video has %1 frames, from 0 to %2.</translation>
    </message>
    <message>
        <source>--colouring et --gradient demandent des images clés OpenEXR : celles de « %1 » sont des PNG, qui n&apos;ont que leurs couleurs.</source>
        <translation>--colouring and --gradient need OpenEXR key frames: those of “%1” are PNG images, which hold only their colours.</translation>
    </message>
    <message>
        <source>%1 attend %2.</source>
        <translation>%1 expects %2.</translation>
    </message>
    <message>
        <source>un nombre d&apos;images par seconde</source>
        <translation>a number of frames per second</translation>
    </message>
    <message>
        <source>une durée en secondes</source>
        <translation>a duration in seconds</translation>
    </message>
    <message>
        <source>--duration attend une durée de 0 à 1000000 secondes, pas « %1 ».</source>
        <translation>--duration expects a duration from 0 to 1000000 seconds, not “%1”.</translation>
    </message>
    <message>
        <source>un facteur de zoom par seconde</source>
        <translation>a zoom factor per second</translation>
    </message>
    <message>
        <source>--zoom-speed attend un facteur de zoom par seconde plus grand que 1, pas « %1 ».</source>
        <translation>--zoom-speed expects a zoom factor per second greater than 1, not “%1”.</translation>
    </message>
    <message>
        <source>une taille LARGEURxHAUTEUR</source>
        <translation>a size WIDTHxHEIGHT</translation>
    </message>
    <message>
        <source>une plage A-B</source>
        <translation>a range A-B</translation>
    </message>
    <message>
        <source>une méthode</source>
        <translation>a method</translation>
    </message>
    <message>
        <source>un nom de fichier</source>
        <translation>a file name</translation>
    </message>
    <message>
        <source>--gradient attend un nom de fichier.</source>
        <translation>--gradient expects a file name.</translation>
    </message>
    <message>
        <source>le nom d&apos;un compresseur</source>
        <translation>the name of a compressor</translation>
    </message>
    <message>
        <source>Option inconnue : %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Il faut le dossier des images clés et une sortie.</source>
        <translation>The folder of the key frames and an output are needed.</translation>
    </message>
    <message>
        <source>Il faut --fps.</source>
        <translation>--fps is needed.</translation>
    </message>
    <message>
        <source>Il faut --duration ou --zoom-speed, l&apos;une des deux.</source>
        <translation>Either --duration or --zoom-speed is needed, one of the two.</translation>
    </message>
    <message>
        <source>Le nom de la sortie est vide.</source>
        <translation>The name of the output is empty.</translation>
    </message>
    <message>
        <source>--colouring attend palette, continuous, histogram ou distance, suivi au besoin de « ,shading » ou « ,phase », pas « %1 ».</source>
        <translation>--colouring expects palette, continuous, histogram or distance, followed if need be by “,shading” or “,phase”, not “%1”.</translation>
    </message>
    <message>
        <source>--centre : %1 a %2 chiffres (%3 au plus).</source>
        <translation>--centre: %1 has %2 digits (%3 at most).</translation>
    </message>
    <message>
        <source>--centre attend deux nombres décimaux, pas %1.</source>
        <translation>--centre expects two decimal numbers, not %1.</translation>
    </message>
    <message>
        <source>--width attend une largeur décimale de %1 à %2, pas %3.</source>
        <translation>--width expects a decimal width from %1 to %2, not %3.</translation>
    </message>
    <message>
        <source>--iterations attend un nombre d&apos;itérations de 1 à %1, pas %2.</source>
        <translation>--iterations expects a number of iterations from 1 to %1, not %2.</translation>
    </message>
    <message>
        <source>%1 attend une plage A-B de numéros, 0 &lt;= A &lt;= B, pas « %2 ».</source>
        <translation>%1 expects a range A-B of numbers, 0 &lt;= A &lt;= B, not “%2”.</translation>
    </message>
    <message>
        <source>%1 attend %2 de %3 à %4, pas « %5 ».</source>
        <translation>%1 expects %2 from %3 to %4, not “%5”.</translation>
    </message>
    <message>
        <source>un nombre de fils</source>
        <translation>a number of threads</translation>
    </message>
    <message>
        <source>un nombre d&apos;images clés</source>
        <translation>a number of key frames</translation>
    </message>
    <message>
        <source>exr ou png</source>
        <translation>exr or png</translation>
    </message>
    <message>
        <source>--format attend exr ou png, pas « %1 ».</source>
        <translation>--format expects exr or png, not “%1”.</translation>
    </message>
    <message>
        <source>--progress attend json, pas « %1 ».</source>
        <translation>--progress expects json, not “%1”.</translation>
    </message>
    <message>
        <source>Il faut un fichier de fin .fra et un dossier pour les images clés.</source>
        <translation>An end .fra file and a folder for the key frames are needed.</translation>
    </message>
    <message>
        <source>Le nom du dossier des images clés est vide.</source>
        <translation>The name of the key frames&apos; folder is empty.</translation>
    </message>
    <message>
        <source>--size attend une taille LARGEURxHAUTEUR (ou LARGEURx, xHAUTEUR), pas « %1 ».</source>
        <translation>--size expects a size WIDTHxHEIGHT (or WIDTHx, xHEIGHT), not “%1”.</translation>
    </message>
    <message>
        <source>Poster trop grand : %1 × %2 pixels (%3 au plus par côté).</source>
        <translation>Poster too large: %1 × %2 pixels (%3 at most per side).</translation>
    </message>
    <message>
        <source>--threads attend un nombre entre 1 et 1024, pas « %1 ».</source>
        <translation>--threads expects a number between 1 and 1024, not “%1”.</translation>
    </message>
    <message>
        <source>--centre attend deux nombres décimaux RE IM.</source>
        <translation>--centre expects two decimal numbers RE IM.</translation>
    </message>
    <message>
        <source>--width attend une largeur.</source>
        <translation>--width expects a width.</translation>
    </message>
    <message>
        <source>--iterations attend un nombre.</source>
        <translation>--iterations expects a number.</translation>
    </message>
    <message>
        <source>--counts attend un nom de fichier.</source>
        <translation>--counts expects a file name.</translation>
    </message>
    <message>
        <source>--supersample attend un nombre entre 1 et %1, pas « %2 ».</source>
        <translation>--supersample expects a number between 1 and %1, not “%2”.</translation>
    </message>
    <message>
        <source>--counts ne s&apos;emploie pas avec --size ni --supersample.</source>
        <translation>--counts is used neither with --size nor with --supersample.</translation>
    </message>
    <message>
        <source>Il faut un fichier d&apos;entrée .fra et un fichier de sortie.</source>
        <translation>An input .fra file and an output file are needed.</translation>
    </message>
    <message>
        <source>Le nom du fichier de sortie est vide.</source>
        <translation>The name of the output file is empty.</translation>
    </message>
    <message>
        <source>--supersample ne s&apos;emploie pas avec un fichier .exr : ses données brutes ne se moyennent pas.</source>
        <translation>--supersample is not used with an .exr file: its raw data cannot be averaged.</translation>
    </message>
    <message>
        <source>--thumbnail attend TAILLE ENTREE SORTIE.png.</source>
        <translation>--thumbnail expects SIZE INPUT OUTPUT.png.</translation>
    </message>
    <message>
        <source>--thumbnail attend une taille de 1 à %1 pixels, pas « %2 ».</source>
        <translation>--thumbnail expects a size from 1 to %1 pixels, not “%2”.</translation>
    </message>
    <message>
        <source>Il faut un fichier de départ .fra, un fichier d&apos;arrivée .fra et un fichier de sortie .avi.</source>
        <translation>A start .fra file, an end .fra file and an output .avi file are needed.</translation>
    </message>
    <message>
        <source>zelvan-render : impossible de lancer « %1 » : %2.
</source>
        <translation>zelvan-render: cannot start “%1”: %2.
</translation>
    </message>
    <message>
        <source>zelvan-render-video : lancez « zelvan-render video » ou « zelvan-render codecs ».
</source>
        <translation>zelvan-render-video: run “zelvan-render video” or “zelvan-render codecs”.
</translation>
    </message>
    <message>
        <source>Impossible de créer « %1 » : %2.</source>
        <translation>Cannot create “%1”: %2.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire « %1 » : %2.</source>
        <translation>Cannot write “%1”: %2.</translation>
    </message>
    <message>
        <source>ce format revient en arrière dans le fichier, ce qu&apos;un tube ou un périphérique ne permet pas</source>
        <translation>this format goes back in the file, which a pipe or a device does not allow</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire, il n&apos;est pas remplacé</source>
        <translation>it is not a regular file, it is not replaced</translation>
    </message>
    <message>
        <source>Fichier non ouvert.</source>
        <translation>File not open.</translation>
    </message>
    <message>
        <source>format d&apos;image invalide</source>
        <translation>invalid image format</translation>
    </message>
    <message>
        <source>cadence invalide (%1)</source>
        <translation>invalid frame rate (%1)</translation>
    </message>
    <message>
        <source>nombre d&apos;images invalide (%1)</source>
        <translation>invalid number of frames (%1)</translation>
    </message>
    <message>
        <source>plus d&apos;images que les %1 prévues</source>
        <translation>more frames than the %1 planned</translation>
    </message>
    <message>
        <source>une image de %1 octets dépasse ce que permet le format AVI</source>
        <translation>a frame of %1 bytes goes beyond what the AVI format allows</translation>
    </message>
    <message>
        <source>Aucune image.</source>
        <translation>No frame.</translation>
    </message>
    <message>
        <source>réglage « %1 » inconnu</source>
        <translation>unknown setting “%1”</translation>
    </message>
    <message>
        <source>valeur « %1 » incorrecte pour « %2 »</source>
        <translation>wrong value “%1” for “%2”</translation>
    </message>
    <message>
        <source>elle est trop longue</source>
        <translation>it is too long</translation>
    </message>
    <message>
        <source>ligne %1 : </source>
        <translation>line %1: </translation>
    </message>
    <message>
        <source>%1« clé=valeur » est attendu</source>
        <translation>%1“key=value” is expected</translation>
    </message>
    <message>
        <source>%1« %2 » est donné deux fois</source>
        <translation>%1“%2” is given twice</translation>
    </message>
    <message>
        <source>Le compresseur « %1 » ne s&apos;enregistre pas dans un fichier %2.</source>
        <translation>The compressor “%1” cannot be saved in a %2 file.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire la vidéo « %1 » : %2 (%3).</source>
        <translation>Cannot write the video “%1”: %2 (%3).</translation>
    </message>
    <message>
        <source>écriture d&apos;une image</source>
        <translation>writing a frame</translation>
    </message>
    <message>
        <source>conteneur</source>
        <translation>container</translation>
    </message>
    <message>
        <source>en-tête</source>
        <translation>header</translation>
    </message>
    <message>
        <source>L&apos;image (%1 × %2) n&apos;a pas la taille de la vidéo (%3 × %4).</source>
        <translation>The image (%1 × %2) does not have the size of the video (%3 × %4).</translation>
    </message>
    <message>
        <source>index</source>
        <translation>index</translation>
    </message>
    <message>
        <source>Le fichier « %1 » est incomplet : %2 qui suit la description ne peut pas être lue.</source>
        <translation>The file “%1” is incomplete: %2 that follows the description cannot be read.</translation>
    </message>
    <message>
        <source>Le fichier « %1 » est mal formé : %2 qui suit la description ne peut pas être lue.</source>
        <translation>The file “%1” is malformed: %2 that follows the description cannot be read.</translation>
    </message>
    <message>
        <source>la vue profonde</source>
        <translation>the deep view</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>la coloration</source>
        <translation>the colouring</translation>
    </message>
    <message>
        <source>Le fichier « %1 » est mal formé : la coloration qui suit la description ne peut pas être lue (%2).</source>
        <translation>The file “%1” is malformed: the colouring that follows the description cannot be read (%2).</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire l&apos;image OpenEXR : %1.</source>
        <translation>Cannot write the OpenEXR image: %1.</translation>
    </message>
    <message>
        <source>la bibliothèque OpenEXR a échoué</source>
        <translation>the OpenEXR library failed</translation>
    </message>
    <message>
        <source>la bande ne correspond pas à l&apos;image</source>
        <translation>the band does not match the image</translation>
    </message>
    <message>
        <source>des lignes de l&apos;image manquent</source>
        <translation>rows of the image are missing</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir « %1 » : %2.</source>
        <translation>Cannot open “%1”: %2.</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>c&apos;est un tube, pas un fichier ordinaire</source>
        <translation>it is a pipe, not a regular file</translation>
    </message>
    <message>
        <source>c&apos;est une prise de communication, pas un fichier ordinaire</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>c&apos;est un périphérique, pas un fichier ordinaire</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>Impossible de lire « %1 » : %2.</source>
        <translation>Cannot read “%1”: %2.</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>%1 : format de fichier inattendu.</source>
        <translation>%1: unexpected file format.</translation>
    </message>
    <message>
        <source>Le fichier %1 est vide.</source>
        <translation>The file %1 is empty.</translation>
    </message>
    <message>
        <source>Le fichier %1 est incomplet : %2 octet au lieu de %3.</source>
        <translation>The file %1 is incomplete: %2 byte instead of %3.</translation>
    </message>
    <message>
        <source>Le fichier %1 est incomplet : %2 octets au lieu de %3.</source>
        <translation>The file %1 is incomplete: %2 bytes instead of %3.</translation>
    </message>
    <message>
        <source>ligne %1 : le nombre de segments est attendu</source>
        <translation>line %1: the number of segments is expected</translation>
    </message>
    <message>
        <source>il a plus de %1 segments</source>
        <translation>it has more than %1 segments</translation>
    </message>
    <message>
        <source>il a moins de segments qu&apos;il n&apos;en annonce</source>
        <translation>it has fewer segments than it announces</translation>
    </message>
    <message>
        <source>ligne %1 : segment mal formé</source>
        <translation>line %1: malformed segment</translation>
    </message>
    <message>
        <source>ligne %1 : les segments se chevauchent</source>
        <translation>line %1: the segments overlap</translation>
    </message>
    <message>
        <source>%1une position de 0 à 1 et une couleur RRGGBB sont attendues</source>
        <translation>%1a position from 0 to 1 and a colour RRGGBB are expected</translation>
    </message>
    <message>
        <source>il a plus de %1 couleurs</source>
        <translation>it has more than %1 colours</translation>
    </message>
    <message>
        <source>%1les positions ne doivent pas décroître</source>
        <translation>%1the positions must not decrease</translation>
    </message>
    <message>
        <source>il ne contient aucune couleur</source>
        <translation>it holds no colour</translation>
    </message>
    <message>
        <source>%1trois nombres de 0 à 255 (rouge, vert, bleu) sont attendus</source>
        <translation>%1three numbers from 0 to 255 (red, green, blue) are expected</translation>
    </message>
    <message>
        <source>le dégradé n&apos;a aucune couleur</source>
        <translation>the gradient has no colour</translation>
    </message>
    <message>
        <source>le dégradé a plus de %1 couleurs</source>
        <translation>the gradient has more than %1 colours</translation>
    </message>
    <message>
        <source>une position du dégradé n&apos;est pas entre 0 et 1</source>
        <translation>a position of the gradient is not between 0 and 1</translation>
    </message>
    <message>
        <source>les positions du dégradé décroissent</source>
        <translation>the positions of the gradient decrease</translation>
    </message>
    <message>
        <source>une couleur du dégradé n&apos;est pas de la forme RRGGBB</source>
        <translation>a colour of the gradient is not of the form RRGGBB</translation>
    </message>
    <message>
        <source>Le dégradé %1 est d&apos;une version que ce programme ne lit pas.</source>
        <translation>The gradient %1 is of a version that this program does not read.</translation>
    </message>
    <message>
        <source>Le dégradé %1 est illisible : %2.</source>
        <translation>The gradient %1 is unreadable: %2.</translation>
    </message>
    <message>
        <source>Le fichier « %1 » est trop grand pour un dégradé (plus de 1 Mio).</source>
        <translation>The file “%1” is too large for a gradient (more than 1 MiB).</translation>
    </message>
    <message>
        <source>« %1 » ne peut pas être écrit : %2.</source>
        <translation>“%1” cannot be written: %2.</translation>
    </message>
    <message>
        <source>« %1 » : la description Zelvan de l&apos;image est illisible.</source>
        <translation>“%1”: the Zelvan description of the image is unreadable.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas une image PNG.</source>
        <translation>%1 is not a PNG image.</translation>
    </message>
    <message>
        <source>Mémoire insuffisante.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>L&apos;image PNG %1 est incomplète.</source>
        <translation>The PNG image %1 is incomplete.</translation>
    </message>
    <message>
        <source>L&apos;image PNG %1 est illisible : %2.</source>
        <translation>The PNG image %1 is unreadable: %2.</translation>
    </message>
    <message>
        <source>ses données sont endommagées</source>
        <translation>its data are damaged</translation>
    </message>
    <message>
        <source>L&apos;image PNG %1 ne contient pas de description Zelvan : seules les images exportées par Zelvan s&apos;ouvrent.</source>
        <translation>The PNG image %1 holds no Zelvan description: only images exported by Zelvan open.</translation>
    </message>
    <message>
        <source>Image trop grande pour un fichier bitmap (4 Gio au plus).</source>
        <translation>Image too large for a bitmap file (4 GiB at most).</translation>
    </message>
    <message>
        <source>L&apos;image %1 « %2 » est illisible : %3.</source>
        <translation>The %1 image “%2” is unreadable: %3.</translation>
    </message>
    <message>
        <source>ses canaux ne sont pas ceux de Zelvan</source>
        <translation>its channels are not those of Zelvan</translation>
    </message>
    <message>
        <source>elle est incomplète</source>
        <translation>it is incomplete</translation>
    </message>
    <message>
        <source>Erreur JPEG.</source>
        <translation>JPEG error.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire l&apos;image JPEG : %1.</source>
        <translation>Cannot write the JPEG image: %1.</translation>
    </message>
    <message>
        <source>Image trop grande pour le format JPEG (%1 pixels au plus par côté).</source>
        <translation>Image too large for the JPEG format (%1 pixels at most per side).</translation>
    </message>
    <message>
        <source>erreur dans la bibliothèque du compresseur</source>
        <translation>error in the compressor&apos;s library</translation>
    </message>
    <message>
        <source>données invalides</source>
        <translation>invalid data</translation>
    </message>
    <message>
        <source>erreur %1 de FFmpeg</source>
        <translation>FFmpeg error %1</translation>
    </message>
    <message>
        <source>Le compresseur « %1 » a échoué (%2).</source>
        <translation>The compressor “%1” failed (%2).</translation>
    </message>
    <message>
        <source>Le compresseur « %1 » refuse une image de %2 pixels (%3).</source>
        <translation>The compressor “%1” refuses an image of %2 pixels (%3).</translation>
    </message>
    <message>
        <source>Le compresseur « %1 » ne sait pas écrire une image de %2 × %3 pixels : il lui en faut un seul ou au moins quatre.</source>
        <translation>The compressor “%1” cannot write an image of %2 × %3 pixels: it needs one only or at least four.</translation>
    </message>
    <message>
        <source>Compresseur inconnu : « %1 ».</source>
        <translation>Unknown compressor: “%1”.</translation>
    </message>
    <message>
        <source>Erreur PNG.</source>
        <translation>PNG error.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire l&apos;image PNG : %1.</source>
        <translation>Cannot write the PNG image: %1.</translation>
    </message>
    <message>
        <source>la bibliothèque libpng a échoué</source>
        <translation>the libpng library failed</translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>accès refusé</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>file or folder not found</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>le support est en lecture seule</source>
        <translation>the medium is read-only</translation>
    </message>
    <message>
        <source>nom trop long</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>fichier trop grand</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>trop de liens symboliques à suivre</source>
        <translation>too many symbolic links to follow</translation>
    </message>
    <message>
        <source>périphérique ou ressource occupé</source>
        <translation>device or resource busy</translation>
    </message>
    <message>
        <source>fichier d&apos;un programme en cours d&apos;exécution</source>
        <translation>file of a running program</translation>
    </message>
    <message>
        <source>ce fichier ne s&apos;écrit que d&apos;un trait, sans retour en arrière</source>
        <translation>this file is written only in one go, without going back</translation>
    </message>
    <message>
        <source>personne ne lit à l&apos;autre bout, ou le périphérique est absent</source>
        <translation>nobody reads at the other end, or the device is absent</translation>
    </message>
    <message>
        <source>périphérique absent</source>
        <translation>device absent</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>le fichier existe déjà</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>ressource momentanément indisponible</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>opération interrompue</source>
        <translation>operation interrupted</translation>
    </message>
    <message>
        <source>paramètre invalide</source>
        <translation>invalid parameter</translation>
    </message>
    <message>
        <source>opération non prise en charge par ce système de fichiers</source>
        <translation>operation not supported by this file system</translation>
    </message>
    <message>
        <source>fichier réseau qui n&apos;existe plus</source>
        <translation>network file that no longer exists</translation>
    </message>
    <message>
        <source>délai d&apos;attente dépassé</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>le lecteur à l&apos;autre bout a disparu</source>
        <translation>the reader at the other end has gone</translation>
    </message>
    <message>
        <source>erreur système %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>Erreur TIFF.</source>
        <translation>TIFF error.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire l&apos;image TIFF : %1.</source>
        <translation>Cannot write the TIFF image: %1.</translation>
    </message>
    <message>
        <source>la bibliothèque libtiff a échoué</source>
        <translation>the libtiff library failed</translation>
    </message>
    <message>
        <source>Taille d&apos;image invalide pour une vidéo : %1 × %2.</source>
        <translation>Invalid image size for a video: %1 × %2.</translation>
    </message>
    <message>
        <source>Cadence invalide : %1.</source>
        <translation>Invalid frame rate: %1.</translation>
    </message>
    <message>
        <source>Qualité de compression invalide : %1 (%2 à %3 attendu).</source>
        <translation>Invalid compression quality: %1 (%2 to %3 expected).</translation>
    </message>
    <message>
        <source>Intervalle des images clés invalide : %1 (au moins 1).</source>
        <translation>Invalid key frame interval: %1 (at least 1).</translation>
    </message>
    <message>
        <source>La vidéo a déjà ses %1 images.</source>
        <translation>The video already has its %1 frames.</translation>
    </message>
    <message>
        <source>la bibliothèque libjpeg a échoué</source>
        <translation>the libjpeg library failed</translation>
    </message>
    <message>
        <source>FFV1 (sans perte)</source>
        <translation>FFV1 (lossless)</translation>
    </message>
    <message>
        <source>Ut Video (sans perte)</source>
        <translation>Ut Video (lossless)</translation>
    </message>
    <message>
        <source>MPEG-4 partie 2</source>
        <translation>MPEG-4 part 2</translation>
    </message>
    <message>
        <source>Non compressé</source>
        <translation>Uncompressed</translation>
    </message>
    <message>
        <source>Classique</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>Feu</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>Océan</source>
        <translation>Ocean</translation>
    </message>
    <message>
        <source>Aurore</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Glace</source>
        <translation>Ice</translation>
    </message>
    <message>
        <source>« %1… »</source>
        <translation>“%1…”</translation>
    </message>
    <message>
        <source>%1 attend un nombre de 1 à %2, pas « %3 ».</source>
        <translation>%1 expects a number from 1 to %2, not “%3”.</translation>
    </message>
    <message>
        <source>--period-limit attend un nombre.</source>
        <translation>--period-limit expects a number.</translation>
    </message>
    <message>
        <source>--misiurewicz attend une prépériode et une période K N.</source>
        <translation>--misiurewicz expects a preperiod and a period K N.</translation>
    </message>
    <message>
        <source>locate attend un fichier d&apos;entrée .fra.</source>
        <translation>locate expects an input .fra file.</translation>
    </message>
    <message>
        <source>%1 : les mini-ensembles et les points de Misiurewicz ne se cherchent que dans l&apos;ensemble de Mandelbrot de degré 2 à 10.
</source>
        <translation>%1: minibrots and Misiurewicz points are only searched for in the Mandelbrot sets of degree 2 to 10.
</translation>
    </message>
    <message>
        <source>zelvan-render : Aucun point de Misiurewicz de prépériode %1 et de période %2 n&apos;a été trouvé près de ce point.
</source>
        <translation>zelvan-render: No Misiurewicz point of preperiod %1 and period %2 was found near this point.
</translation>
    </message>
    <message>
        <source>prépériode: </source>
        <translation>preperiod: </translation>
    </message>
    <message>
        <source>période: </source>
        <translation>period: </translation>
    </message>
    <message>
        <source>zelvan-render : Aucun mini-ensemble n&apos;a été trouvé près de ce point (période %1 au plus).
</source>
        <translation>zelvan-render: No minibrot was found near this point (period %1 at most).
</translation>
    </message>
    <message>
        <source>taille: </source>
        <translation>size: </translation>
    </message>
    <message>
        <source>zelvan-render : %1 %</source>
        <translation>zelvan-render: %1%</translation>
    </message>
    <message>
        <source>limite %1</source>
        <translation>limit %1</translation>
    </message>
    <message>
        <source>qualité %1</source>
        <translation>quality %1</translation>
    </message>
    <message>
        <source>taille %1x%2, %3, itérations %4, microsecondes %5, itérations/s %6
</source>
        <translation>size %1x%2, %3, iterations %4, microseconds %5, iterations/s %6
</translation>
    </message>
    <message>
        <source>un nombre</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour l&apos;orbite de référence à la limite de %1 itérations : elle peut prendre jusqu&apos;à %2 Mo, pour %3 Mo disponibles.</source>
        <translation>Not enough memory for the reference orbit at a limit of %1 iterations: it may take up to %2 MB, with %3 MB available.</translation>
    </message>
    <message>
        <source>orbite de référence : %1 Mo au plus, %2 Mo disponibles
</source>
        <translation>reference orbit: %1 MB at most, %2 MB available
</translation>
    </message>
    <message>
        <source>Usage : zelvan-render [options] ENTREE.fra SORTIE
        zelvan-render [options] --counts COMPTES ENTREE.fra [SORTIE]
        zelvan-render --thumbnail TAILLE ENTREE SORTIE.png
        zelvan-render locate ENTREE.fra [--centre RE IM] [--width L]
                      [--period-limit N] [--misiurewicz K N]

Calcule l&apos;image d&apos;une description de fractal (.fra) exactement comme Zelvan
et l&apos;enregistre dans le format que nomme le suffixe de SORTIE : .png, .tif ou
.tiff, .jpg ou .jpeg, .exr (OpenEXR : l&apos;image et les données brutes de chaque
pixel) ; tout autre nom donne un bitmap 32 bits. Une vue profonde
(fichier .fra de version 2, ou l&apos;une des options --centre, --width, --iterations)
est calculée en précision étendue.

Options :
  --centre RE IM
                centre de la fenêtre, en décimal, avec autant de chiffres que
                voulu (120414 au plus, ce qu&apos;un fichier .fra tient)
  --width L     largeur réelle de la fenêtre, de 1e-30000 à 1e4 ; la hauteur
                suit les proportions de l&apos;image
  --iterations N
                nombre maximal d&apos;itérations, de 1 à 1000000000
  --colouring METHODE
                coloration à la place de celle du fichier : palette,
                continuous, histogram ou distance, suivie au besoin de
                « ,shading » (ombrage) et de « ,phase » (intérieur selon la phase)
  --gradient FICHIER
                dégradé d&apos;un fichier (.zgr, .map ou .ggr de GIMP) ; sans
                --colouring, la coloration continue
  --counts COMPTES
                écrit le nombre d&apos;itérations de chaque pixel en entiers de
                32 bits petit-boutistes, ligne par ligne depuis le haut
  --size LxH    calcule la fenêtre de la description à une autre taille, par
                bandes écrites au fur et à mesure (poster) ; « 4000x » ou
                « x3000 » gardent les proportions de la fenêtre
  --supersample N
                moyenne de N × N points par pixel (anticrénelage, N de 1 à 8)
  --threads N   nombre de fils de calcul (par défaut, un par fil matériel)
  --stats       affiche sur la sortie d&apos;erreur la taille, la qualité (la limite
                d&apos;une vue profonde), le nombre d&apos;itérations, la durée en
                microsecondes et les itérations par seconde
  --thumbnail TAILLE ENTREE SORTIE.png
                vignette PNG de la vue d&apos;un fichier .fra ou d&apos;une image PNG
                de Zelvan, TAILLE pixels (1 à 2048) sur son plus grand côté,
                calculée sur un fil en moins de 2 secondes, à une limite
                d&apos;itérations réduite s&apos;il le faut
  --help        affiche cette aide

locate écrit le mini-ensemble le plus proche du centre de la vue (ou de --centre),
à moins de la moitié de sa largeur (ou de --width) : son noyau (re, im, avec les
chiffres que demande une vue de lui), sa période et sa taille, une ligne
« clé: valeur » chacun. Ensemble de Mandelbrot de degré 2 à 10 seulement.
  --period-limit N
                période la plus longue cherchée, de 1 à 1000000000 (par défaut,
                la limite d&apos;itérations de la vue)
  --misiurewicz K N
                le point de Misiurewicz de prépériode K et de période N (de 1
                à 100000) que la méthode de Newton trouve depuis le centre, dans
                le même rayon, à la place d&apos;un mini-ensemble : c dont la K-ième
                image tombe sur un cycle de N pas (c = i : K = 1, N = 2)

En cas d&apos;erreur, le programme écrit un message, ne crée aucun fichier et rend 1.
</source>
        <translation>Usage: zelvan-render [options] INPUT.fra OUTPUT
       zelvan-render [options] --counts COUNTS INPUT.fra [OUTPUT]
       zelvan-render --thumbnail SIZE INPUT OUTPUT.png
       zelvan-render locate INPUT.fra [--centre RE IM] [--width W]
                     [--period-limit N] [--misiurewicz K N]

Computes the image of a fractal description (.fra) exactly as Zelvan does and
saves it in the format that the suffix of OUTPUT names: .png, .tif or .tiff,
.jpg or .jpeg, .exr (OpenEXR: the image and the raw data of each pixel); any
other name gives a 32-bit bitmap. A deep view (a .fra file of version 2, or
one of the options --centre, --width, --iterations) is computed in extended
precision.

Options:
  --centre RE IM
                centre of the window, in decimal, with as many digits as
                wanted (120414 at most, what a .fra file holds)
  --width W     real width of the window, from 1e-30000 to 1e4; the height
                follows the proportions of the image
  --iterations N
                maximum number of iterations, from 1 to 1000000000
  --colouring METHOD
                colouring in place of the file&apos;s: palette, continuous,
                histogram or distance, followed if wanted by &quot;,shading&quot;
                (shading) and &quot;,phase&quot; (interior by the phase)
  --gradient FILE
                gradient from a file (.zgr, .map or GIMP&apos;s .ggr); without
                --colouring, the continuous colouring
  --counts COUNTS
                writes the iteration count of each pixel as 32-bit
                little-endian integers, row by row from the top
  --size WxH    computes the window of the description at another size, in
                bands written as they come (poster); &quot;4000x&quot; or &quot;x3000&quot; keep
                the proportions of the window
  --supersample N
                mean of N × N points per pixel (anti-aliasing, N from 1 to 8)
  --threads N   number of computing threads (by default, one per hardware
                thread)
  --stats       shows on the error output the size, the quality (the limit
                of a deep view), the number of iterations, the duration in
                microseconds and the iterations per second
  --thumbnail SIZE INPUT OUTPUT.png
                PNG thumbnail of the view of a .fra file or of a PNG image
                of Zelvan, SIZE pixels (1 to 2048) on its longer side,
                computed on one thread in less than 2 seconds, at a reduced
                iteration limit if need be
  --help        shows this help

locate writes the minibrot nearest the centre of the view (or --centre), within
half its width (or --width): its nucleus (re, im, with the digits a view of it
needs), its period and its size, one &quot;key: value&quot; line each. Mandelbrot sets of
degree 2 to 10 only.
  --period-limit N
                longest period searched for, from 1 to 1000000000 (by default,
                the iteration limit of the view)
  --misiurewicz K N
                the Misiurewicz point of preperiod K and period N (from 1 to
                100000) that Newton&apos;s method finds from the centre, within the
                same radius, in place of a minibrot: c whose K-th image falls
                on a cycle of N steps (c = i: K = 1, N = 2)

On an error, the program writes a message, creates no file and returns 1.</translation>
    </message>
</context>
<context>
    <name>Zelvan</name>
    <message>
        <source>Maj</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Gauche</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Droite</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Échap</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Ai&amp;de</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Aide...</source>
        <translation>&amp;Help...</translation>
    </message>
    <message>
        <source>&amp;Théorie...</source>
        <translation>&amp;Theory...</translation>
    </message>
    <message>
        <source>A &amp;propos de...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;Langue</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Personnalisée...</source>
        <translation>&amp;Custom...</translation>
    </message>
    <message>
        <source>Erreur lors de la création de l&apos;animation.</source>
        <translation>The animation could not be created.</translation>
    </message>
    <message>
        <source>Image Bitmap (*.bmp)</source>
        <translation>Bitmap image (*.bmp)</translation>
    </message>
    <message>
        <source>Image PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Image TIFF (*.tif *.tiff)</source>
        <translation>TIFF image (*.tif *.tiff)</translation>
    </message>
    <message>
        <source>Image JPEG (*.jpg *.jpeg)</source>
        <translation>JPEG image (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Animation vidéo (*.avi)</source>
        <translation>Video animation (*.avi)</translation>
    </message>
    <message>
        <source>Données brutes OpenEXR (*.exr)</source>
        <translation>OpenEXR raw data (*.exr)</translation>
    </message>
    <message>
        <source>Crée un nouveau fractal par défaut
Nouveau</source>
        <translation>Creates a new default fractal
New</translation>
    </message>
    <message>
        <source>Crée un nouveau fractal en demandant ses paramètres
Nouveau</source>
        <translation>Creates a new fractal, asking for its parameters
New</translation>
    </message>
    <message>
        <source>Ouvre un fractal existant
Ouvrir</source>
        <translation>Opens an existing fractal
Open</translation>
    </message>
    <message>
        <source>Ferme le document actif
Fermer</source>
        <translation>Closes the active document
Close</translation>
    </message>
    <message>
        <source>Enregistre le document actif
Enregistrer</source>
        <translation>Saves the active document
Save</translation>
    </message>
    <message>
        <source>Enregistre le document actif sous un nouveau nom
Enregistrer sous</source>
        <translation>Saves the active document under a new name
Save As</translation>
    </message>
    <message>
        <source>Exporte le fractal courant en bitmap
Exporter</source>
        <translation>Exports the current fractal as an image
Export</translation>
    </message>
    <message>
        <source>Ouvre ce document</source>
        <translation>Opens this document</translation>
    </message>
    <message>
        <source>Ferme l&apos;application en proposant d&apos;enregistrer les documents
Quitter</source>
        <translation>Quits the application, offering to save the documents
Quit</translation>
    </message>
    <message>
        <source>Copie l&apos;image et la place dans le presse-papiers
Copier</source>
        <translation>Copies the image to the clipboard
Copy</translation>
    </message>
    <message>
        <source>Affiche ou masque la barre d&apos;outils
Barre d&apos;outils</source>
        <translation>Shows or hides the toolbar
Toolbar</translation>
    </message>
    <message>
        <source>Affiche ou masque la barre d&apos;état
Barre d&apos;état</source>
        <translation>Shows or hides the status bar
Status Bar</translation>
    </message>
    <message>
        <source>Affiche une fenêtre montrant le Julia correspondant au point survolé
Julia rapide</source>
        <translation>Shows a window with the Julia set of the point under the pointer
Quick Julia</translation>
    </message>
    <message>
        <source>Affiche le repère sur l&apos;image
Repère</source>
        <translation>Shows the axes on the image
Axes</translation>
    </message>
    <message>
        <source>Dessine la suite correspondant à un point
Dessiner suite</source>
        <translation>Draws the sequence of a point
Draw Sequence</translation>
    </message>
    <message>
        <source>Affiche le fractal précédent dans l&apos;historique
Précédent</source>
        <translation>Shows the previous fractal of the history
Previous</translation>
    </message>
    <message>
        <source>Affiche le fractal suivant dans l&apos;historique
Suivant</source>
        <translation>Shows the next fractal of the history
Next</translation>
    </message>
    <message>
        <source>Déplace le curseur sur à point donné
Aller à</source>
        <translation>Moves the cursor to a given point
Go To</translation>
    </message>
    <message>
        <source>Agrandit deux fois la vue autour de son centre
Zoom avant</source>
        <translation>Magnifies the view twice about its centre
Zoom In</translation>
    </message>
    <message>
        <source>Réduit deux fois la vue autour de son centre
Zoom arrière</source>
        <translation>Shrinks the view twice about its centre
Zoom Out</translation>
    </message>
    <message>
        <source>Calcule l&apos;image fractale
Calculer</source>
        <translation>Computes the fractal image
Compute</translation>
    </message>
    <message>
        <source>Stoppe le calcul en cours
Stopper</source>
        <translation>Stops the computation under way
Stop</translation>
    </message>
    <message>
        <source>Affiche le fractal en noir et blanc
Niveaux de gris</source>
        <translation>Shows the fractal in black and white
Greyscale</translation>
    </message>
    <message>
        <source>Inverse les couleurs
Inverser</source>
        <translation>Inverts the colours
Invert</translation>
    </message>
    <message>
        <source>Dessine en basse qualité
Basse qualité</source>
        <translation>Draws in low quality
Low Quality</translation>
    </message>
    <message>
        <source>Dessine en qualité moyenne
Qualité moyenne</source>
        <translation>Draws in medium quality
Medium Quality</translation>
    </message>
    <message>
        <source>Dessine en haute qualité
Haute qualité</source>
        <translation>Draws in high quality
High Quality</translation>
    </message>
    <message>
        <source>Définit le nombre maximal d&apos;itérations d&apos;une vue profonde
Limite d&apos;itérations</source>
        <translation>Sets the maximum number of iterations of a deep view
Iteration Limit</translation>
    </message>
    <message>
        <source>Définit les paramètres de l&apos;équation...
Equation</source>
        <translation>Sets the parameters of the equation...
Equation</translation>
    </message>
    <message>
        <source>Equation de degré 1
Mandelbrot degré 1</source>
        <translation>Equation of degree 1
Mandelbrot degree 1</translation>
    </message>
    <message>
        <source>Equation de degré 2
Mandelbrot degré 2</source>
        <translation>Equation of degree 2
Mandelbrot degree 2</translation>
    </message>
    <message>
        <source>Equation de degré 3
Mandelbrot degré 3</source>
        <translation>Equation of degree 3
Mandelbrot degree 3</translation>
    </message>
    <message>
        <source>Equation de degré 4
Mandelbrot degré 4</source>
        <translation>Equation of degree 4
Mandelbrot degree 4</translation>
    </message>
    <message>
        <source>Equation de degré 5
Mandelbrot degré 5</source>
        <translation>Equation of degree 5
Mandelbrot degree 5</translation>
    </message>
    <message>
        <source>Equation de degré 6
Mandelbrot degré 6</source>
        <translation>Equation of degree 6
Mandelbrot degree 6</translation>
    </message>
    <message>
        <source>Equation de degré 7
Mandelbrot degré 7</source>
        <translation>Equation of degree 7
Mandelbrot degree 7</translation>
    </message>
    <message>
        <source>Equation de degré 8
Mandelbrot degré 8</source>
        <translation>Equation of degree 8
Mandelbrot degree 8</translation>
    </message>
    <message>
        <source>Couleur infinie définie automatiquement
Couleur infinie automatique</source>
        <translation>Infinite colour set automatically
Automatic Infinite Colour</translation>
    </message>
    <message>
        <source>Couleur infinie définie manuellement
Couleur infinie manuelle</source>
        <translation>Infinite colour set by hand
Manual Infinite Colour</translation>
    </message>
    <message>
        <source>Colore selon la palette des itérations
Palette d&apos;origine</source>
        <translation>Colours by the palette of iterations
Original Palette</translation>
    </message>
    <message>
        <source>Colore par un dégradé selon l&apos;itération continue
Dégradé continu</source>
        <translation>Colours by a gradient along the continuous iteration
Continuous Gradient</translation>
    </message>
    <message>
        <source>Colore par un dégradé réparti selon l&apos;histogramme des itérations
Histogramme</source>
        <translation>Colours by a gradient spread by the histogram of iterations
Histogram</translation>
    </message>
    <message>
        <source>Colore par un dégradé selon la distance à l&apos;ensemble
Estimation de distance</source>
        <translation>Colours by a gradient along the distance to the set
Distance Estimation</translation>
    </message>
    <message>
        <source>Éclaire le relief du potentiel
Ombrage</source>
        <translation>Lights the relief of the potential
Shading</translation>
    </message>
    <message>
        <source>Colore l&apos;intérieur selon l&apos;angle du dernier point de la suite
Intérieur selon la phase</source>
        <translation>Colours the interior by the angle of the sequence&apos;s last point
Interior by Phase</translation>
    </message>
    <message>
        <source>Choisit le dégradé, sa densité, son décalage et l&apos;ombrage
Réglages de coloration</source>
        <translation>Chooses the gradient, its density, its offset and the shading
Colouring Settings</translation>
    </message>
    <message>
        <source>Fait défiler les couleurs du dégradé
Cycle des couleurs</source>
        <translation>Cycles the colours of the gradient
Colour Cycling</translation>
    </message>
    <message>
        <source>
Equation</source>
        <translation>
Equation</translation>
    </message>
    <message>
        <source>
Qualité</source>
        <translation>
Quality</translation>
    </message>
    <message>
        <source>Définit les paramètres d&apos;affichage
Affichage</source>
        <translation>Sets the display parameters
Display</translation>
    </message>
    <message>
        <source>Affiche les propriétés du fractal
Propriétés</source>
        <translation>Shows the properties of the fractal
Properties</translation>
    </message>
    <message>
        <source>Crée une animation de la fenêtre courante à la sélection
Créer animation</source>
        <translation>Creates an animation from the current window to the selection
Create Animation</translation>
    </message>
    <message>
        <source>Réorganise les fenêtres en cascade
Cascade</source>
        <translation>Arranges the windows in a cascade
Cascade</translation>
    </message>
    <message>
        <source>Réorganise les fenêtres en une mosaïque
Mosaïque</source>
        <translation>Arranges the windows as tiles
Tile</translation>
    </message>
    <message>
        <source>Réorganise les icônes en bas de la fenêtre
Réorganise les icônes</source>
        <translation>Arranges the icons at the bottom of the window
Arrange Icons</translation>
    </message>
    <message>
        <source>Affiche Zelvan en français au prochain démarrage
Français</source>
        <translation>Shows Zelvan in French from its next start
Français</translation>
    </message>
    <message>
        <source>Affiche Zelvan en anglais au prochain démarrage
English</source>
        <translation>Shows Zelvan in English from its next start
English</translation>
    </message>
    <message>
        <source>Affiche l&apos;aide du programme
Aide</source>
        <translation>Shows the program&apos;s help
Help</translation>
    </message>
    <message>
        <source>Affiche la théorie liée aux fractals
Théorie</source>
        <translation>Shows the theory behind fractals
Theory</translation>
    </message>
    <message>
        <source>Affiche des informations sur Zelvan
A propos de Zelvan</source>
        <translation>Shows information about Zelvan
About Zelvan</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Nouveau</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Nouveau...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>&amp;Ouvrir...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Fichier récent</source>
        <translation>Recent file</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Affichage</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Barre d&apos;outils</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>Barre d&apos;é&amp;tat</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>&amp;Julia rapide</source>
        <translation>&amp;Quick Julia</translation>
    </message>
    <message>
        <source>N&amp;ouveau...</source>
        <translation>N&amp;ew...</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>En&amp;registrer sous...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>E&amp;xporter...</source>
        <translation>E&amp;xport...</translation>
    </message>
    <message>
        <source>&amp;Edition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Copier</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Repère</source>
        <translation>&amp;Axes</translation>
    </message>
    <message>
        <source>&amp;Dessiner la suite</source>
        <translation>&amp;Draw the Sequence</translation>
    </message>
    <message>
        <source>&amp;Précédent</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>S&amp;uivant</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Aller à...</source>
        <translation>&amp;Go To...</translation>
    </message>
    <message>
        <source>&amp;Zoom avant</source>
        <translation>&amp;Zoom In</translation>
    </message>
    <message>
        <source>Zoo&amp;m arrière</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>Fractal</source>
        <translation>Fractal</translation>
    </message>
    <message>
        <source>&amp;Calculer</source>
        <translation>&amp;Compute</translation>
    </message>
    <message>
        <source>&amp;Stopper</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>&amp;Niveaux de gris</source>
        <translation>&amp;Greyscale</translation>
    </message>
    <message>
        <source>&amp;Inverser</source>
        <translation>&amp;Invert</translation>
    </message>
    <message>
        <source>&amp;Qualité</source>
        <translation>&amp;Quality</translation>
    </message>
    <message>
        <source>&amp;Basse</source>
        <translation>&amp;Low</translation>
    </message>
    <message>
        <source>&amp;Moyenne</source>
        <translation>&amp;Medium</translation>
    </message>
    <message>
        <source>&amp;Haute</source>
        <translation>&amp;High</translation>
    </message>
    <message>
        <source>&amp;Limite d&apos;itérations...</source>
        <translation>Iteration &amp;Limit...</translation>
    </message>
    <message>
        <source>&amp;Equation</source>
        <translation>&amp;Equation</translation>
    </message>
    <message>
        <source>C&amp;ouleur infinie</source>
        <translation>Infinite C&amp;olour</translation>
    </message>
    <message>
        <source>&amp;Automatique</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>&amp;Manuelle...</source>
        <translation>&amp;Manual...</translation>
    </message>
    <message>
        <source>Colo&amp;ration</source>
        <translation>Colo&amp;uring</translation>
    </message>
    <message>
        <source>&amp;Palette d&apos;origine</source>
        <translation>&amp;Original Palette</translation>
    </message>
    <message>
        <source>Dégradé &amp;continu</source>
        <translation>&amp;Continuous Gradient</translation>
    </message>
    <message>
        <source>&amp;Histogramme</source>
        <translation>&amp;Histogram</translation>
    </message>
    <message>
        <source>&amp;Estimation de distance</source>
        <translation>&amp;Distance Estimation</translation>
    </message>
    <message>
        <source>&amp;Ombrage par la pente</source>
        <translation>&amp;Shading by the Slope</translation>
    </message>
    <message>
        <source>Intérieur selon la p&amp;hase</source>
        <translation>Interior by &amp;Phase</translation>
    </message>
    <message>
        <source>&amp;Réglages...</source>
        <translation>S&amp;ettings...</translation>
    </message>
    <message>
        <source>C&amp;ycle des couleurs</source>
        <translation>Colour C&amp;ycling</translation>
    </message>
    <message>
        <source>&amp;Affichage...</source>
        <translation>&amp;Display...</translation>
    </message>
    <message>
        <source>&amp;Propriétés...</source>
        <translation>&amp;Properties...</translation>
    </message>
    <message>
        <source>&amp;Créer animation...</source>
        <translation>Create &amp;Animation...</translation>
    </message>
    <message>
        <source>Fe&amp;nêtre</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>&amp;Mosaïque</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>&amp;Réorganiser les icônes</source>
        <translation>&amp;Arrange Icons</translation>
    </message>
    <message>
        <source>Zelvan s&apos;affichera en français à son prochain démarrage.</source>
        <translation>Zelvan will be shown in English from its next start.</translation>
    </message>
    <message>
        <source>Fichier non ouvert.</source>
        <translation>File not open.</translation>
    </message>
    <message>
        <source>Impossible de lire « %1 » : %2.</source>
        <translation>Cannot read “%1”: %2.</translation>
    </message>
    <message>
        <source>Restaure la fenêtre à sa taille normale</source>
        <translation>Restores the window to its normal size</translation>
    </message>
    <message>
        <source>Change la position de la fenêtre</source>
        <translation>Changes the position of the window</translation>
    </message>
    <message>
        <source>Change la taille de la fenêtre</source>
        <translation>Changes the size of the window</translation>
    </message>
    <message>
        <source>Réduit la fenêtre en icône</source>
        <translation>Reduces the window to an icon</translation>
    </message>
    <message>
        <source>Agrandit la fenêtre à sa taille maximale</source>
        <translation>Enlarges the window to its full size</translation>
    </message>
    <message>
        <source>Garde la fenêtre au-dessus des autres</source>
        <translation>Keeps the window above the others</translation>
    </message>
    <message>
        <source>Prêt</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Disque</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>L&apos;ouverture du document a échoué.</source>
        <translation>The document could not be opened.</translation>
    </message>
    <message>
        <source>L&apos;enregistrement du document a échoué.</source>
        <translation>The document could not be saved.</translation>
    </message>
    <message>
        <source>La création d&apos;un document vide a échoué.</source>
        <translation>An empty document could not be created.</translation>
    </message>
    <message>
        <source>Tapez un nombre entier.</source>
        <translation>Type a whole number.</translation>
    </message>
    <message>
        <source>Tapez un nombre.</source>
        <translation>Type a number.</translation>
    </message>
    <message>
        <source>Tapez un nombre entier compris entre %1 et %2.</source>
        <translation>Type a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>Tapez un nombre compris entre %1 et %2.</source>
        <translation>Type a number from %1 to %2.</translation>
    </message>
    <message>
        <source>Format de fichier inattendu.</source>
        <translation>Unexpected file format.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été écrit par Zelvan ; il est laissé tel quel.</source>
        <translation>“%1” was not written by Zelvan; it is left as it is.</translation>
    </message>
    <message>
        <source>Impossible de supprimer « %1 ».</source>
        <translation>Cannot remove “%1”.</translation>
    </message>
    <message>
        <source>Image %1 sur %2</source>
        <translation>Frame %1 of %2</translation>
    </message>
    <message>
        <source>Création de l&apos;animation...</source>
        <translation>Creating the animation...</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Créer une animation</source>
        <translation>Create an Animation</translation>
    </message>
    <message>
        <source>&amp;Durée totale :</source>
        <translation>Total &amp;duration:</translation>
    </message>
    <message>
        <source>&amp;Frames par seconde :</source>
        <translation>&amp;Frames per second:</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Vue &amp;générale initiale (-2-2i) à (2+2i)</source>
        <translation>Initial &amp;overall view (-2-2i) to (2+2i)</translation>
    </message>
    <message>
        <source>Vue &amp;courante</source>
        <translation>&amp;Current view</translation>
    </message>
    <message>
        <source>Arrivée</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Vue c&amp;ourante</source>
        <translation>C&amp;urrent view</translation>
    </message>
    <message>
        <source>&amp;Sélection courante</source>
        <translation>Current &amp;selection</translation>
    </message>
    <message>
        <source>&amp;Ordre inverse (dézoomer au lieu de zoomer)</source>
        <translation>&amp;Reverse order (zoom out instead of in)</translation>
    </message>
    <message>
        <source>Dégradés (*.zgr *.map *.ggr)</source>
        <translation>Gradients (*.zgr *.map *.ggr)</translation>
    </message>
    <message>
        <source>Coloration</source>
        <translation>Colouring</translation>
    </message>
    <message>
        <source>Palette d&apos;origine</source>
        <translation>Original palette</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <source>Histogramme</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Estimation de distance</source>
        <translation>Distance estimation</translation>
    </message>
    <message>
        <source>&amp;Méthode :</source>
        <translation>&amp;Method:</translation>
    </message>
    <message>
        <source>Dégradé</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>(personnalisé)</source>
        <translation>(custom)</translation>
    </message>
    <message>
        <source>&amp;Prédéfini :</source>
        <translation>&amp;Built-in:</translation>
    </message>
    <message>
        <source>P&amp;osition :</source>
        <translation>P&amp;osition:</translation>
    </message>
    <message>
        <source>&amp;Ajouter</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>&amp;Couleur...</source>
        <translation>&amp;Colour...</translation>
    </message>
    <message>
        <source>O&amp;uvrir...</source>
        <translation>O&amp;pen...</translation>
    </message>
    <message>
        <source>&amp;Enregistrer...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>&amp;Densité :</source>
        <translation>&amp;Density:</translation>
    </message>
    <message>
        <source>cycles par itération</source>
        <translation>cycles per iteration</translation>
    </message>
    <message>
        <source>cycles par logarithme de l&apos;itération</source>
        <translation>cycles per logarithm of the iteration</translation>
    </message>
    <message>
        <source>Déca&amp;lage :</source>
        <translation>O&amp;ffset:</translation>
    </message>
    <message>
        <source>&amp;Miroir (un cycle sur deux à rebours)</source>
        <translation>&amp;Mirror (every other cycle backwards)</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>A&amp;ngle de la lumière :</source>
        <translation>Light a&amp;ngle:</translation>
    </message>
    <message>
        <source>&amp;Intensité :</source>
        <translation>&amp;Strength:</translation>
    </message>
    <message>
        <source>couleur infinie</source>
        <translation>infinite colour</translation>
    </message>
    <message>
        <source>dégradé selon la phase</source>
        <translation>gradient by the phase</translation>
    </message>
    <message>
        <source>In&amp;térieur :</source>
        <translation>In&amp;terior:</translation>
    </message>
    <message>
        <source>Ouvrir un dégradé</source>
        <translation>Open a Gradient</translation>
    </message>
    <message>
        <source>Enregistrer le dégradé</source>
        <translation>Save the Gradient</translation>
    </message>
    <message>
        <source>Compression vidéo</source>
        <translation>Video Compression</translation>
    </message>
    <message>
        <source>&amp;Compresseur :</source>
        <translation>&amp;Compressor:</translation>
    </message>
    <message>
        <source>&amp;Qualité (1 à 100) :</source>
        <translation>&amp;Quality (1 to 100):</translation>
    </message>
    <message>
        <source>Image clé &amp;toutes les</source>
        <translation>&amp;Key frame every</translation>
    </message>
    <message>
        <source>images</source>
        <translation>frames</translation>
    </message>
    <message>
        <source>Paramètres d&apos;affichage</source>
        <translation>Display Parameters</translation>
    </message>
    <message>
        <source>Fenêtre de visualisation (centre et largeur)</source>
        <translation>Viewing window (centre and width)</translation>
    </message>
    <message>
        <source>&amp;Centre :</source>
        <translation>&amp;Centre:</translation>
    </message>
    <message>
        <source>&amp;Largeur :</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>&amp;Dimensions de l&apos;image</source>
        <translation>Image &amp;dimensions</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>Tapez une largeur comprise entre 1e-30000 et 4.</source>
        <translation>Type a width from 1e-30000 to 4.</translation>
    </message>
    <message>
        <source>Propriétés</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Dimensions :</source>
        <translation>Dimensions:</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>Centre :</source>
        <translation>Centre:</translation>
    </message>
    <message>
        <source>Largeur :</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Limite d&apos;itérations :</source>
        <translation>Iteration limit:</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fenêtre de visualisation (de z1 à z2)</source>
        <translation>Viewing window (from z1 to z2)</translation>
    </message>
    <message>
        <source>Equation</source>
        <translation>Equation</translation>
    </message>
    <message>
        <source>&amp;Degré :</source>
        <translation>&amp;Degree:</translation>
    </message>
    <message>
        <source>Ensemble de &amp;Mandelbrot</source>
        <translation>&amp;Mandelbrot set</translation>
    </message>
    <message>
        <source>&amp;Julia de déterminant c tel que :</source>
        <translation>&amp;Julia set of parameter c such that:</translation>
    </message>
    <message>
        <source>Options d&apos;exportation</source>
        <translation>Export Options</translation>
    </message>
    <message>
        <source>&amp;Suréchantillonnage :</source>
        <translation>&amp;Supersampling:</translation>
    </message>
    <message>
        <source>Chaque pixel est la moyenne de N × N points (de 1 à %1 ; 1 : l&apos;image telle qu&apos;elle est affichée).</source>
        <translation>Each pixel is the mean of N × N points (from 1 to %1; 1: the image as it is shown).</translation>
    </message>
    <message>
        <source>Aller à</source>
        <translation>Go To</translation>
    </message>
    <message>
        <source>Point à atteindre :</source>
        <translation>Point to reach:</translation>
    </message>
    <message>
        <source>Limite d&apos;itérations</source>
        <translation>Iteration Limit</translation>
    </message>
    <message>
        <source>&amp;Nombre maximal d&apos;itérations :</source>
        <translation>&amp;Maximum number of iterations:</translation>
    </message>
    <message>
        <source>De 1 à %1 : les points qui ne s&apos;échappent pas avant ce nombre d&apos;itérations prennent la couleur infinie. Les qualités basse, moyenne et haute en font 64, 512 et 4096.</source>
        <translation>From 1 to %1: the points that do not escape before this number of iterations take the infinite colour. The low, medium and high qualities make 64, 512 and 4096.</translation>
    </message>
    <message>
        <source>Julia de degré %1 et de déterminant c = %2
z(0)     = v
z(n+1) = z(n)%3 + c</source>
        <translation>Julia set of degree %1 and parameter c = %2
z(0)     = v
z(n+1) = z(n)%3 + c</translation>
    </message>
    <message>
        <source>Ensemble de Mandelbrot de degré %1
z(0)     = 0
z(n+1) = z(n)%2 + v</source>
        <translation>Mandelbrot set of degree %1
z(0)     = 0
z(n+1) = z(n)%2 + v</translation>
    </message>
    <message>
        <source>
v affixe du point dont z est la suite</source>
        <translation>
v the complex number of the point whose sequence z is</translation>
    </message>
    <message>
        <source>Fenêtre de visualisation :</source>
        <translation>Viewing window:</translation>
    </message>
    <message>
        <source>%1 à %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>A propos de Zelvan</source>
        <translation>About Zelvan</translation>
    </message>
    <message>
        <source>Zelvan est un générateur de fractals (ensemble de Mandelbrot et julias) réalisé dans le cadre des TPE de terminale sur le thème des fractals.
Il montre la diversité des images que l&apos;on peut obtenir à partir d&apos;une formule mathématique très simple.</source>
        <translation>Zelvan is a fractal generator (the Mandelbrot set and Julia sets) made as a final-year school project on fractals.
It shows the variety of images that a very simple mathematical formula can give.</translation>
    </message>
    <message>
        <source>Zelvan 1.00 pour Linux</source>
        <translation>Zelvan 1.00 for Linux</translation>
    </message>
    <message>
        <source>Théorie des fractals</source>
        <translation>Theory of Fractals</translation>
    </message>
    <message>
        <source>Pour tous les fractals le principe général est le suivant. Chaque point de l&apos;image a une couleur dépendant du nombre d&apos;itérations nécessaires pour que le module d&apos;une suite complexe soit supérieur ou égal à 2. Voici la forme générale de cette suite :</source>
        <translation>For every fractal the general principle is the following. Each point of the image has a colour that depends on the number of iterations needed for the modulus of a complex sequence to reach 2 or more. Here is the general form of this sequence:</translation>
    </message>
    <message>
        <source>z(n+1) = z(n)^p + c        avec z(n) et c complexes</source>
        <translation>z(n+1) = z(n)^p + c        with z(n) and c complex</translation>
    </message>
    <message>
        <source>La couleur du point est directement reliée au plus petit n tel que | z(n) | &gt;= 2</source>
        <translation>The colour of the point follows directly from the smallest n such that | z(n) | &gt;= 2</translation>
    </message>
    <message>
        <source>Pour dessiner l&apos;ensemble de Mandelbrot :
z(0) = 0
c = affixe du point de l&apos;image</source>
        <translation>To draw the Mandelbrot set:
z(0) = 0
c = the complex number of the image&apos;s point</translation>
    </message>
    <message>
        <source>Pour dessiner un julia :
z(0) = affixe du point de l&apos;image
c = paramètre</source>
        <translation>To draw a Julia set:
z(0) = the complex number of the image&apos;s point
c = parameter</translation>
    </message>
    <message>
        <source>On remarque donc que s&apos;il n&apos;existe qu&apos;un seul ensemble de Mandelbrot ce n&apos;est pas le cas des julias dont le nombre est infini car chacun d&apos;eux est déterminé par son paramètre (la valeur de c dans la suite).</source>
        <translation>So while there is only one Mandelbrot set, there are infinitely many Julia sets, for each of them is set by its parameter (the value of c in the sequence).</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Zoomer : tracer un rectangle à la souris et double-cliquer dedans
Apuyer sur Maj pour créer une nouvelle fenêtre</source>
        <translation>Zoom: draw a rectangle with the mouse and double-click inside it
Hold Shift to open a new window</translation>
    </message>
    <message>
        <source>Afficher un julia : clic-droit
Appuyer sur Maj pour ne pas créer de nouvelle fenêtre</source>
        <translation>Show a Julia set: right-click
Hold Shift not to open a new window</translation>
    </message>
    <message>
        <source>Réglage de la qualité
Vous pouvez modifier la qualité de l&apos;image (menu Fractal/Qualité ou Ctrl+numéro). Cela affecte surtout le temps de calcul.</source>
        <translation>Quality setting
You can change the quality of the image (menu Fractal/Quality or Ctrl+number). It mostly affects the computing time.</translation>
    </message>
    <message>
        <source>Modification de l&apos;équation
À titre d&apos;exemple il est possible de modifier l&apos;équation utilisée pour dessiner les fractals. La seule modification à chaque fois consiste en un exposant différent (entier compris entre 1 et 8 inclus).</source>
        <translation>Changing the equation
As an example, the equation that draws the fractals can be changed. Each change is only a different exponent (a whole number from 1 to 8).</translation>
    </message>
    <message>
        <source>Dessiner une suite
Visualise la progression de la suite complexe liée à un point. La suite s&apos;arrête dès que son module dépasse 2, soit visuellement dès qu&apos;elle sort du cercle de rayon 2 et de centre O, visible sur l&apos;image.</source>
        <translation>Draw a sequence
Shows the progress of the complex sequence of a point. The sequence stops as soon as its modulus exceeds 2, that is as soon as it leaves the circle of radius 2 and centre O shown on the image.</translation>
    </message>
    <message>
        <source>Calcul en cours (%1 %)</source>
        <translation>Computing (%1 %)</translation>
    </message>
    <message>
        <source>Julia  c = %1</source>
        <translation>Julia  c = %1</translation>
    </message>
    <message>
        <source>Ensemble de Mandelbrot</source>
        <translation>Mandelbrot set</translation>
    </message>
    <message>
        <source>Nombre invalide : « %1 ».</source>
        <translation>Invalid number: “%1”.</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Julia rapide</source>
        <translation>Quick Julia</translation>
    </message>
    <message>
        <source>Ferme la fenêtre active</source>
        <translation>Closes the active window</translation>
    </message>
    <message>
        <source>Crée une vidéo de zoom par images clés, de la vue générale à la vue courante
Vidéo par images clés</source>
        <translation>Creates a zoom video by keyframes, from the general view to the current view
Keyframe video</translation>
    </message>
    <message>
        <source>&amp;Vidéo par images clés...</source>
        <translation>&amp;Keyframe video...</translation>
    </message>
    <message>
        <source>Calcul de la vidéo par images clés...</source>
        <translation>Computing the keyframe video...</translation>
    </message>
    <message>
        <source>Préparation...</source>
        <translation>Preparing...</translation>
    </message>
    <message>
        <source>Image clé 0000000 sur 0000000</source>
        <translation>Keyframe 0000000 of 0000000</translation>
    </message>
    <message>
        <source>Image clé %1 sur %2</source>
        <translation>Keyframe %1 of %2</translation>
    </message>
    <message>
        <source>Vidéo par images clés</source>
        <translation>Keyframe video</translation>
    </message>
    <message>
        <source>&amp;Taille :</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source>&amp;Durée (secondes) :</source>
        <translation>&amp;Duration (seconds):</translation>
    </message>
    <message>
        <source>&amp;Images par seconde :</source>
        <translation>&amp;Frames per second:</translation>
    </message>
    <message>
        <source>Celle de la vue</source>
        <translation>The view&apos;s own</translation>
    </message>
    <message>
        <source>Dégradé continu</source>
        <translation>Continuous gradient</translation>
    </message>
    <message>
        <source>Colo&amp;ration :</source>
        <translation>Colo&amp;uring:</translation>
    </message>
    <message>
        <source>&amp;Sortie :</source>
        <translation>&amp;Output:</translation>
    </message>
    <message>
        <source>Une vidéo .mp4, .mkv ou .avi ; tout autre nom est un dossier d&apos;images PNG numérotées.</source>
        <translation>An .mp4, .mkv or .avi video; any other name is a folder of numbered PNG images.</translation>
    </message>
    <message>
        <source>D&amp;ossier des images clés :</source>
        <translation>Key&amp;frame folder:</translation>
    </message>
    <message>
        <source>Les images clés déjà complètes du dossier ne sont pas recalculées.</source>
        <translation>Keyframes already complete in the folder are not computed again.</translation>
    </message>
    <message>
        <source>Écrire les co&amp;mmandes...</source>
        <translation>Write the co&amp;mmands...</translation>
    </message>
    <message>
        <source>Calculer</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Indiquez le fichier de la vidéo ou le dossier de ses images.</source>
        <translation>Give the video&apos;s file or the folder of its frames.</translation>
    </message>
    <message>
        <source>Indiquez le dossier des images clés.</source>
        <translation>Give the keyframe folder.</translation>
    </message>
    <message>
        <source># La vidéo d&apos;un zoom par images clés, vers la vue de %1.
# « keyframes » calcule les images clés qui manquent dans le dossier : des
# machines qui le partagent peuvent se répartir leurs numéros avec
# --frames A-B (voir « zelvan-render keyframes --help »). « assemble » en fait
# ensuite la vidéo.
</source>
        <translation># The video of a keyframe zoom, towards the view of %1.
# &quot;keyframes&quot; computes the keyframes missing from the folder: machines that
# share it can divide their numbers between them with --frames A-B (see
# &quot;zelvan-render keyframes --help&quot;). &quot;assemble&quot; then makes the video.
</translation>
    </message>
    <message>
        <source>Les commandes sont écrites dans « %1 », la vue dans « %2 ».</source>
        <translation>The commands are written in “%1”, the view in “%2”.</translation>
    </message>
    <message>
        <source>Zoome sur le mini-ensemble le plus proche du pointeur, ou du centre de la vue
Aller au mini-ensemble</source>
        <translation>Zooms to the minibrot nearest the pointer, or the centre of the view
Go to the minibrot</translation>
    </message>
    <message>
        <source>Aller au &amp;mini-ensemble</source>
        <translation>Go to the &amp;minibrot</translation>
    </message>
    <message>
        <source>Les mini-ensembles ne se cherchent que dans l&apos;ensemble de Mandelbrot de degré 2 à 10.</source>
        <translation>Minibrots are only searched for in the Mandelbrot set of degree 2 to 10.</translation>
    </message>
    <message>
        <source>Aucun mini-ensemble n&apos;a été trouvé près de ce point (période %1 au plus).</source>
        <translation>No minibrot was found near this point (period %1 at most).</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour l&apos;orbite de référence à la limite de %1 itérations : elle peut prendre jusqu&apos;à %2 Mo, pour %3 Mo disponibles. Choisissez une limite plus basse.</source>
        <translation>Not enough memory for the reference orbit at a limit of %1 iterations: it may take up to %2 MB, with %3 MB available. Choose a lower limit.</translation>
    </message>
</context>
</TS>
