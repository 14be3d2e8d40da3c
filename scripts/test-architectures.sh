#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and tests Kubik for the processors scripts/test.sh leaves out,
# each with Qt and under its user-mode QEMU:
#
#   armhf    32-bit ARM, hard float    Qt from multiarch
#   ppc64el  64-bit POWER, little end  Qt from multiarch
#   armel    32-bit ARM, soft float    Qt from a bookworm target root
#   s390x    IBM Z, big-endian         Qt from a bookworm target root
#   riscv64  64-bit RISC-V             Qt from a trixie target root
#
# Debian 12 cannot install armel's or s390x's libraries beside amd64's
# (their libc6 lags the security archive's), so their Qt comes from a root
# that scripts/make-target-root.sh extracts (build/roots/ARCH-bookworm,
# kept for the next run). Debian 12 has no riscv64 packages at all, so
# riscv64's Qt comes from a root of Debian 13's (build/roots/riscv64-trixie):
# its Qt 6.8 wants code generators (moc, rcc, uic) of its own version,
# which are the root's own riscv64 programs run through the emulator, and
# the program links against the root's C and C++ libraries, newer than the
# cross compiler's (see cmake/toolchain-riscv64.cmake).
#
#   scripts/test-architectures.sh                     all five, whole suite
#   scripts/test-architectures.sh s390x ...           only those
#   scripts/test-architectures.sh --subset s390x ...  only the tests a
#       processor can change most (below), for a run on CI's budget
#
# Installs what is missing first (cross compilers, QEMU, mmdebstrap, for
# armhf and ppc64el the dpkg architecture and its Qt); scripts/test.sh runs
# it last: all five whole, or on CI one a day with its subset.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(armhf ppc64el armel s390x riscv64)
subset=0
if [[ ${1:-} == --subset ]]; then
  subset=1
  shift
fi
presets=("$@")
((${#presets[@]})) || presets=("${all[@]}")

# The subset: the golden frames and the digests made on x86 (pictures,
# integer arithmetic, the scroll bar's pixels), the tests that compare with
# a second computation (trigonometry, rotation, whole frames, the line
# raster against its reference, the code page against iconv), byte order
# in the bitmap, the first frame offscreen, and one real window under
# Xvfb with real input.
# Only what they need is built: the test programs, and for the real window
# the program, its snapshot, the closer and the icons it must show.
subset_programs=(tst_goldenframes tst_softdigest tst_scrollbarlook tst_trigtables tst_rotation tst_cubeframe
  tst_linedrawing tst_layoutreader tst_canvas tst_startup)
subset_tests="^($(IFS='|'; echo "${subset_programs[*]}")|realwindow_input_96dpi)\$"
subset_targets=("${subset_programs[@]}" kubik kubik_snapshot x11_close_window kubik_icons)

declare -A compiler=(
  [armhf]=g++-arm-linux-gnueabihf [ppc64el]=g++-powerpc64le-linux-gnu
  [armel]=g++-arm-linux-gnueabi [s390x]=g++-s390x-linux-gnu [riscv64]=g++-riscv64-linux-gnu
)
with_qt=(armhf ppc64el)
# The suite each target root is extracted from (see its toolchain file).
declare -A root_suite=([armel]=bookworm [s390x]=bookworm [riscv64]=trixie)

scripts/setup-debian.sh --test

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
packages=()
qt_archs=()
for preset in "${presets[@]}"; do
  [[ -n "${compiler[$preset]:-}" ]] || { echo "unknown preset $preset (one of: ${all[*]})" >&2; exit 2; }
  packages+=("${compiler[$preset]}")
  [[ -z ${root_suite[$preset]:-} ]] || packages+=(mmdebstrap)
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
  built=''
  rm -f "${log}"
  status=passed
  filter=() targets=()
  suite=${root_suite[$preset]:-}
  if { [[ -z $suite ]] || scripts/make-target-root.sh "$preset" "$suite" "build/roots/$preset-$suite"; } &&
    cmake --preset "${preset}" >/dev/null; then
    if ((subset)); then
      filter=(-R "$subset_tests")
      targets=(--target "${subset_targets[@]}")
    fi
    if cmake --build --preset "${preset}" -j"${jobs}" "${targets[@]}"; then
      built=$((SECONDS - start))
      ctest --preset "${preset}" -j"${jobs}" "${filter[@]}" 2>&1 | tee "${log}" || status=failed
    else
      status="failed to build"
    fi
  else
    status="failed to configure"
  fi
  [[ "$status" == passed ]] || failed=1
  summary=$(grep -E 'tests passed' "${log}" 2>/dev/null || true)
  skipped=$(grep -c '(Skipped)$' "${log}" 2>/dev/null || true)
  results+=("${preset}: ${status}, ${summary:-no tests run}, ${skipped:-0} skipped ($((SECONDS - start)) s, of which build ${built:-?} s)")
done
printf '%s\n' "== architectures ==" "${results[@]}"
exit "$failed"
