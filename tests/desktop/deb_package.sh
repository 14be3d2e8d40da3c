#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package as a packager would (dpkg-buildpackage -us -uc
# -b, in a clean copy of the source tree, its tests left out with nocheck
# since the suite runs them) and checks it: the files it writes, its control
# fields, exactly what it carries, the icons, the man page, the binary's
# hardening and RUNPATH, the debug symbols, and lintian --pedantic with
# infos and experimental tags: silent, but for the overrides in debian/.
#
#   deb_package.sh SOURCE_DIR PROJECT_VERSION
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../support/session.sh"
. "$here/debbuild.sh"

package_test_args deb_package.sh "$@"

for tool in dpkg-buildpackage:dpkg-dev dh:debhelper fakeroot:fakeroot lintian:lintian \
  hardening-check:devscripts rsvg-convert:librsvg2-bin man:man-db lexgrog:man-db readelf:binutils; do
  need_tool "${tool%%:*}" "${tool#*:}"
done

id=io.kubik.Kubik
sizes=(16 24 32 48 64 128 256)
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-deb.XXXXXX") || exit 1
keep=1 # until the end is reached
clean_up_at_exit "package and logs"

tree=$work/kubik-$version
copy_tracked "$src" "$tree" || fail "cannot copy the source tree into $tree"
started=$(now_ms)
build_deb "$tree" "$work/build.log" ||
  fail "dpkg-buildpackage failed; the end of its log:"$'\n'"$(tail -n 40 "$work/build.log")"
echo "ok: dpkg-buildpackage -us -uc -b built the package in $((($(now_ms) - started) / 1000)) s"

arch=$(dpkg --print-architecture)
debian_version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
[[ $debian_version == "$version-1" ]] ||
  fail "debian/changelog is at $debian_version, but the project at $version: it wants a $version-1 entry"
deb=$work/kubik_${debian_version}_$arch.deb
dbgsym=$work/kubik-dbgsym_${debian_version}_$arch.deb
written=$(cd "$work" && ls -- *.deb *.changes *.buildinfo 2>/dev/null | LC_ALL=C sort | tr '\n' ' ')
[[ $written == "$(basename "$dbgsym") kubik_${debian_version}_$arch.buildinfo kubik_${debian_version}_$arch.changes $(basename "$deb") " ]] ||
  fail "dpkg-buildpackage wrote $written"
echo "ok: it writes $(basename "$deb") and $(basename "$dbgsym")"

# --- control fields ----------------------------------------------------------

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
expect_field Version "$debian_version"
expect_field Architecture "$arch"
expect_field Section math
expect_field Priority optional
expect_field Recommends "qt6-translations-l10n, qt6-wayland"
[[ $(field Maintainer) == *'<'*@*'>' ]] || fail "the Maintainer '$(field Maintainer)' has no address"
[[ -n $(field Description) ]] || fail "the package has no Description"

# dpkg-shlibdeps writes "libc6 (>= 2.34), libqt6widgets6 (>= 6.4), ...";
# the window's icon is looked up in the hicolor theme, which
# hicolor-icon-theme makes a theme (its index.theme); the Russian texts
# need a font with Cyrillic letters, and fontconfig is content with one
# that has none. Qt's own Russian texts (qt6-translations-l10n) are
# recommended: without them its menu is English, and nothing fails.
depends=$(field Depends)
names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g')
for package in libc6 libqt6widgets6 hicolor-icon-theme; do
  grep -qx "$package" <<<"$names" || fail "Depends does not name $package: '$depends'"
done
grep -Eq '(^|, )fonts-dejavu-core \| fonts-noto-core \| fonts-liberation2(,|$)' <<<"$depends" ||
  fail "Depends does not ask for a Cyrillic font (fonts-dejavu-core | fonts-noto-core | fonts-liberation2): '$depends'"
echo "ok: Depends: $depends"

# No stand-in addresses in any field of either package.
for package in "$deb" "$dbgsym"; do
  placeholders=$(dpkg-deb -f "$package" | grep -Ei 'example\.(org|com|net)|localhost|\.invalid\b|\.local\b')
  [[ -z $placeholders ]] || fail "$(basename "$package") has placeholder addresses: $placeholders"
