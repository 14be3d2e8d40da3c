#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks one of the desktop files with the validator its standard names.
#
#   metadata.sh desktop  FILE.desktop
#   metadata.sh metainfo FILE.metainfo.xml PROJECT_VERSION
#   metadata.sh icon     FILE.svg
#   metadata.sh manpage  FILE.1
#
# Errors, warnings and hints fail; the one pedantic note that the
# application id brings is let through by name.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

kind=${1:-} file=${2:-}
[[ -n $kind && -f $file ]] || { echo "usage: metadata.sh desktop|metainfo|icon|manpage FILE [VERSION]" >&2; exit 2; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  need_tool "$@"
}

case $kind in
  desktop)
    need desktop-file-validate desktop-file-utils
    out=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate rejects $file:"$'\n'"$out"
    # Its hints too: two main categories list the program twice in a menu.
    [[ -z $out ]] || fail "desktop-file-validate complains about $file:"$'\n'"$out"
    echo "ok: $file is a valid desktop entry"
    ;;

  metainfo)
    version=${3:-}
    [[ -n $version ]] || { echo "metadata.sh metainfo: the project version is missing" >&2; exit 2; }
    need appstreamcli appstream
    need xmllint libxml2-utils
    # --strict fails on infos and warnings too; pedantic notes print only.
    . "$(dirname "${BASH_SOURCE[0]}")/appstream.sh"
    appstream_validate validate --no-net --strict --pedantic "$file" ||
      fail "appstreamcli rejects $file:"$'\n'"$out"
    # The reverse-DNS id keeps its capital, as the desktop file's name does.
    pedantic=$(grep '^P:' <<<"$out" | grep -v ' cid-contains-uppercase-letter ')
    [[ -z $pedantic ]] || fail "appstreamcli has pedantic notes on $file:"$'\n'"$pedantic"
    # Releases are listed newest first; a version bump needs its release entry.
    newest=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$file") ||
      fail "no release in $file"
    [[ $newest == "$version" ]] ||
      fail "the newest release in $file is '$newest', but the project is at $version"
    echo "ok: $file is valid AppStream metainfo, newest release $newest"
    ;;

  icon)
    need xmllint libxml2-utils
    out=$(xmllint --noout "$file" 2>&1) || fail "$file is not well-formed XML:"$'\n'"$out"
    ns=$(xmllint --xpath 'namespace-uri(/*)' "$file")
    root=$(xmllint --xpath 'local-name(/*)' "$file")
    [[ $root == svg && $ns == http://www.w3.org/2000/svg ]] ||
      fail "the root of $file is {$ns}$root, not an SVG element"
    # Icon themes scale a scalable icon into a square.
    read -r -a box < <(xmllint --xpath 'string(/*/@viewBox)' "$file" | tr ',' ' ')
    ((${#box[@]} == 4)) || fail "$file has no viewBox of four numbers"
    [[ ${box[2]} == "${box[3]}" && ${box[2]} != 0 ]] || fail "the viewBox of $file is ${box[*]}, not a square"
    echo "ok: $file is a square SVG"
    ;;

  manpage)
    need man man-db
    need lexgrog man-db
    # groff's own warnings too: a bad request, a line too long to fit.
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [[ -z $out ]] || fail "man --warnings complains about $file:"$'\n'"$out"
    whatis=$(lexgrog "$file") || fail "lexgrog finds no NAME section in $file: $whatis"
    # The sections a reader of this page looks for.
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT 'EXIT STATUS'; do
      grep -qx "\.SH \"\?$section\"\?" "$file" || fail "$file has no $section section"
    done
    for variable in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR; do
      grep -qx "\.B $variable" "$file" || fail "$file does not describe $variable"
    done
    echo "ok: $file formats without warnings; lexgrog: ${whatis#*: }"
    ;;

  *)
    echo "metadata.sh: unknown kind '$kind'" >&2
    exit 2
    ;;
esac
