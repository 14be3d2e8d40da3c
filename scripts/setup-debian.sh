#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building, running and testing Kubik needs on Debian 12,
# skipping what is there already. Uses sudo when not run as root.
set -euo pipefail

cross_archs=()
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-wayland libgl-dev
  fonts-dejavu-core librsvg2-bin hicolor-icon-theme qt6-translations-l10n
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(
    doctest-dev libbenchmark-dev libx11-dev libxtst-dev
    xvfb xdotool x11-utils x11-xserver-utils xsettingsd imagemagick openbox
    clang libclang-rt-14-dev
    weston desktop-file-utils appstream libxml2-utils dpkg-dev
    dbus-daemon at-spi2-core python3-pyatspi
    debhelper fakeroot lintian devscripts diffoscope-minimal man-db binutils mmdebstrap
    python3 strace
  )
  # The i386 and arm64 presets: Debian's cross compilers, user-mode QEMU
  # for arm64's tests, and the target's Qt and X libraries from multiarch.
  # (g++-multilib would take the arm64 cross compiler away.)
  cross_archs=(i386 arm64)
  packages+=(g++-i686-linux-gnu g++-aarch64-linux-gnu qemu-user-static)
  for arch in "${cross_archs[@]}"; do
    packages+=("qt6-base-dev:$arch" "qt6-wayland:$arch" "libgl-dev:$arch" "libx11-dev:$arch")
  done
  # The windows-x64 and windows-x86 presets: mingw-w64 of the posix thread
  # model, wine for both widths (wine32 is i386's), wine's own fonts, the
  # icon's tools and what makes the installer and the zip.
  packages+=(
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
    wine wine64 wine32:i386 fonts-wine icoutils nsis zip unzip
  )
fi

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

for arch in "${cross_archs[@]}"; do
  if ! { dpkg --print-architecture; dpkg --print-foreign-architectures; } | grep -qx "$arch"; then
    echo "Adding the dpkg architecture $arch"
    $sudo dpkg --add-architecture "$arch"
  fi
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
