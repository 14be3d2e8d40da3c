#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets everything up, then builds and runs the whole suite for each preset:
# a release build (with the real-window tests under Xvfb), a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets, the
# portable arithmetic when the presets have it, the i386 and arm64
# builds (arm64's tests under qemu-aarch64-static) and the 64- and 32-bit
# Windows builds (their tests under wine), then the five processors that
# only an emulator runs here. Prints each preset's time at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --test
jobs=$(nproc)

presets=(release sanitize fuzz)
cmake --list-presets=test | grep -q '"portable"' && presets+=(portable)
presets+=(i386 arm64 windows-x64 windows-x86)

times=()
for preset in "${presets[@]}"; do
  echo "== ${preset} =="
  start=$SECONDS
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j"${jobs}"
  ctest --preset "${preset}" -j"${jobs}"
  times+=("${preset}: $((SECONDS - start)) s")
done

# The five processors scripts/test-architectures.sh emulates: all of them
# with the whole suite, or (KUBIK_EMULATED=rotate, as on CI, where the
# whole of them does not fit) one a day in turn with its subset.
emulated=(armhf ppc64el armel s390x riscv64)
start=$SECONDS
case ${KUBIK_EMULATED:-all} in
  all) scripts/test-architectures.sh ;;
  rotate)
    arch=${emulated[$(($(date -u +%s) / 86400 % ${#emulated[@]}))]}
    echo "== ${arch} (subset) =="
    scripts/test-architectures.sh --subset "$arch" ;;
  *) echo "KUBIK_EMULATED is '${KUBIK_EMULATED}', not all or rotate" >&2; exit 2 ;;
esac
times+=("emulated (${KUBIK_EMULATED:-all}): $((SECONDS - start)) s")
printf '%s\n' "== times ==" "${times[@]}"
