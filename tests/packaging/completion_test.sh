#!/bin/bash
# Drives the shell completions of zelvan and zelvan-render:
#   completion_test.sh SOURCE_DIR ZELVAN_RENDER
# bash's as bash calls them (COMP_WORDS, COMP_CWORD, then COMPREPLY is read); zsh's and
# fish's are parsed by their shells, and fish's is asked for codecs as it would be typed.
# Not -e: the completion functions run as bash runs them, where a failing test is no error.
set -u
completions=$1/packaging/completions
render=$2
fail() {
  echo "completion_test: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || fail "no scratch folder"
mkdir folder || fail "no scratch folder"
touch view.fra OTHER.FRA image.png photo.JPG notes.txt zoom.avi counts.raw

# shellcheck source=/dev/null
source "$completions/zelvan.bash"
# complete LINE EXPECTED: the words of LINE (the last one being completed, empty after a
# trailing space) give exactly EXPECTED, sorted, one a line.
complete_line() {
  local line=$1 expected=$2 function
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  [[ ${COMP_WORDS[0]} == zelvan ]] && function=_zelvan || function=_zelvan_render
  [[ ${COMP_WORDS[0]} == zelvan-render ]] && COMP_WORDS[0]=$render
  COMPREPLY=()
  "$function"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | sed '/^$/d')
  [[ $got == "$(printf '%s\n' "$expected" | sort | sed '/^$/d')" ]] ||
    fail "« $line » completes to « $(echo $got) », not « $(echo $expected) »"
}

codecs=$("$render" codecs | cut -d ' ' -f 1)
[[ $codecs == *raw* ]] || fail "zelvan-render codecs lists no raw"
complete_line 'zelvan ' $'folder\nview.fra\nOTHER.FRA\nimage.png'
complete_line 'zelvan --' $'--help\n--version'
complete_line 'zelvan -' $'-u\n--help\n-h\n--version'
complete_line 'zelvan-render ' $'video\ncodecs\nfolder\nview.fra\nOTHER.FRA'
complete_line 'zelvan-render v' $'video\nview.fra'
complete_line 'zelvan-render --th' $'--threads\n--thumbnail'
complete_line 'zelvan-render --s' $'--size\n--supersample\n--stats'
complete_line 'zelvan-render view.fra ' $'folder\nimage.png\nphoto.JPG'
complete_line 'zelvan-render --centre 1 2 view.fra ' $'folder\nimage.png\nphoto.JPG'
complete_line 'zelvan-render --width ' ''
complete_line 'zelvan-render --counts c' 'counts.raw'
complete_line 'zelvan-render --thumbnail 128 ' $'folder\nview.fra\nOTHER.FRA\nimage.png'
complete_line 'zelvan-render --thumbnail 128 view.fra ' $'folder\nimage.png'
complete_line 'zelvan-render video ' $'folder\nview.fra\nOTHER.FRA'
complete_line 'zelvan-render video view.fra OTHER.FRA ' $'folder\nzoom.avi'
complete_line 'zelvan-render video view.fra --fps 5 OTHER.FRA ' $'folder\nzoom.avi'
complete_line 'zelvan-render video --' $'--duration\n--fps\n--reverse\n--codec\n--help'
complete_line 'zelvan-render video a.fra b.fra o.avi --codec ' "$codecs"
complete_line 'zelvan-render video a.fra b.fra o.avi --codec r' 'raw'
complete_line 'zelvan-render codecs ' ''

# The other shells read their scripts without an error, when they are installed.
if command -v zsh >/dev/null; then
  zsh -n "$completions/_zelvan" || fail "zsh cannot read _zelvan"
fi
if command -v fish >/dev/null; then
  for script in zelvan.fish zelvan-render.fish; do
    fish --no-execute "$completions/$script" || fail "fish cannot read $script"
  done
  got=$(fish --no-config -c "source $completions/zelvan-render.fish
    complete -C '$render video a.fra b.fra o.avi --codec '" | cut -f 1 | sort)
  [[ $got == "$(sort <<<"$codecs")" ]] || fail "fish completes --codec with « $(echo $got) »"
fi
echo "completion_test: passes"
