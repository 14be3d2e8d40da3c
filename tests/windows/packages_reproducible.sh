#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the installer and the zip twice from the same kubik.exe, as two
# packagers would: in folders of different names and depths, under umask
# 022 and 002, in different time zones and locales, seconds apart. Both
# pairs must be the same, byte for byte; cmp says where they part.
#
#   packages_reproducible.sh PACKAGE_SH KUBIK.exe SOURCE_DIR VERSION ICON MAKENSIS
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../support/session.sh"

[[ $# -eq 6 ]] || {
  echo "usage: packages_reproducible.sh PACKAGE_SH KUBIK.exe SOURCE_DIR VERSION ICON MAKENSIS" >&2
  exit 2
}
package=$1 exe=$2 src=$3 version=$4 icon=$5 makensis=$6
need_tool zip zip
need_tool "$makensis" nsis

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-winrepro.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# build DIR UMASK TZ LOCALE
build() {
  (
    umask "$2"
    export TZ=$3 LC_ALL=$4
    unset SOURCE_DATE_EPOCH
    bash "$package" zip "$exe" "$src" "$version" auto "$1/kubik-$version-win64.zip" &&
      bash "$package" setup "$exe" "$src" "$version" auto "$1/kubik-$version-setup.exe" "$icon" "$makensis"
  ) || {
    echo "FAIL: packaging in $1 failed"
    exit 1
  }
  echo "ok: packaged in $1, umask $2, TZ=$3, LC_ALL=$4"
}
build "$work/a" 022 UTC C
sleep 2 # past the zip format's two-second clock
build "$work/second/deeper/b" 002 Pacific/Kiritimati C.UTF-8

failures=0
for f in "kubik-$version-win64.zip" "kubik-$version-setup.exe"; do
  if cmp "$work/a/$f" "$work/second/deeper/b/$f"; then
    echo "ok: $f is the same both times"
  else
    echo "FAIL: $f differs"
    failures=$((failures + 1))
  fi
done
echo "$failures failed"
[[ $failures -eq 0 ]]
