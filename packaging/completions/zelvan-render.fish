# fish completion of zelvan-render: subcommands, options, the codecs that
# "zelvan-render codecs" lists, and files by suffix.
function __zelvan_render_plain
    not __fish_seen_subcommand_from video codecs
end
function __zelvan_render_codecs
    set -l program (commandline -opc)[1]
    $program codecs 2>/dev/null | string replace -r '^(\S+)\s+(.*)$' '$1\t$2'
end

complete -c zelvan-render -f
complete -c zelvan-render -n "__fish_use_subcommand" -a video -d "Vidéo d'un zoom d'une vue à une autre"
complete -c zelvan-render -n "__fish_use_subcommand" -a codecs -d "Liste les compresseurs"
complete -c zelvan-render -n __zelvan_render_plain -k -a "(__fish_complete_suffix .png; __fish_complete_suffix .tif; __fish_complete_suffix .tiff; __fish_complete_suffix .jpg; __fish_complete_suffix .jpeg; __fish_complete_suffix .bmp; __fish_complete_suffix .fra)"
complete -c zelvan-render -n __zelvan_render_plain -l centre -x -d "Centre de la fenêtre : RE IM"
complete -c zelvan-render -n __zelvan_render_plain -l width -x -d "Largeur réelle de la fenêtre"
complete -c zelvan-render -n __zelvan_render_plain -l iterations -x -d "Nombre maximal d'itérations"
complete -c zelvan-render -n __zelvan_render_plain -l counts -r -d "Écrit les comptes de chaque pixel"
complete -c zelvan-render -n __zelvan_render_plain -l size -x -d "Taille du poster, LxH"
complete -c zelvan-render -n __zelvan_render_plain -l supersample -x -d "N × N points par pixel"
complete -c zelvan-render -n __zelvan_render_plain -l threads -x -d "Nombre de fils de calcul"
complete -c zelvan-render -n __zelvan_render_plain -l stats -d "Affiche les statistiques"
complete -c zelvan-render -n __zelvan_render_plain -l thumbnail -x -d "Vignette PNG : TAILLE ENTREE SORTIE.png"
complete -c zelvan-render -n __zelvan_render_plain -s h -l help -d "Affiche l'aide"
complete -c zelvan-render -n __zelvan_render_plain -l version -d "Affiche la version"
complete -c zelvan-render -n "__fish_seen_subcommand_from video" -k -a "(__fish_complete_suffix .avi; __fish_complete_suffix .fra)"
complete -c zelvan-render -n "__fish_seen_subcommand_from video" -l duration -x -d "Durée totale en secondes"
complete -c zelvan-render -n "__fish_seen_subcommand_from video" -l fps -x -d "Images par seconde"
complete -c zelvan-render -n "__fish_seen_subcommand_from video" -l reverse -d "Dézoomer au lieu de zoomer"
complete -c zelvan-render -n "__fish_seen_subcommand_from video" -l codec -x -a "(__zelvan_render_codecs)" -d "Compresseur"
complete -c zelvan-render -n "__fish_seen_subcommand_from video" -l help -d "Affiche l'aide"
