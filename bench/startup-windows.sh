#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up and key latency of kubik.exe against the plainest Win32 window
# (bench/windows/minimal_window.cpp), both under wine on a private Xvfb at
# 96 dpi, timed by x11_frame_probe: from exec until the first frame is on
# screen, and from a real key (XTEST) until the picture changes.
#
#   startup-windows.sh --build DIR [--probe PATH] [--wine-dir DIR]
#                      [--runs N] [--keys N] [--json OUT]
#
# DIR is a Windows build tree (cmake --preset windows-x64): its
# app/kubik.exe and bench/windows/minimal_window_win32.exe are timed. Both
# run in one prefix, linked once from the build tree's template
# (tests/support/wine.sh; --wine-dir, default DIR/wine), under one
# wineserver kept running from the first start to the last, so neither
# pays for starting wine and both find the same server.
#
# The probe is a Linux program: --probe names one (bench/run.sh passes the
# release preset's build/release/bench/x11_frame_probe); without it the
# script compiles bench/x11_frame_probe.cpp with the machine's c++ into its
# work folder (Xlib, Xext and XTest only: libx11-dev, libxext-dev,
# libxtst-dev). Wine starts the program in a process of its own, so the
# probe finds the window by its WM_CLASS (the .exe's name), and wine draws
# the frame inside the X window, so the probe is told the client size.
#
# The programs alternate run by run (and which goes first alternates too),
# so a slower spell of the machine hits both. Prints a table; --json writes
# the medians and ratios for bench/run.sh. Exit 77 when a tool is missing.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tests/support/session.sh source-path=SCRIPTDIR
. "$here/../tests/support/session.sh"
# shellcheck source=probe_rounds.sh source-path=SCRIPTDIR
. "$here/probe_rounds.sh"

build='' probe='' wine_dir='' runs=20 keys=50 json=''
parse_options build=build probe=probe wine-dir=wine_dir runs=runs keys=keys json=json -- "$@"
[[ -n $build ]] || { echo "startup-windows.sh: --build names a Windows build tree" >&2; exit 2; }
kubik=$build/app/kubik.exe
minimal=$build/bench/windows/minimal_window_win32.exe
[[ -f $kubik && -f $minimal ]] ||
  { echo "startup-windows.sh: $build has no app/kubik.exe and bench/windows/minimal_window_win32.exe (build them first)" >&2; exit 2; }
[[ -z $probe || -x $probe ]] || { echo "startup-windows.sh: --probe must name a program" >&2; exit 2; }
for tool in Xvfb xdpyinfo wine wineserver python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
wine_dir=${wine_dir:-$build/wine}

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-startup-windows.XXXXXX") || exit 1
xvfb_pid=''
cleanup() {
  if [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]]; then
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
  fi
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

if [[ -z $probe ]]; then
  probe=$work/x11_frame_probe
  c++ -std=c++20 -O2 -o "$probe" "$here/x11_frame_probe.cpp" -lX11 -lXext -lXtst 2>"$work/probe-build.log" ||
    { cat "$work/probe-build.log" >&2; echo "SKIP: cannot compile x11_frame_probe (libx11-dev, libxext-dev, libxtst-dev)"; exit 77; }
fi

# The prefix: the template's files linked, its registry copied (wine
# replaces those files rather than writing them in place).
bash "$here/../tests/support/wine.sh" --dir "$wine_dir" --make-template ||
  { echo "startup-windows.sh: no wine prefix template in $wine_dir" >&2; exit 1; }
template=$(cd "$wine_dir" && pwd)/template
cp -al "$template" "$work/prefix" || { echo "startup-windows.sh: cannot link $template" >&2; exit 1; }
for reg in "$work/prefix"/*.reg; do
  cp --remove-destination "$template/${reg##*/}" "$reg" || exit 1
done
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEARCH WINESERVER WINELOADER

# A free display of our own. -br: an unpainted window reads black, so
# neither picture can match before it is drawn.
start_private_xvfb 130 170 "$work/xvfb.log" -br -screen 0 1280x1024x24 ||
  { echo "startup-windows.sh: no free display in :130..:170" >&2; exit 1; }
# One server for the whole run (-p: it stays when no program is left),
# started once the display is there: wine's desktop keeps the display its
# server started with. Then the density wine gives every program.
wineserver -p || { echo "startup-windows.sh: wineserver does not start" >&2; exit 1; }
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >"$work/reg.log" 2>&1 ||
  { cat "$work/reg.log" >&2; exit 1; }

# The picture's place in both client areas at 96 dpi (521x440); keys are
# watched in its middle 128 px square, where both pictures change (Kubik's
# cube at size 50, the yardstick's toggled pixel), so each poll is quick.
client=521,440
area=88,136,409,297
watch=228,220,128,128
# Kubik: size 50 first (Tab x4 to the size bar, Right x40, back to the X
# bar), so every degree of X shows; the yardstick takes the same keys.
setup='Tab*4 Right*40 shift+Tab*4'

probe_one() { # NAME EXPECT PROGRAM [probe options...]
  local name=$1 expect=$2 program=$3
  shift 3
  if ! "$probe" --area "$area" --watch "$watch" --expect "$expect" --client "$client" \
    --class "${program##*/}" "$@" -- wine "$program" >>"$work/$name.jsonl" 2>>"$work/probe.log"; then
    echo "startup-windows.sh: x11_frame_probe failed on $name:" >&2
    cat "$work/probe.log" >&2
    exit 1
  fi
}
kubik_run() { probe_one kubik frame "$kubik" "$@"; }
minimal_run() { probe_one minimal white "$minimal" "$@"; }

# Under wine the untimed first start also starts wine's own services.
probe_rounds

python3 - "$work" "$runs" "$keys" "$json" <<'EOF'
import json, statistics, sys
work, runs, keys, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
def load(name):
    return [json.loads(line) for line in open(f"{work}/{name}.jsonl")]
k, m = load("kubik"), load("minimal")
def starts(rows):
    return [r["start_ms"] for r in rows if r["keys_asked"] == 0]
def latencies(rows):
    return [x for r in rows for x in r["key_ms"]][:keys]
missed = sum(r["keys_missed"] for r in k + m)
med = statistics.median
# Each run's own ratio too: the spread says how far one run can be trusted.
pairs = sorted(a / b for a, b in zip(starts(k), starts(m)))
result = {
    "kubik_start_ms": med(starts(k)), "minimal_start_ms": med(starts(m)),
    "kubik_key_ms": med(latencies(k)), "minimal_key_ms": med(latencies(m)),
    "start_ratio_low": pairs[0], "start_ratio_high": pairs[-1],
    "runs": runs, "keys": len(latencies(k)), "keys_missed": missed,
}
result["start_ratio"] = result["kubik_start_ms"] / result["minimal_start_ms"]
result["key_ratio"] = result["kubik_key_ms"] / result["minimal_key_ms"]
print(f"start to first frame  kubik {result['kubik_start_ms']:7.1f} ms  minimal {result['minimal_start_ms']:7.1f} ms  "
      f"ratio {result['start_ratio']:.3f}  (median of {runs}; pairs {pairs[0]:.2f}-{pairs[-1]:.2f})")
print(f"key to changed frame  kubik {result['kubik_key_ms']:7.2f} ms  minimal {result['minimal_key_ms']:7.2f} ms  "
      f"ratio {result['key_ratio']:.3f}  (median of {result['keys']} keys, {missed} missed)")
if out:
    with open(out, "w") as f:
        json.dump(result, f, indent=1)
EOF
