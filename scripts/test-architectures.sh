#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and tests Kubik for the processors scripts/test.sh leaves out,
# each under its user-mode QEMU:
#
#   armhf    32-bit ARM, hard float    with Qt (multiarch), the whole suite
#   ppc64el  64-bit POWER, little end  with Qt (multiarch), the whole suite
#   armel    32-bit ARM, soft float    no Qt
#   s390x    IBM Z, big-endian         no Qt
#   riscv64  64-bit RISC-V             no Qt
#
# Debian 12 cannot install armel's or s390x's libraries beside amd64's
# (their libc6 lags the security archive's) and has no riscv64 at all, so
# those three presets build with KUBIK_BACKEND=none: the plain layers, the
# shared window classes and their tests (the exact pictures, the digests,
# byte order, the window classes' rules), which is where one processor can
# differ from another. The Qt backend itself is the same source on all.
#
#   scripts/test-architectures.sh            all five
#   scripts/test-architectures.sh s390x ...  only those
#
# Installs what is missing first (cross compilers, QEMU, and for armhf and
# ppc64el the dpkg architecture and its Qt); scripts/test.sh does not run
# this, as emulating all five takes far longer than its budget.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(armhf ppc64el armel s390x riscv64)
presets=("$@")
((${#presets[@]})) || presets=("${all[@]}")

declare -A compiler=(
  [armhf]=g++-arm-linux-gnueabihf [ppc64el]=g++-powerpc64le-linux-gnu
  [armel]=g++-arm-linux-gnueabi [s390x]=g++-s390x-linux-gnu [riscv64]=g++-riscv64-linux-gnu
)
with_qt=(armhf ppc64el)

scripts/setup-debian.sh --test

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
packages=()
qt_archs=()
for preset in "${presets[@]}"; do
  [[ -n "${compiler[$preset]:-}" ]] || { echo "unknown preset $preset (one of: ${all[*]})" >&2; exit 2; }
  packages+=("${compiler[$preset]}")
  for q in "${with_qt[@]}"; do
    if [[ "$q" == "$preset" ]]; then
      qt_archs+=("$preset")
      packages+=("qt6-base-dev:$preset" "qt6-wayland:$preset" "libgl-dev:$preset" "libx11-dev:$preset")
    fi
  done
done
for arch in "${qt_archs[@]}"; do
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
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

jobs=$(nproc)
((jobs <= 6)) || jobs=6
results=()
failed=0
for preset in "${presets[@]}"; do
  echo "== ${preset} =="
  start=$SECONDS
  log="build/${preset}-ctest.log"
  rm -f "${log}"
  status=passed
  if cmake --preset "${preset}" >/dev/null && cmake --build --preset "${preset}" -j"${jobs}"; then
    mkdir -p build
    ctest --preset "${preset}" -j"${jobs}" 2>&1 | tee "${log}" || status=failed
  else
    status="failed to build"
  fi
  [[ "$status" == passed ]] || failed=1
  summary=$(grep -E 'tests passed' "${log}" 2>/dev/null || true)
  results+=("${preset}: ${status}, ${summary:-no tests run} ($((SECONDS - start)) s)")
done
printf '%s\n' "== architectures ==" "${results[@]}"
exit "$failed"
