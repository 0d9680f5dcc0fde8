#!/bin/sh
# Installs every package Zelvan needs to build, run and test on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -eu

packages="build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev llvm
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n qt6-l10n-tools libqt6svg6
  qt6-wayland weston
  libavcodec-dev libavutil-dev libswscale-dev libavformat-dev ffmpeg
  libpng-dev libtiff-dev libjpeg-dev libtiff-tools libjpeg-turbo-progs pngcheck
  qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev libopenexr-dev openexr
  fonts-dejavu-core shared-mime-info libglib2.0-bin desktop-file-utils appstream man-db dpkg-dev
  librsvg2-bin lintian
  xvfb xdotool xclip imagemagick clang-format locales strace parallel slurm-wlm munge
  openbox x11-utils python3 python3-xlib dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  zsh fish"

# A French locale lets the tests check that numbers never take the user's decimal comma.
need_locale() { ! locale -a 2>/dev/null | grep -qi '^fr_FR.utf-\?8$'; }

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && ! need_locale && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages:$missing (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ -n "$missing" ]; then
  apt-get update -q
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
fi
if need_locale; then
  sed -i 's/^# *fr_FR.UTF-8 UTF-8/fr_FR.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen
fi
