#!/usr/bin/env bash
# Sets everything up, then builds and runs the whole suite twice: a
# release build (with the real-window tests under Xvfb) and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --test
jobs=$(nproc)

for preset in release sanitize; do
  echo "== ${preset} =="
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j"${jobs}"
  ctest --preset "${preset}" -j"${jobs}"
done

echo "== fuzz =="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${jobs}"
ctest --preset fuzz