done
echo "ok: no placeholder address in the packages' fields"

# --- contents ------------------------------------------------------------------

# Regular files as "mode owner path", directories left out.
listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c cannot list the package"
files=$(awk '$1 !~ /^d/ { print $1, $2, $6 }' <<<"$listing" | LC_ALL=C sort -k3)
expected="-rwxr-xr-x root/root ./usr/bin/kubik
-rw-r--r-- root/root ./usr/share/applications/kubik.desktop
-rw-r--r-- root/root ./usr/share/doc/kubik/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/kubik/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- root/root ./usr/share/lintian/overrides/kubik
-rw-r--r-- root/root ./usr/share/man/man1/kubik.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml"
for size in "${sizes[@]}"; do
  expected+=$'\n'"-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
expected=$(LC_ALL=C sort -k3 <<<"$expected")
[[ $files == "$expected" ]] ||
  fail "the package holds"$'\n'"$files"$'\n'"instead of"$'\n'"$expected"
echo "ok: the package holds the program, its man page, its desktop files, its icons and its copyright, owned by root"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x cannot unpack the package"
for pair in applications/kubik.desktop:kubik.desktop "icons/hicolor/scalable/apps/$id.svg:$id.svg" \
  "metainfo/$id.metainfo.xml:$id.metainfo.xml"; do
  cmp -s "$root/usr/share/${pair%%:*}" "$src/packaging/${pair#*:}" ||
    fail "the packaged ${pair%%:*} differs from packaging/${pair#*:}"
done
cmp -s "$root/usr/share/doc/kubik/copyright" "$src/debian/copyright" ||
  fail "the packaged copyright differs from debian/copyright"
echo "ok: the packaged desktop files and copyright are the ones in the source tree"

