#!/bin/sh
# Builds the Debian package and checks what it holds and needs, then runs its programs
# from where it unpacks:  deb_test.sh BUILD OUT VERSION
set -eu
build=$1
out=$2
version=$3
fail() {
  echo "deb_test: $*" >&2
  exit 1
}

rm -rf "$out"
# The files and folders take the permissions a package's have, whatever the caller's umask.
umask 022
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$out/zelvan_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $deb"

info=$(dpkg-deb --info "$deb")
for field in "Package: zelvan" "Version: $version" "Section: graphics" "Maintainer: "; do
  echo "$info" | grep -q "^ $field" || fail "the control file lacks « $field »"
done
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for package in libc6 libstdc++6 libqt6widgets6 libqt6network6 libqt6svg6 qt6-wayland libavcodec; do
  echo "$depends" | grep -q "$package" || fail "Depends lacks $package: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for file in usr/bin/zelvan usr/bin/zelvan-render usr/bin/zelvan-render-video \
  usr/share/applications/brannoc-zelvan.desktop usr/share/mime/packages/brannoc-zelvan.xml \
  usr/share/metainfo/com.brannoc.zelvan.metainfo.xml \
  usr/share/man/man1/zelvan.1.gz usr/share/man/man1/zelvan-render.1.gz \
  usr/share/man/man1/zelvan-render-video.1.gz usr/share/doc/zelvan/changelog.gz \
  usr/share/doc/zelvan/copyright \
  usr/share/icons/hicolor/scalable/apps/zelvan.svg \
  usr/share/icons/hicolor/48x48/apps/zelvan.png \
  usr/share/icons/hicolor/48x48/mimetypes/application-x-zelvan-document.png \
  usr/share/thumbnailers/zelvan.thumbnailer usr/share/zelvan/screenshots/mandelbrot.png \
  usr/share/zelvan/screenshots/misiurewicz.png; do
  echo "$contents" | grep -qx "\./$file" || fail "the package lacks /$file"
done
outside=$(echo "$contents" | grep -v '^\./usr/' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"

# Debian's own checker has nothing to say: no error, no warning. Run as root it says so
# first, which is no verdict on the package.
lint=$(lintian "$deb" 2>&1 | grep -vx 'running with root privileges is not recommended!' || true)
[ -z "$lint" ] || fail "lintian: $lint"

dpkg-deb -x "$deb" "$out/root"
[ "$("$out/root/usr/bin/zelvan-render" --version)" = "zelvan-render $version" ] ||
  fail "the package's zelvan-render --version failed"
"$out/root/usr/bin/zelvan-render" codecs | grep -q '^raw ' ||
  fail "the package's zelvan-render does not find its helper"
echo "deb_test: $deb passes"
