#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The density Kubik lays out for, from every scale setting, against what Qt
# itself makes of the same settings: for each case qt_density (a plain Qt
# program, Qt's scaling on) gives the density and the picture size the
# layout's rule takes there, and kubik_snapshot (Kubik's platform, which
# takes the factors over) must draw its first frame at exactly that size.
# Offscreen, on a screen of the case's logical density; malformed values
# are ignored by both.
#
#   density_sources.sh QT_DENSITY KUBIK_SNAPSHOT
set -uo pipefail
qt_density=$1 snapshot=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-density.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
  QT_SCALE_FACTOR_ROUNDING_POLICY
export XDG_RUNTIME_DIR=$work

# screen ppi | settings (comma-separated) | the density expected
cases=(
  "96||96"
  "96|QT_SCALE_FACTOR=1.25|120"
  "96|QT_SCALE_FACTOR=1.5|144"
  "96|QT_SCALE_FACTOR=2|192"
  "96|QT_SCALE_FACTOR=abc|96"
  "96|QT_SCREEN_SCALE_FACTORS=1.5|144"
  "96|QT_SCREEN_SCALE_FACTORS=main=1.75|168"
  "96|QT_SCREEN_SCALE_FACTORS=other=2|96"
  "96|QT_SCREEN_SCALE_FACTORS=abc;1.25|120"
  "96|QT_SCREEN_SCALE_FACTORS=1.5;3|144"
  "96|QT_FONT_DPI=120|120"
  "96|QT_FONT_DPI=120,QT_SCALE_FACTOR=1.25|150"
  "120|QT_SCALE_FACTOR=1.5|180"
  "144||144"
  "144|QT_SCALE_FACTOR=1.5|216"
  "144|QT_SCREEN_SCALE_FACTORS=1.25|120"
  "144|QT_SCREEN_SCALE_FACTORS=1.25,QT_SCALE_FACTOR=2|240"
  # Factors whose product is no whole density: Qt rounds to the nearest
  # (126.72 is 127), and so must Kubik; each rounds up, where rounding down
  # or truncating would draw a smaller picture.
  "96|QT_SCALE_FACTOR=1.32|127"
  "96|QT_SCALE_FACTOR=1.1|106"
  "96|QT_SCREEN_SCALE_FACTORS=1.33|128"
  "120|QT_SCALE_FACTOR=1.3|156"
  "144|QT_SCREEN_SCALE_FACTORS=main=1.17|112"
  "96|QT_FONT_DPI=100,QT_SCALE_FACTOR=1.27|127"
)
# ppm_size FILE: WIDTHxHEIGHT from a binary PPM's header ("P6", width,
# height, maximum, split by white space, comments from # to the line's
# end), or nothing when FILE is no PPM.
ppm_size() {
  local header tokens
  header=$(head -c 256 "$1" 2>/dev/null | LC_ALL=C tr -c '[:print:][:space:]' '\n' | sed 's/#.*//')
  read -r -a tokens <<<"$(tr -s '[:space:]' ' ' <<<"$header")"
  [[ ${tokens[0]:-} == P6 && ${tokens[1]:-} =~ ^[0-9]+$ && ${tokens[2]:-} =~ ^[0-9]+$ ]] &&
    echo "${tokens[1]}x${tokens[2]}"
}

failed=0
printf '%-62s %8s %10s %10s\n' "screen ppi, settings" density "Qt's size" "Kubik's"
for case in "${cases[@]}"; do
  IFS='|' read -r ppi settings expected <<<"$case"
  IFS=',' read -r -a envs <<<"$settings"
  printf '{"screens":[{"name":"main","x":0,"y":0,"width":1920,"height":1440,"logicalDpi":%s,"logicalBaseDpi":96,"dpr":1}]}\n' \
    "$ppi" >"$work/screen.json"
  export QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json"
  read -r qt_ppi qt_size < <(env "${envs[@]}" "$qt_density" 2>/dev/null)
  env "${envs[@]}" "$snapshot" "$work/start.ppm" >"$work/snapshot.log" 2>&1 || { cat "$work/snapshot.log"; failed=1; }
  kubik_size=$(ppm_size "$work/start.ppm")
  printf '%-62s %8s %10s %10s\n' "$ppi ${settings:-(none)}" "$qt_ppi" "$qt_size" "$kubik_size"
  if [[ $qt_ppi != "$expected" ]]; then
    echo "FAIL: Qt gives $qt_ppi ppi for $ppi ${settings:-(none)}, the table says $expected" >&2
    failed=1
  fi
  if [[ $kubik_size != "$qt_size" ]]; then
    echo "FAIL: Kubik draws a $kubik_size picture for $ppi ${settings:-(none)}, Qt's density asks for $qt_size" >&2
    failed=1
  fi
rm -f "$work/start.ppm"
done
((failed == 0)) && echo PASS
exit "$failed"
