#!/usr/bin/env bash
# Installs everything the build, the tests and the program need from Debian's
# packages. Safe to run again: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ ccache mold pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libgl-dev libxkbcommon-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2 locales
  # The program's windows (the X11 platform plugin), and the end-to-end
  # test and the two-program clipboard test: a virtual X server, window
  # listing and grabbing, and its script; PDF pages read back as pictures.
  qt6-qpa-plugins xvfb xauth x11-utils x11-apps xdotool poppler-utils python3
  # ImageMagick's import: a grab of the screen that also holds an open
  # drop-down list (xwd reads it back black).
  imagemagick
  # A window manager: the windows' placement is checked under one.
  openbox
  # What the program shows: Qt's own dialogs in the interface language, and
  # the icons of its tool bars and buttons (a freedesktop theme, by name).
  qt6-translations-l10n adwaita-icon-theme
  # The model records' layout is checked in 32-bit code too.
  g++-multilib
)

# One query for the whole list: a package dpkg does not know is missing too.
missing=()
declare -A installed=()
while read -r name; do installed[$name]=1; done < <(
  dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null | awk '/ install ok installed$/ {print $1}')
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Number texts must not depend on the process locale: the tests run parts of
# themselves under locales whose decimal separator is a comma.
locales="$(locale -a 2>/dev/null || true)"
for loc in ru_RU de_DE; do
  if ! [[ "${locales,,}" =~ (^|$'\n')${loc,,}\.utf-?8($'\n'|$) ]]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO sed -i "s/^# *\(${loc}.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    $SUDO locale-gen >/dev/null
  fi
done
