#!/usr/bin/env bash
# Installs what building, running and testing Kubik needs on Debian 12,
# skipping what is there already. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-wayland libgl-dev libx11-dev libxtst-dev libbenchmark-dev
  fonts-dejavu-core librsvg2-bin hicolor-icon-theme qt6-translations-l10n
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(
    xvfb xdotool x11-utils x11-xserver-utils xsettingsd imagemagick openbox
    clang libclang-rt-14-dev
    weston desktop-file-utils appstream libxml2-utils dpkg-dev
    dbus-daemon at-spi2-core python3-pyatspi
    debhelper fakeroot lintian devscripts diffoscope-minimal man-db binutils
    python3
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
