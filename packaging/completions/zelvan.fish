# fish completion of zelvan: its options and the files it opens.
complete -c zelvan -s u -d "Retire l'enregistrement du type de fichier .fra"
complete -c zelvan -s h -l help -d "Affiche l'aide"
complete -c zelvan -l version -d "Affiche la version"
complete -c zelvan -k -x -a "(__fish_complete_suffix .fra; __fish_complete_suffix .png)"
