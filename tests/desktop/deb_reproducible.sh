#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package twice, each time from its own clean copy of the
# source tree, as two packagers would: in folders of different names and
# depths, under umask 022 and 002, in different time zones and locales, at
# different times, with SOURCE_DATE_EPOCH left to dpkg (it takes it from
# debian/changelog). The packages must be the same, byte for byte; where
# they are not, diffoscope says how they differ.
#
#   deb_reproducible.sh SOURCE_DIR PROJECT_VERSION
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../support/session.sh"
. "$here/debbuild.sh"

package_test_args deb_reproducible.sh "$@"

for tool in dpkg-buildpackage:dpkg-dev dh:debhelper fakeroot:fakeroot rsvg-convert:librsvg2-bin \
  diffoscope:diffoscope-minimal; do
  need_tool "${tool%%:*}" "${tool#*:}"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-repro.XXXXXX") || exit 1
keep=1 # until the end is reached
clean_up_at_exit "packages and logs"

# build NAME DIR UMASK TZ LOCALE: copies and builds in DIR/kubik-VERSION.
build() {
  local name=$1 dir=$2 mask=$3 zone=$4 locale=$5 started
  started=$(now_ms)
  (
    umask "$mask"
    export TZ=$zone LANG=$locale LC_ALL=$locale
    unset SOURCE_DATE_EPOCH LANGUAGE
    copy_tracked "$src" "$dir/kubik-$version" || exit 1
    build_deb "$dir/kubik-$version" "$work/build-$name.log"
  ) || fail "build $name failed; the end of its log:"$'\n'"$(tail -n 40 "$work/build-$name.log" 2>/dev/null)"
  echo "ok: build $name in $dir, umask $mask, TZ=$zone, LC_ALL=$locale: $((($(now_ms) - started) / 1000)) s"
}

build a "$work/a" 022 UTC C.UTF-8
# No space in it: dpkg maps the build path out of the debug information
# only where it has none.
second=$work/second-build/in/a/deeper/folder
build b "$second" 002 Pacific/Kiritimati C

arch=$(dpkg --print-architecture)
release=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
epoch=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)
for package in kubik kubik-dbgsym; do
  deb=${package}_${release}_$arch.deb
  a=$work/a/$deb b=$second/$deb
  [[ -f $a && -f $b ]] || fail "a build wrote no $deb"
  if ! cmp "$a" "$b"; then
    diffoscope --text "$work/diffoscope-$package.txt" "$a" "$b" >/dev/null 2>&1
    fail "the two builds' $deb differ; diffoscope:"$'\n'"$(head -c 20000 "$work/diffoscope-$package.txt")"
  fi
  echo "ok: $deb is the same from both builds ($(stat -c %s "$a") bytes)"
done

# Every member and file dated by the changelog, not by either build's clock.
dates=$(dpkg-deb -c "$work/a/kubik_${release}_$arch.deb" | awk '{ print $4, $5 }' | sort -u)
[[ $dates == "$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')" ]] ||
  fail "the package's files are not all dated by debian/changelog ($(TZ=UTC date -d "@$epoch")): $dates"
echo "ok: every file in the package is dated $(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M'), the changelog's date"

keep=0
echo PASS
