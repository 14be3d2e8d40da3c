#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch directory and
# checks its name, its control fields (Depends computed by dpkg-shlibdeps),
# and that it carries exactly the program and its three desktop files.
#
#   deb_package.sh BUILD_DIR PACKAGING_DIR PROJECT_VERSION
set -uo pipefail

build=${1:-} packaging=${2:-} version=${3:-}
[[ -f $build/CPackConfig.cmake && -d $packaging && -n $version ]] ||
  { echo "usage: deb_package.sh BUILD_DIR PACKAGING_DIR PROJECT_VERSION (BUILD_DIR needs CPackConfig.cmake)" >&2; exit 2; }

for tool in dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev; do
  command -v "${tool%%:*}" >/dev/null || {
    echo "SKIP: ${tool%%:*} is not installed (package ${tool#*:}; scripts/setup-debian.sh --test installs it)"
    exit 77
  }
done

id=io.kubik.Kubik
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-deb.XXXXXX") || exit 1
passed=0
cleanup() {
  if ((passed)); then rm -rf "$work"; else echo "package and logs kept in $work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed:"$'\n'"$(cat "$work/cpack.log")"

arch=$(dpkg --print-architecture)
deb=$work/out/kubik_${version}_$arch.deb
debs=$(cd "$work/out" && ls -- *.deb 2>/dev/null)
[[ $debs == "kubik_${version}_$arch.deb" ]] ||
  fail "cpack wrote '${debs//$'\n'/ }', not kubik_${version}_$arch.deb"
echo "ok: cpack writes $(basename "$deb")"

field() {
  dpkg-deb -f "$deb" "$1" || fail "dpkg-deb cannot read the field $1"
}
expect_field() {
  local got
  got=$(field "$1")
  [[ $got == "$2" ]] || fail "$1 is '$got', not '$2'"
  echo "ok: $1: $got"
}
expect_field Package kubik
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section science
[[ -n $(field Maintainer) ]] || fail "the package has no Maintainer"
[[ -n $(field Description) ]] || fail "the package has no Description"

# dpkg-shlibdeps writes "libc6 (>= 2.34), libqt6widgets6 (>= 6.4.0), ...".
depends=$(field Depends)
names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g')
for lib in libc6 libqt6widgets6; do
  grep -qx "$lib" <<<"$names" || fail "Depends does not name $lib: '$depends'"
done
echo "ok: Depends: $depends"
expect_field Recommends qt6-wayland

# Regular files as "mode owner path", links and directories left out.
listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c cannot list the package"
files=$(awk '$1 ~ /^-/ { print $1, $2, $6 }' <<<"$listing" | LC_ALL=C sort -k3)
expected="-rwxr-xr-x root/root ./usr/bin/kubik
-rw-r--r-- root/root ./usr/share/applications/kubik.desktop
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml"
[[ $files == "$(LC_ALL=C sort -k3 <<<"$expected")" ]] ||
  fail "the package holds"$'\n'"$files"$'\n'"instead of"$'\n'"$expected"
echo "ok: the package holds the program and its three desktop files, owned by root"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x cannot unpack the package"
cmp -s "$work/root/usr/share/applications/kubik.desktop" "$packaging/kubik.desktop" || fail "the packaged desktop entry differs from packaging/kubik.desktop"
cmp -s "$work/root/usr/share/icons/hicolor/scalable/apps/$id.svg" "$packaging/$id.svg" || fail "the packaged icon differs from packaging/$id.svg"
cmp -s "$work/root/usr/share/metainfo/$id.metainfo.xml" "$packaging/$id.metainfo.xml" || fail "the packaged metainfo differs from packaging/$id.metainfo.xml"
echo "ok: the packaged desktop files are the ones in packaging/"

passed=1
echo PASS
