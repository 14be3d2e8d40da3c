#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a Wayland output of scale 2: weston's X11 backend with
# --scale=2 in a private Xvfb, so that real keys (xdotool, through weston)
# reach the program. Qt draws the window at two device pixels to one, so the
# layout's density is 96 x 2 = 192 ppi, its font 22 pixels and 25 high, and
# the picture MulDiv(409, 25, 13) x MulDiv(297, 25, 13) = 787 x 571. The
# output, in device pixels, must show that frame pixel for pixel at the
# start and after keys: one bitmap pixel to one device pixel, neither
# magnified by the output's scale nor drawn at the 96-ppi size.
#
#   scaled_output.sh --kubik PATH --snapshot PATH --find PATH
#
# Skips (exit 77) only when a tool is missing or weston cannot start here,
# and CI is not "true".
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
# shellcheck source=../support/weston.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/weston.sh"

kubik='' snapshot='' finder=''
parse_options kubik=kubik snapshot=snapshot find=finder -- "$@"
[[ -x $kubik && -x $snapshot && -x $finder ]] || { echo "scaled_output.sh: --kubik, --snapshot and --find must name programs" >&2; exit 2; }

need_tools weston Xvfb xdpyinfo xdotool xwininfo import identify
need_wayland_info

scale=2 density=192 img_w=787 img_h=571
# An emulated build (arm64 under QEMU) runs every program here, the picture
# finder included, several times slower: KUBIK_TIMEOUT_SCALE stretches the waits.
step_timeout_ms=$((5000 * ${KUBIK_TIMEOUT_SCALE:-1}))
start_timeout_ms=$((20000 * ${KUBIK_TIMEOUT_SCALE:-1}))
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-wayland-scale.XXXXXX") || exit 1
xvfb_pid='' weston_pid='' kubik_pid='' keep=1
clean_up_at_exit "screenshots and logs" kubik_pid weston_pid xvfb_pid

# --- the expected frames ---------------------------------------------------------

write_screen "$work/screen.json" 2048 1536 "$density"
snap_sized start --size 10 --distance 200
snap_sized x5 --size 10 --distance 200 --x 5
snap_sized s30_x5 --size 30 --distance 200 --x 5

# --- the compositor ----------------------------------------------------------------

start_private_xvfb 90 160 "$work/xvfb.log" -screen 0 2200x1700x24 || skip_unless_ci "no free display, or Xvfb does not start"
private_runtime_dir
socket=kubik-wayland-scale-$$
unset WAYLAND_DISPLAY WAYLAND_SOCKET QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR \
  QT_ENABLE_HIGHDPI_SCALING

# weston draws the X pointer as its cursor, where it enters and stays: on
# the middle of the top panel, which no window covers and no launcher holds.
xdotool mousemove 1024 12 || fail "xdotool mousemove failed"
# Width and height are the output's logical size: 2048x1536 device pixels.
if ! start_weston "$work/weston-info.txt" --backend=x11-backend.so --use-pixman --width=1024 --height=768 --scale=$scale; then
  keep=0
  skip_unless_ci "weston does not start on this machine: $(weston_logs)"
fi
grep -Eq "scale: $scale\b" "$work/weston-info.txt" || fail "weston's output has no scale $scale (see $work/weston-info.txt)"
output=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')
[[ -n $output ]] || fail "weston's output window is not on the X display"
[[ $(xwininfo -id "$output" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }') == 2048x1536 ]] ||
  fail "weston's output is not 2048x1536 device pixels"
# The X keyboard goes to weston before the program maps, so that weston
# hands it to the window it activates and no later focus change takes it.
timeout 5 xdotool windowfocus --sync "$output" || fail "weston's output window did not take the X focus"
echo "weston on $socket, output scale $scale in X window $output, work directory $work"

# --- the program -------------------------------------------------------------------

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!

# Polls the output until it shows STATE.ppm somewhere, pixel for pixel.
n=0
expect_picture() {
  local state=$1 what=$2 limit=${3:-$step_timeout_ms} where=''
  local deadline=$(($(now_ms) + limit))
  while :; do
    kill -0 "$kubik_pid" 2>/dev/null || fail "$what: kubik has ended"
    ((n++))
    import -window "$output" -depth 8 "$work/shot-$n.ppm" 2>>"$work/import.log" || fail "cannot grab weston's output"
    where=$("$finder" "$work/shot-$n.ppm" "$work/$state.ppm")
    case $? in
      0) echo "ok: $what, at device ($where)"; return 0 ;;
      1) ;;
      *) fail "find_picture cannot compare $work/shot-$n.ppm with $work/$state.ppm" ;;
    esac
    (($(now_ms) < deadline)) || fail "$what: no grab of the output shows $state.ppm (last: $work/shot-$n.ppm)"
    sleep 0.1
  done
}

expect_picture start "the output shows the ${img_w}x$img_h first frame pixel for pixel" "$start_timeout_ms"
turn_and_grow 30

kill -TERM "$kubik_pid"
wait "$kubik_pid" 2>/dev/null
kubik_pid=''
keep=0
echo PASS