# A PNG names its size in its header: width and height, big-endian, at 16.
for size in "${sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
  read -r magic w h < <(od -An -tx1 -N24 "$png" | tr -d ' \n' |
    sed -E 's/^(.{16}).{16}(.{8})(.{8})$/\1 \2 \3/')
  [[ $magic == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
  ((16#$w == size && 16#$h == size)) || fail "$png is $((16#$w))x$((16#$h)), not ${size}x$size"
done
echo "ok: the PNG icons are ${sizes[*]} pixels square"

# The man page: formatted without a warning, and whatis knows it.
man_page=$root/usr/share/man/man1/kubik.1.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man --warnings complains about kubik.1:"$'\n'"$warnings"
whatis=$(lexgrog "$man_page") || fail "lexgrog finds no NAME section in kubik.1: $whatis"
[[ $whatis == *'"kubik - '* ]] || fail "lexgrog reads kubik.1 as $whatis"
echo "ok: kubik.1 formats without warnings; lexgrog: ${whatis#*: }"

# --- the binary --------------------------------------------------------------

binary=$root/usr/bin/kubik
dynamic=$(readelf -d "$binary") || fail "readelf cannot read usr/bin/kubik"
! grep -Eq '\((RUNPATH|RPATH)\)' <<<"$dynamic" ||
  fail "usr/bin/kubik has a library search path: $(grep -E 'RUNPATH|RPATH' <<<"$dynamic")"
echo "ok: usr/bin/kubik has no RUNPATH or RPATH"

# hardening-check finds stack clash probes only in loops, which no function
# here needs, and control-flow marks only where every linked object has
# them, which Debian 12's C start files (Scrt1.o, crti.o) do not; both are
# checked below through the compiler's own record of its options.
hardening=$(hardening-check --nocfprotection "$binary" 2>&1) ||
  fail "hardening-check finds usr/bin/kubik unprotected:"$'\n'"$hardening"
for line in 'Position Independent Executable: yes' 'Stack protected: yes' 'Fortify Source functions: yes' \
  'Read-only relocations: yes' 'Immediate binding: yes'; do
  grep -qF "$line" <<<"$hardening" || fail "hardening-check does not say '$line':"$'\n'"$hardening"
done
echo "$hardening"
echo "ok: hardening-check: PIE, stack protector, fortify, relro and immediate binding"

# --- the debug symbols ----------------------------------------------------------

build_id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: *//p')
[[ -n $build_id ]] || fail "usr/bin/kubik has no build id"
debug=./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
dpkg-deb -c "$dbgsym" | awk '{ print $6 }' | grep -qxF "$debug" ||
  fail "$(basename "$dbgsym") has no $debug for usr/bin/kubik"
! readelf -S "$binary" | grep -Eq '\.debug_info|\.comment' || fail "usr/bin/kubik is not stripped"
dpkg-deb -x "$dbgsym" "$work/dbgsym" || fail "dpkg-deb -x cannot unpack $(basename "$dbgsym")"
producers=$(readelf --debug-dump=info "$work/dbgsym/$debug" 2>/dev/null | grep -F DW_AT_producer | grep -F 'GNU C++' | LC_ALL=C sort -u)
[[ -n $producers ]] || fail "the debug symbols record no compiler"
for option in -fstack-protector-strong -fstack-clash-protection -O2; do
  # Qt's own headers add nothing to the record: every unit of ours names it.
  missing=$(grep -vF -- "$option" <<<"$producers")
  [[ -z $missing ]] || fail "compiled without $option:"$'\n'"$missing"
done
echo "ok: $(basename "$dbgsym") holds the symbols of usr/bin/kubik; every unit was compiled with Debian's hardening flags and stack clash protection"
# 64-bit file offsets (future=+lfs) are a preprocessor setting, which the
# compiler's record leaves out, and one that 64-bit architectures have
# anyway: what debian/rules asks for gives them on i386, and on a 32-bit
# build machine the build's own commands show them.
maint=$(make -s -f "$tree/debian/rules" --eval 'kubik-print-options: ; @echo $(DEB_BUILD_MAINT_OPTIONS)' kubik-print-options) ||
  fail "cannot read DEB_BUILD_MAINT_OPTIONS from debian/rules"
DEB_HOST_ARCH=i386 DEB_BUILD_MAINT_OPTIONS=$maint dpkg-buildflags --get CPPFLAGS | grep -qF -- -D_FILE_OFFSET_BITS=64 ||
  fail "debian/rules' DEB_BUILD_MAINT_OPTIONS ($maint) give i386 no -D_FILE_OFFSET_BITS=64"
if [[ $(dpkg-architecture -qDEB_HOST_ARCH_BITS) == 32 ]]; then
  startup=$(grep -E -- ' -c [^ ]*platform/qt/QtStartup\.cpp' "$work/build.log")
  [[ -n $startup ]] || fail "the build log shows no command compiling platform/qt/QtStartup.cpp"
  grep -qF -- -D_FILE_OFFSET_BITS=64 <<<"$startup" ||
    fail "platform/qt/QtStartup.cpp was compiled without -D_FILE_OFFSET_BITS=64:"$'\n'"$startup"
fi
echo "ok: compiled with 64-bit file offsets"

# --- lintian --------------------------------------------------------------------

# The source package too, as an upload would carry it: the upstream tarball
# is the tree without debian/.
dsc=$work/source/kubik_$debian_version.dsc
build_source_package "$src" "$work/source" "$version" "$work/source.log" ||
  fail "dpkg-source cannot build the source package:"$'\n'"$(cat "$work/source.log")"

# Tags that are wrong for this package are overridden in debian/, each with
# its reason; lintian reports an override that no longer matches.
changes=$work/kubik_${debian_version}_$arch.changes
lint=$(lintian --pedantic --display-info --display-experimental --fail-on none "$changes" "$dsc" 2>"$work/lintian.err")
status=$?
# As root (CI, containers) it says so on standard error, and only that.
complaints=$(grep -vx 'running with root privileges is not recommended!' "$work/lintian.err")
((status == 0)) && [[ -z $complaints ]] || fail "lintian ended with status $status:"$'\n'"$lint"$'\n'"$complaints"
[[ -z $lint ]] || fail "lintian --pedantic -I -E on the binary and source packages says:"$'\n'"$lint"
echo "ok: lintian --pedantic --display-info --display-experimental is silent on the binary and source packages"
lintian --pedantic --display-info --display-experimental --show-overrides "$changes" "$dsc" 2>/dev/null |
  sed -n 's/^O: /overridden: /p'

keep=0
echo PASS
