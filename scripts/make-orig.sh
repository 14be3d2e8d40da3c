#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the upstream tarball Debian's source package is built from,
# ../kubik_<version>.orig.tar.xz beside the source tree, from a commit
# (HEAD unless one is named): git archive of its files less debian/, which
# the Debian side ships on its own, under kubik-<version>/. The same
# commit gives the same bytes on every machine: git archive stamps every
# entry with the commit's time, and the compressor is set to one thread.
#
#   scripts/make-orig.sh [COMMIT]
#   dpkg-buildpackage -us -uc      # then builds the source package too
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-HEAD}
git rev-parse --verify -q "$commit^{commit}" >/dev/null || { echo "make-orig.sh: no commit $commit" >&2; exit 2; }
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(Kubik VERSION \([0-9.]*\).*/\1/p')
[[ -n $version ]] || { echo "make-orig.sh: no project version in $commit's CMakeLists.txt" >&2; exit 1; }
debian=$(dpkg-parsechangelog -S Version 2>/dev/null || true)
[[ -z $debian || ${debian%-*} == "$version" ]] ||
  echo "make-orig.sh: note: debian/changelog is at $debian, the project at $version" >&2
out=../kubik_$version.orig.tar.xz
git archive --format=tar --prefix="kubik-$version/" "$commit" -- . ':(exclude)debian' |
  xz -T1 -6 -c >"$out.tmp"
mv "$out.tmp" "$out"
echo "$(cd .. && pwd)/kubik_$version.orig.tar.xz"
