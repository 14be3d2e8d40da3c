#!/usr/bin/env bash
# The real program on a Wayland output of scale 2 (a private headless
# weston, --scale=2): Qt draws the window at two device pixels to one, so
# the layout's density is 96 x 2 = 192 ppi, its font 22 pixels and 25 high,
# and the picture MulDiv(409, 25, 13) x MulDiv(297, 25, 13) = 787 x 571. The
# compositor's screen, in device pixels, must show that frame pixel for
# pixel: one bitmap pixel to one device pixel, neither magnified by the
# output's scale nor drawn at the 96-ppi size.
#
#   scaled_output.sh --kubik PATH --snapshot PATH --find PATH
#
# Skips (exit 77) only when weston is missing or cannot start here, and CI
# is not "true".
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

kubik='' snapshot='' finder=''
while (($#)); do
  (($# >= 2)) || { echo "scaled_output.sh: '$1' lacks its value" >&2; exit 2; }
  case $1 in
    --kubik) kubik=$2 ;;
    --snapshot) snapshot=$2 ;;
    --find) finder=$2 ;;
    *) echo "scaled_output.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift 2
done
[[ -x $kubik && -x $snapshot && -x $finder ]] || { echo "scaled_output.sh: --kubik, --snapshot and --find must name programs" >&2; exit 2; }

skip() {
  [[ ${CI:-} == true ]] && { echo "FAIL: $*" >&2; exit 1; }
  echo "SKIP: $*"
  exit 77
}
for tool in weston weston-screenshooter weston-info identify; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup-debian.sh --test installs it)"
done

scale=2 density=192 img_w=787 img_h=571
start_timeout_ms=20000
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-wayland-scale.XXXXXX") || exit 1
weston_pid='' kubik_pid='' keep=1

cleanup() {
  if [[ -n $kubik_pid ]]; then
    kill "$kubik_pid" 2>/dev/null
    wait "$kubik_pid" 2>/dev/null
  fi
  if [[ -n $weston_pid ]]; then
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  fi
  if ((keep)); then echo "screenshots and logs kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/kubik.log ]] && { echo "--- kubik's output:" >&2; cat "$work/kubik.log" >&2; }
  exit 1
}

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
socket=kubik-wayland-scale-$$
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

# Width and height are the output's logical size, 2048x1536 device pixels;
# --debug opens the screenshooter to any client.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --scale=$scale \
  --socket="$socket" --idle-time=0 --no-config --debug --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
deadline=$(($(now_ms) + 10000))
until [[ -S $XDG_RUNTIME_DIR/$socket ]] && WAYLAND_DISPLAY=$socket timeout 5 weston-info >"$work/weston-info.txt" 2>&1; do
  if ! kill -0 "$weston_pid" 2>/dev/null || (($(now_ms) >= deadline)); then
    keep=0
    skip "weston does not start on this machine: $(cat "$work/weston.out" "$work/weston.log" 2>/dev/null)"
  fi
  sleep 0.05
done
grep -Eq "scale: $scale\b" "$work/weston-info.txt" || fail "weston's output has no scale $scale (see $work/weston-info.txt)"
echo "weston on $socket, output scale $scale, work directory $work"

printf '{"screens":[{"name":"s","x":0,"y":0,"width":2048,"height":1536,"logicalDpi":%s,"logicalBaseDpi":96,"dpr":1}]}\n' \
  "$density" >"$work/screen.json"
QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" "$snapshot" --size 10 --distance 200 "$work/start.ppm" \
  >"$work/snapshot.log" 2>&1 || fail "kubik_snapshot did not run (see $work/snapshot.log)"
[[ $(identify -format '%wx%h' "$work/start.ppm") == "${img_w}x$img_h" ]] ||
  fail "kubik_snapshot drew a $(identify -format '%wx%h' "$work/start.ppm") frame at $density ppi, not ${img_w}x$img_h"

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!

mkdir "$work/shots"
deadline=$(($(now_ms) + start_timeout_ms))
n=0 where=''
while [[ -z $where ]]; do
  kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended before its first frame reached the screen"
  (($(now_ms) < deadline)) ||
    fail "after $((start_timeout_ms / 1000)) s no screenshot shows the ${img_w}x$img_h frame (last: $work/shot-$n.png, expected $work/start.ppm)"
  ((n++))
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && WAYLAND_DISPLAY=$socket timeout 10 weston-screenshooter >>"$work/screenshooter.log" 2>&1) ||
    fail "weston-screenshooter failed (see $work/screenshooter.log)"
  mv "$work"/shots/*.png "$work/shot-$n.png" 2>/dev/null || fail "weston-screenshooter wrote no picture"
  [[ $(identify -format '%wx%h' "$work/shot-$n.png") == 2048x1536 ]] ||
    fail "the screenshot is $(identify -format '%wx%h' "$work/shot-$n.png"), not the output's 2048x1536 device pixels"
  where=$("$finder" "$work/shot-$n.png" "$work/start.ppm")
  case $? in
    0) ;;
    1) where='' && sleep 0.1 ;;
    *) fail "find_picture cannot compare $work/shot-$n.png with $work/start.ppm" ;;
  esac
done
echo "ok: the output shows the ${img_w}x$img_h first frame pixel for pixel at device ($where)"

kill -TERM "$kubik_pid"
wait "$kubik_pid" 2>/dev/null
kubik_pid=''
keep=0
echo PASS
