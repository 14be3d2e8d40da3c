#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks what lands there:
# exactly the program and its three desktop files, the desktop files are the
# ones in packaging/, and they name each other and the program correctly.
#
#   install_tree.sh BUILD_DIR PACKAGING_DIR
set -uo pipefail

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

for tool in xmllint:libxml2-utils appstreamcli:appstream; do
  command -v "${tool%%:*}" >/dev/null || {
    echo "SKIP: ${tool%%:*} is not installed (package ${tool#*:}; scripts/setup-debian.sh --test installs it)"
    exit 77
  }
done

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed:"$'\n'"$(cat "$work/install.log")"

expected="bin/kubik
share/applications/kubik.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/metainfo/$id.metainfo.xml"
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[[ $actual == "$(LC_ALL=C sort <<<"$expected")" ]] ||
  fail "the install tree holds"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
echo "ok: the install tree holds the program and its three desktop files"

[[ -x $prefix/bin/kubik ]] || fail "bin/kubik is not executable"
cmp -s "$prefix/share/applications/kubik.desktop" "$packaging/kubik.desktop" || fail "the installed desktop entry differs from packaging/kubik.desktop"
cmp -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" "$packaging/$id.svg" || fail "the installed icon differs from packaging/$id.svg"
cmp -s "$prefix/share/metainfo/$id.metainfo.xml" "$packaging/$id.metainfo.xml" || fail "the installed metainfo differs from packaging/$id.metainfo.xml"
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
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] ||
  fail "Icon=$icon names no installed icon"
echo "ok: the desktop entry starts bin/$program and shows icon $icon"

launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$prefix/share/metainfo/$id.metainfo.xml")
[[ -f $prefix/share/applications/$launchable ]] ||
  fail "the metainfo's launchable '$launchable' is no installed desktop entry"
binary=$(xmllint --xpath 'string(/component/provides/binary)' "$prefix/share/metainfo/$id.metainfo.xml")
[[ -x $prefix/bin/$binary ]] || fail "the metainfo provides binary '$binary', which is not installed"
echo "ok: the metainfo launches $launchable and provides bin/$binary"

# The software centres' own view of the tree: metainfo, desktop entry and
# icon found together under one prefix.
out=$(appstreamcli validate-tree --no-net --strict "$prefix" 2>&1) ||
  fail "appstreamcli validate-tree rejects the install tree:"$'\n'"$out"
echo "ok: appstreamcli validate-tree accepts the install tree"

passed=1
echo PASS
