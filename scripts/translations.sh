#!/bin/sh
# The English catalogue res/translations/zelvan_en.ts and the texts of the sources:
#   scripts/translations.sh update   collects new texts into the catalogue (to translate)
#   scripts/translations.sh check    fails when a text of the sources is missing from the
#                                    catalogue, or one is untranslated or left over
# Texts are marked by Zelvan::tr and Zelvan::Mark in the window program (context "Zelvan"),
# by Messages::tr in the command lines and the libraries below them (context "Messages").
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
catalogue=$root/res/translations/zelvan_en.ts
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
[ -x "$lupdate" ] || {
    echo "translations: lupdate not found (Debian's qt6-l10n-tools)" >&2
    exit 1
}
folders="language engine formats render tools framework desktop res dialogs document view app"

# lupdate takes Messages, a namespace, for a class without Q_OBJECT, and a function returning
# std::string for one of an unknown class std: those warnings are left out.
collect() {
    cd "$root"
    # shellcheck disable=SC2086
    "$lupdate" -silent -locations none -source-language fr -target-language en -extensions cpp,h \
        -tr-function-alias QT_TR_NOOP+=Mark $folders -ts "$1" 2>&1 | grep -v "lacks Q_OBJECT macro\|unknown namespace/class ::std" >&2 || true
}

case ${1:-} in
update)
    collect "$catalogue"
    ;;
check)
    copy=$(mktemp --suffix=.ts)
    trap 'rm -f "$copy"' EXIT
    cp "$catalogue" "$copy"
    collect "$copy"
    status=0
    if ! cmp -s "$catalogue" "$copy"; then
        echo "The catalogue misses texts of the sources, or keeps some they no longer have:"
        diff "$catalogue" "$copy" || true
        status=1
    fi
    if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$catalogue"; then
        echo "Untranslated or left-over entries in $catalogue."
        status=1
    fi
    exit $status
    ;;
*)
    echo "Usage: scripts/translations.sh update|check" >&2
    exit 2
    ;;
esac
