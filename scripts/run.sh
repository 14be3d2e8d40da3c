#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets everything up, builds the release and starts Kubik.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kubik -j"$(nproc)"
exec build/release/app/kubik
