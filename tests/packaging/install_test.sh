#!/bin/sh
# Installs the build tree into a staging folder and checks what a desktop and its tools
# find there:  install_test.sh BUILD STAGE VERSION
set -eu
build=$1
stage=$2
version=$3
fail() {
  echo "install_test: $*" >&2
  exit 1
}

rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
share=$stage/share
entry=$share/applications/brannoc-zelvan.desktop
metainfo=$share/metainfo/com.brannoc.zelvan.metainfo.xml

for file in bin/zelvan bin/zelvan-render bin/zelvan-render-video \
  share/applications/brannoc-zelvan.desktop share/mime/packages/brannoc-zelvan.xml \
  share/metainfo/com.brannoc.zelvan.metainfo.xml \
  share/man/man1/zelvan.1.gz share/man/man1/zelvan-render.1.gz share/man/man1/zelvan-render-video.1.gz \
  share/icons/hicolor/scalable/apps/zelvan.svg \
  share/icons/hicolor/scalable/mimetypes/application-x-zelvan-document.svg \
  share/thumbnailers/zelvan.thumbnailer \
  share/bash-completion/completions/zelvan share/bash-completion/completions/zelvan-render \
  share/zsh/vendor-completions/_zelvan share/fish/vendor_completions.d/zelvan.fish \
  share/fish/vendor_completions.d/zelvan-render.fish; do
  [ -f "$stage/$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/zelvan mimetypes/application-x-zelvan-document; do
    png=$share/icons/hicolor/${size}x$size/$icon.png
    [ -f "$png" ] || fail "$png is not installed"
    # Width and height from the PNG header: big-endian, bytes 16 to 23.
    drawn=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$drawn" = "${size}x$size" ] || fail "$png is $drawn pixels"
  done
done

# The validators' own verdicts, with not even a hint or a warning left.
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $out"
out=$(appstreamcli validate-tree --no-net "$stage" 2>&1) || fail "appstreamcli: $out"
# The screenshots the description names, each at the project's site under the name of a file
# installed in share/zelvan/screenshots, are those files: no other, at the size said, each a
# view in many colours rather than an image left nearly blank.
named=$(sed -n 's|^ *<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">https://zelvan\.brannoc\.example/screenshots/\([^<]*\)</image>$|\3 \1x\2|p' "$metainfo")
[ "$(echo "$named" | wc -l)" = "$(grep -c '<image' "$metainfo")" ] ||
  fail "a screenshot is not named as an installed file: $(grep '<image' "$metainfo")"
[ "$(echo "$named" | cut -d' ' -f1 | sort)" = "$(ls "$share/zelvan/screenshots")" ] ||
  fail "the screenshots installed are not those named: $(ls "$share/zelvan/screenshots")"
while read -r name size; do
  png=$share/zelvan/screenshots/$name
  read -r drawn colours <<EOF
$(identify -format '%wx%h %k' "$png")
EOF
  [ "$drawn" = "$size" ] || fail "the screenshot $name is $drawn pixels, not $size"
  [ "$colours" -ge 100 ] || fail "the screenshot $name has only $colours colours"
done <<EOF
$named
EOF

# What the desktop's databases make of the type and the entry.
update-mime-database "$share/mime"
grep -qx '[0-9]*:application/x-zelvan-document:\*\.fra' "$share/mime/globs2" ||
  fail "the MIME database has no *.fra"
grep -qx 'application/x-zelvan-document:application-x-zelvan-document' "$share/mime/icons" ||
  fail "the MIME database has no icon for the type"
# Without its suffix a .fra file is known by its first four bytes; others are not taken for one.
cp "$(dirname "$0")/../../samples/default.fra" "$stage/no-suffix"
printf 'VLEX and more' >"$stage/other-bytes"
type_of() {
  XDG_DATA_HOME=$share XDG_DATA_DIRS=$share gio info -a standard::content-type "$1" |
    sed -n 's/^ *standard::content-type: //p'
}
[ "$(type_of "$stage/no-suffix")" = application/x-zelvan-document ] ||
  fail "a .fra file without its suffix is $(type_of "$stage/no-suffix")"
[ "$(type_of "$stage/other-bytes")" != application/x-zelvan-document ] ||
  fail "a file of other bytes is taken for a .fra file"

# The thumbnailer's entry, as a file manager runs it: %s the size, %i the input, %o the PNG.
thumbnailer=$share/thumbnailers/zelvan.thumbnailer
grep -qx 'MimeType=application/x-zelvan-document;' "$thumbnailer" ||
  fail "the thumbnailer is not for the type"
grep -qx 'TryExec=zelvan-render' "$thumbnailer" || fail "the thumbnailer has no TryExec"
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer" |
  sed "s|%s|96|; s|%i|$stage/no-suffix|; s|%o|$stage/thumbnail.png|")
# shellcheck disable=SC2086
PATH=$stage/bin:$PATH $exec_line || fail "the thumbnailer's command failed: $exec_line"
drawn=$(od -An -tu1 -j16 -N8 "$stage/thumbnail.png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
[ "$drawn" = 96x96 ] || fail "the thumbnail is $drawn pixels"
update-desktop-database "$share/applications"
grep -qx 'application/x-zelvan-document=brannoc-zelvan.desktop;' \
  "$share/applications/mimeinfo.cache" || fail "the desktop database has no entry for the type"

# The manual pages render without a warning, and describe every option that --help names,
# each in a paragraph of its own.
for page in zelvan zelvan-render; do
  text=$stage/$page.txt
  err=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -P cat -l "$share/man/man1/$page.1.gz" \
    2>&1 >"$text") || fail "man $page: $err"
  [ -z "$err" ] || fail "man $page: $err"
  grep -q '^SYNOPSIS' "$text" || fail "man $page has no synopsis"
  grep -q -- '--version' "$text" || fail "man $page does not name --version"
done
# The helper's page is zelvan-render's, found from the top of the manual's folder.
(cd "$share/man" && MANWIDTH=80 LC_ALL=C.UTF-8 man -E UTF-8 -P cat -l man1/zelvan-render-video.1.gz) |
  grep -q '^ZELVAN-RENDER(1)' || fail "man zelvan-render-video is not zelvan-render's page"
# zelvan's usage comes without a display, and names options its page describes.
for option in $(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$stage/bin/zelvan" --help |
  grep -o '^ *-[-a-z]*' | tr -d ' '); do
  grep -qE -- "^ +$option( |,|\$)" "$stage/zelvan.txt" || fail "man zelvan does not describe $option"
done
for help in --help "video --help" "keyframes --help" "assemble --help"; do
  # shellcheck disable=SC2086
  for option in $("$stage/bin/zelvan-render" $help | grep -o '^ *-[-a-z]*' | tr -d ' '); do
    grep -qE -- "^ +$option( |,|\$)" "$stage/zelvan-render.txt" ||
      fail "man zelvan-render does not describe $option"
  done
done

# Both programs give their version, zelvan without a display; zelvan-render finds its
# helper beside it once installed.
[ "$("$stage/bin/zelvan-render" --version)" = "zelvan-render $version" ] ||
  fail "zelvan-render --version gives « $("$stage/bin/zelvan-render" --version) »"
shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$stage/bin/zelvan" --version) ||
  fail "zelvan --version failed"
[ "$shown" = "zelvan $version" ] || fail "zelvan --version gives « $shown »"
"$stage/bin/zelvan-render" codecs | grep -q '^raw ' || fail "zelvan-render codecs failed"
echo "install_test: $stage passes"
