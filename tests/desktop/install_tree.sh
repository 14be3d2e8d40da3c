#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree into a scratch prefix and checks what lands there:
# exactly the program, its man page, its desktop files and its icons; the
# desktop files are the ones in packaging/, the PNG icons the build tree's,
# and they name each other and the program correctly.
#
#   install_tree.sh BUILD_DIR PACKAGING_DIR
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

build=${1:-} packaging=${2:-}
[[ -f $build/cmake_install.cmake && -d $packaging ]] ||
  { echo "usage: install_tree.sh BUILD_DIR PACKAGING_DIR" >&2; exit 2; }

id=io.kubik.Kubik
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-install.XXXXXX") || exit 1
passed=0
cleanup() {
  if ((passed)); then rm -rf "$work"; else echo "install tree kept in $work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need_tool xmllint libxml2-utils
need_tool appstreamcli appstream

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed:"$'\n'"$(cat "$work/install.log")"

sizes=(16 24 32 48 64 128 256)
expected="bin/kubik
share/applications/kubik.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/kubik.1
share/metainfo/$id.metainfo.xml"
for size in "${sizes[@]}"; do
  expected+=$'\n'"share/icons/hicolor/${size}x$size/apps/$id.png"
done
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[[ $actual == "$(LC_ALL=C sort <<<"$expected")" ]] ||
  fail "the install tree holds"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
echo "ok: the install tree holds the program, its man page, its desktop files and its icons"

[[ -x $prefix/bin/kubik ]] || fail "bin/kubik is not executable"
cmp -s "$prefix/share/applications/kubik.desktop" "$packaging/kubik.desktop" || fail "the installed desktop entry differs from packaging/kubik.desktop"
cmp -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" "$packaging/$id.svg" || fail "the installed icon differs from packaging/$id.svg"
cmp -s "$prefix/share/metainfo/$id.metainfo.xml" "$packaging/$id.metainfo.xml" || fail "the installed metainfo differs from packaging/$id.metainfo.xml"
cmp -s "$prefix/share/man/man1/kubik.1" "$packaging/kubik.1" || fail "the installed man page differs from packaging/kubik.1"
for size in "${sizes[@]}"; do
  png=icons/hicolor/${size}x$size/apps/$id.png
  cmp -s "$prefix/share/$png" "$build/share/$png" || fail "the installed $png differs from the build tree's"
done
echo "ok: the installed desktop files are the ones in packaging/"

# A launcher that names a program or an icon the package does not install
# shows a blank icon that starts nothing.
entry=$prefix/share/applications/kubik.desktop
key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
exec_line=$(key Exec)
program=${exec_line%% *}
[[ -n $program && $program != */* && -x $prefix/bin/$program ]] ||
  fail "Exec=$exec_line does not start the installed bin/kubik"
icon=$(key Icon)
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg && -f $prefix/share/icons/hicolor/48x48/apps/$icon.png ]] ||
  fail "Icon=$icon names no installed icon (the scalable one and a 48x48 one)"
echo "ok: the desktop entry starts bin/$program and shows icon $icon"

launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$prefix/share/metainfo/$id.metainfo.xml")
[[ -f $prefix/share/applications/$launchable ]] ||
  fail "the metainfo's launchable '$launchable' is no installed desktop entry"
binary=$(xmllint --xpath 'string(/component/provides/binary)' "$prefix/share/metainfo/$id.metainfo.xml")
[[ -x $prefix/bin/$binary ]] || fail "the metainfo provides binary '$binary', which is not installed"
echo "ok: the metainfo launches $launchable and provides bin/$binary"

# The software centres' own view of the tree: metainfo, desktop entry and
# icon found together under one prefix.
. "$(dirname "${BASH_SOURCE[0]}")/appstream.sh"
appstream_validate validate-tree --no-net --strict "$prefix" ||
  fail "appstreamcli validate-tree rejects the install tree:"$'\n'"$out"
echo "ok: appstreamcli validate-tree accepts the install tree"

passed=1
echo PASS
