#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kubik (Release, warnings as errors) and runs its whole suite in a
# clean chroot of another Debian release, to prove it on that release's Qt,
# compiler and CMake:
#
#   scripts/test-debian-release.sh trixie|sid|SUITE [ctest arguments...]
#
# The chroot is made with mmdebstrap once, in $KUBIK_CHROOTS/SUITE
# (default ~/.cache/kubik-chroots), and reused. The source tree is
# bind-mounted at its own path, so the build lands in build/SUITE-release.
# Needs root (mmdebstrap and the mounts). Not run by scripts/test.sh or CI.
set -euo pipefail
suite=${1:?usage: $0 SUITE [ctest arguments...]}
shift
src=$(cd "$(dirname "$0")/.." && pwd)
root=${KUBIK_CHROOTS:-$HOME/.cache/kubik-chroots}/$suite
mirror=${KUBIK_MIRROR:-http://deb.debian.org/debian}
[[ $(id -u) -eq 0 ]] || { echo "$0: needs root for the chroot" >&2; exit 1; }

# What setup-debian.sh --test installs for the native build and its tests,
# less the cross and Windows tool chains; and wayland-utils, whose
# wayland-info stands in for weston-info, which weston 11 and later lack.
packages=(
  build-essential cmake pkg-config git
  qt6-base-dev qt6-wayland libgl-dev libx11-dev libxtst-dev
  fonts-dejavu-core librsvg2-bin hicolor-icon-theme qt6-translations-l10n
  doctest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils xsettingsd imagemagick openbox
  weston wayland-utils strace desktop-file-utils appstream libxml2-utils dpkg-dev
  dbus-daemon at-spi2-core python3-pyatspi python3
  debhelper fakeroot lintian devscripts diffoscope-minimal man-db binutils
)
if [[ ! -x $root/usr/bin/cmake ]]; then
  command -v mmdebstrap >/dev/null || apt-get install -y -qq mmdebstrap
  mkdir -p "$(dirname "$root")"
  # An unstable mirror's Release file may outlive its Valid-Until.
  mmdebstrap --variant=apt --aptopt='Acquire::Check-Valid-Until "false"' \
    --include="$(IFS=,; echo "${packages[*]}")" "$suite" "$root" "$mirror"
fi
# A chroot made by an earlier version of this list gets what it lacks.
missing=$(chroot "$root" dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>&1 |
  awk '$NF != "installed" {print $1}' | sed 's/^dpkg-query://' || true)
if [[ -n $missing ]]; then
  chroot "$root" apt-get -o Acquire::Check-Valid-Until=false update -qq
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${packages[@]}"
fi

mounted=()
bind() { # bind HOST_PATH [ro]
  mkdir -p "$root$1"
  mount --bind "$1" "$root$1"
  [[ ${2:-} == ro ]] && mount -o remount,bind,ro "$root$1"
  mounted=("$root$1" "${mounted[@]}")
}
cleanup() { for m in "${mounted[@]}"; do umount -l "$m" || true; done; }
trap cleanup EXIT
bind /proc
bind /sys ro
bind /dev
bind /dev/pts
mkdir -p "$root/dev/shm" && mount -t tmpfs shm "$root/dev/shm" && mounted=("$root/dev/shm" "${mounted[@]}")
bind "$src"
# A worktree's repository lives elsewhere; git in the chroot needs it.
common=$(git -C "$src" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
[[ -n $common && $common != "$src"/* ]] && bind "$common" ro

build=build/$suite-release
# A network namespace of its own: X servers listen on abstract sockets too,
# which a chroot shares with the machine, so a display that is free in the
# chroot's /tmp may be taken outside it.
unshare --net --fork chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 KUBIK_JOBS="${KUBIK_JOBS:-6}" \
  bash -c 'set -e
    cd "$1"; shift
    git config --global --add safe.directory "$PWD"
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DKUBIK_WERROR=ON >/dev/null
    cmake --build "$1" -j"${KUBIK_JOBS:-6}"
    cd "$1"; shift
    ctest --output-on-failure -j"${KUBIK_JOBS:-6}" "$@"' _ "$src" "$build" "$@"
