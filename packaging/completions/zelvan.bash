# bash completion of zelvan and zelvan-render, installed under both names, as bash-completion
# loads a command's file when the command is first completed.

# zelvan: its options, and the files it opens (.fra descriptions and the
# PNG images Zelvan exported).
_zelvan() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '-u --help -h --version' -- "$cur")
        return
    fi
    _zelvan_files 'fra png'
}

# zelvan-render: its subcommands (video, codecs), its options, the codecs
# that "zelvan-render codecs" lists, and files by suffix: .fra descriptions as inputs, the
# image formats as outputs, .avi videos.
_zelvan_render() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]}
    COMPREPLY=()
    if [[ ${COMP_WORDS[1]} == video ]]; then
        _zelvan_render_video "$program" "$cur" "$prev"
        return
    fi
    [[ ${COMP_WORDS[1]} == codecs ]] && return
    case $prev in
        --centre | --width | --iterations | --size | --supersample | --threads) return ;;
        --counts)
            _zelvan_files 'raw'
            return
            ;;
    esac
    # The positional words before this one: a word after an option with a value is that
    # value, --centre takes two.
    local i positional=0 thumbnail=0
    for ((i = 1; i < COMP_CWORD; ++i)); do
        case ${COMP_WORDS[i]} in
            --centre) ((i += 2)) ;;
            --width | --iterations | --size | --supersample | --threads | --counts) ((++i)) ;;
            --thumbnail) thumbnail=1 ;;
            -*) ;;
            *) ((++positional)) ;;
        esac
    done
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--centre --width --iterations --counts --size
            --supersample --threads --stats --thumbnail --help --version' -- "$cur")
        return
    fi
    if ((thumbnail)); then
        case $positional in
            0) ;;
            1) _zelvan_files 'fra png' ;;
            *) _zelvan_files 'png' ;;
        esac
        return
    fi
    case $positional in
        0)
            ((COMP_CWORD == 1)) && mapfile -t COMPREPLY < <(compgen -W 'video codecs' -- "$cur")
            _zelvan_files 'fra'
            ;;
        1) _zelvan_files 'png tif tiff jpg jpeg bmp' ;;
    esac
}

# video START.fra END.fra OUT.avi [options]
_zelvan_render_video() {
    local program=$1 cur=$2 prev=$3
    case $prev in
        --codec)
            mapfile -t COMPREPLY < <(compgen -W "$("$program" codecs 2>/dev/null |
                cut -d ' ' -f 1)" -- "$cur")
            return
            ;;
        --duration | --fps) return ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--duration --fps --reverse --codec --help' -- "$cur")
        return
    fi
    local i positional=0
    for ((i = 2; i < COMP_CWORD; ++i)); do
        case ${COMP_WORDS[i]} in
            --duration | --fps | --codec) ((++i)) ;;
            -*) ;;
            *) ((++positional)) ;;
        esac
    done
    if ((positional < 2)); then
        _zelvan_files 'fra'
    elif ((positional == 2)); then
        _zelvan_files 'avi'
    fi
}

# Adds the folders and the files whose suffix (in any case) is one of $1 to COMPREPLY.
_zelvan_files() {
    local cur=${COMP_WORDS[COMP_CWORD]} path suffix
    compopt -o filenames 2>/dev/null
    while IFS= read -r path; do
        if [[ -d $path ]]; then
            COMPREPLY+=("$path")
            continue
        fi
        for suffix in $1; do
            [[ ${path,,} == *."$suffix" ]] && COMPREPLY+=("$path")
        done
    done < <(compgen -f -- "$cur")
}

complete -F _zelvan zelvan
complete -F _zelvan_render zelvan-render
