#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up, memory and key latency of Kubik against the plainest Qt window
# (minimal_window), both on a private Xvfb at 96 dpi, timed by
# x11_frame_probe: from exec until the first frame is on screen, VmRSS at
# that moment, from a real key (XTEST) until the picture changes, and the
# CPU time each program spends on a key.
#
#   startup.sh --kubik PATH --minimal PATH --probe PATH
#              [--runs N] [--keys N] [--json OUT]
#
# The programs alternate run by run (and which goes first alternates too),
# so a slower spell of the machine hits both. Prints a table; --json writes
# the medians and ratios for bench/run.sh. Exit 77 when a tool is missing.
set -uo pipefail
# shellcheck source=../tests/support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../tests/support/session.sh"
# shellcheck source=probe_rounds.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/probe_rounds.sh"

kubik='' minimal='' probe='' runs=20 keys=50 json=''
parse_options kubik=kubik minimal=minimal probe=probe runs=runs keys=keys json=json -- "$@"
[[ -x $kubik && -x $minimal && -x $probe ]] || { echo "startup.sh: --kubik, --minimal and --probe must name programs" >&2; exit 2; }
for tool in Xvfb xdpyinfo xrdb python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-startup.XXXXXX") || exit 1
xvfb_pid='' bus_pid=''
cleanup() {
  [[ -z $bus_pid ]] || kill "$bus_pid" 2>/dev/null
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# A free display of our own. -br: an unpainted window reads black, so
# neither picture can match before it is drawn.
start_xvfb() {
  start_private_xvfb 130 170 "$work/xvfb.log" -br -screen 0 1280x1024x24 ||
    { echo "startup.sh: no free display in :130..:170" >&2; exit 1; }
}

start_xvfb
printf 'Xft.dpi: 96\n' | xrdb -nocpp -merge || { echo "startup.sh: xrdb failed" >&2; exit 1; }
private_runtime_dir
# A desktop session has a session bus, to which both programs' accessibility
# connects at start. Without one, each start would autolaunch D-Bus instead
# (a fork and a failed or slow dbus-launch), which no desktop user meets:
# the runs get a private bus of their own unless one is named.
if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} ]]; then
  command -v dbus-daemon >/dev/null || { echo "SKIP: dbus-daemon is not installed"; exit 77; }
  { read -r DBUS_SESSION_BUS_ADDRESS && read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1) ||
    { echo "startup.sh: dbus-daemon did not start a session bus" >&2; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS
fi
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

# The picture's place in both windows at 96 dpi; keys are watched in its
# middle 128 px square, where both pictures change (Kubik's cube at size 50,
# the yardstick's toggled pixel), so each poll is quick.
area=88,136,409,297
watch=228,220,128,128
# Kubik: size 50 first (Tab x4 to the size bar, Right x40, back to the X
# bar), so every degree of X shows; the yardstick takes the same keys.
setup='Tab*4 Right*40 shift+Tab*4'

probe_one() { # NAME EXPECT PROGRAM [probe options...]
  local name=$1 expect=$2 program=$3
  shift 3
  if ! "$probe" --area "$area" --watch "$watch" --expect "$expect" "$@" -- "$program" >>"$work/$name.jsonl" 2>>"$work/probe.log"; then
    echo "startup.sh: x11_frame_probe failed on $name:" >&2
    cat "$work/probe.log" >&2
    exit 1
  fi
}
kubik_run() { probe_one kubik frame "$kubik" "$@"; }
minimal_run() { probe_one minimal white "$minimal" "$@"; }

probe_rounds

python3 - "$work" "$runs" "$keys" "$json" <<'EOF'
import json, statistics, sys
work, runs, keys, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
def load(name):
    return [json.loads(line) for line in open(f"{work}/{name}.jsonl")]
k, m = load("kubik"), load("minimal")
def starts(rows):
    return [r["start_ms"] for r in rows if r["keys_asked"] == 0]
def rss(rows):
    return [r["rss_kib"] for r in rows if r["keys_asked"] == 0]
def key_cpu(rows):
    return [r["key_cpu_us"] for r in rows if r["keys_asked"] > 0]
def latencies(rows):
    return [x for r in rows for x in r["key_ms"]][:keys]
missed = sum(r["keys_missed"] for r in k + m)
med = statistics.median
result = {
    "kubik_start_ms": med(starts(k)), "minimal_start_ms": med(starts(m)),
    "kubik_rss_mib": med(rss(k)) / 1024, "minimal_rss_mib": med(rss(m)) / 1024,
    "kubik_key_ms": med(latencies(k)), "minimal_key_ms": med(latencies(m)),
    "kubik_key_cpu_us": med(key_cpu(k)), "minimal_key_cpu_us": med(key_cpu(m)),
    "runs": runs, "keys": len(latencies(k)), "keys_missed": missed,
}
result["start_ratio"] = result["kubik_start_ms"] / result["minimal_start_ms"]
result["rss_extra_mib"] = result["kubik_rss_mib"] - result["minimal_rss_mib"]
result["key_ratio"] = result["kubik_key_ms"] / result["minimal_key_ms"]
result["key_cpu_ratio"] = result["kubik_key_cpu_us"] / result["minimal_key_cpu_us"]
print(f"start to first frame  kubik {result['kubik_start_ms']:7.1f} ms  minimal {result['minimal_start_ms']:7.1f} ms  "
      f"ratio {result['start_ratio']:.3f}  (median of {runs})")
print(f"resident memory       kubik {result['kubik_rss_mib']:7.1f} MiB minimal {result['minimal_rss_mib']:7.1f} MiB "
      f"extra {result['rss_extra_mib']:.2f} MiB")
print(f"key to changed frame  kubik {result['kubik_key_ms']:7.2f} ms  minimal {result['minimal_key_ms']:7.2f} ms  "
      f"ratio {result['key_ratio']:.3f}  (median of {result['keys']} keys, {missed} missed)")
print(f"CPU per key           kubik {result['kubik_key_cpu_us']:7.0f} us  minimal {result['minimal_key_cpu_us']:7.0f} us  "
      f"ratio {result['key_cpu_ratio']:.3f}  (press and release, all threads)")
if out:
    with open(out, "w") as f:
        json.dump(result, f, indent=1)
EOF
