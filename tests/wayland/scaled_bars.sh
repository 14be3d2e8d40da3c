#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The scroll bars on a Wayland output of scale 2 against the same bars on
# X11 at 192 ppi: both lay the window out at 192 ppi in device pixels, and
# the bars must show the same device pixels, their arrows the fine 192-ppi
# triangle and not the 96-ppi one magnified. One private Xvfb holds first
# the X11 session (Xft.dpi 192, so a device ratio of 1), then weston's X11
# backend with --scale=2 (a device ratio of 2) and the program on Wayland in
# it. In each grab the first frame is found, and each bar is cut out beside
# it where that platform's layout puts it.
#
# The Wayland window's controls stand on whole logical pixels, two device
# pixels each, so a length the 192-ppi layout makes odd comes out one pixel
# longer there (a bar 31 rows high is 32, one at row 31 starts at 32). Each bar is compared
# from its own top left corner, less its bottom two rows, where that row
# falls: the edges, the arrows, the thumb and the focus ring of the focused bar.
#
#   scaled_bars.sh --kubik PATH --snapshot PATH --find PATH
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
[[ -x $kubik && -x $snapshot && -x $finder ]] || { echo "scaled_bars.sh: --kubik, --snapshot and --find must name programs" >&2; exit 2; }

need_tools weston Xvfb xdpyinfo xrdb xdotool xwininfo import compare convert identify
need_wayland_info

density=192 img_w=787 img_h=571
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic title only in UTF-8
step_timeout_ms=$((5000 * ${KUBIK_TIMEOUT_SCALE:-1}))
start_timeout_ms=$((20000 * ${KUBIK_TIMEOUT_SCALE:-1}))
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-scaled-bars.XXXXXX") || exit 1
xvfb_pid='' weston_pid='' kubik_pid='' keep=1
clean_up_at_exit "screenshots and logs" kubik_pid weston_pid xvfb_pid

# --- the layout at 192 ppi ----------------------------------------------------------

# MulDiv(v, 25, 13), the stored layout's rule from 96 ppi (text height 13)
# to 192 (25); on Wayland that length as whole logical pixels of two.
on_x11() { echo $(((2 * $1 * 25 + 13) / 26)); }
on_wayland() { local d; d=$(on_x11 "$1"); echo $((2 * ((d + 1) / 2))); }
# The stored layout: Image1 at (88, 136); the bars at left 152, 337 wide,
# at these tops and heights.
bar_tops=(16 40 64 88 112) bar_heights=(17 17 16 16 16)

write_screen "$work/screen.json" 2048 1536 "$density"
snap_sized start --size 10 --distance 200

start_private_xvfb 90 160 "$work/xvfb.log" -screen 0 2200x1700x24 || skip_unless_ci "no free display, or Xvfb does not start"
private_runtime_dir
unset WAYLAND_DISPLAY WAYLAND_SOCKET QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR \
  QT_ENABLE_HIGHDPI_SCALING
echo "display $DISPLAY, work directory $work"

# find_first_frame WHAT WINDOW: polls grabs of X window WINDOW (root: the
# screen) until one shows start.ppm; sets shot to it and at to "X Y" there.
n=0
find_first_frame() {
  local what=$1 window=$2 deadline=$(($(now_ms) + start_timeout_ms))
  while :; do
    kill -0 "$kubik_pid" 2>/dev/null || fail "$what: kubik has ended"
    ((n++))
    shot=$work/shot-$n.ppm
    import -window "$window" -depth 8 "$shot" 2>>"$work/import.log" || fail "cannot grab X window $window"
    at=$("$finder" "$shot" "$work/start.ppm")
    case $? in
      0) echo "ok: $what shows the ${img_w}x$img_h first frame at ($at)"; return 0 ;;
      1) ;;
      *) fail "find_picture cannot compare $shot with $work/start.ppm" ;;
    esac
    (($(now_ms) < deadline)) || fail "$what: no grab shows start.ppm (last: $shot)"
    sleep 0.1
  done
}

# cut_bars SIDE LENGTH_RULE: from $shot, each bar beside the frame at $at as
# that layout places it, into $work/SIDE-barN.ppm, 648 wide and two rows
# shorter than the shorter of the two sides' bars. The picture itself keeps
# its exact device place on both, its widget reaching round it.
cut_bars() {
  local side=$1 rule=$2 pic_x pic_y i left top rows cut ink
  read -r pic_x pic_y <<<"$at"
  for i in "${!bar_tops[@]}"; do
    left=$((pic_x + $("$rule" 152) - $(on_x11 88)))
    top=$((pic_y + $("$rule" "${bar_tops[i]}") - $(on_x11 136)))
    rows=$(($(on_x11 "${bar_heights[i]}") - 2))
    cut=$work/$side-bar$((i + 1)).ppm
    convert "$shot" -crop "$(on_x11 337)x$rows+$left+$top" +repage "$cut" || fail "cannot cut bar $((i + 1)) out of $shot"
    # A cut that missed the bar on both sides would compare equal too.
    ink=$(convert "$cut" -fill white +opaque black -format '%[fx:round((1 - mean) * w * h)]' info:)
    ((ink > 0)) || fail "the cut of bar $((i + 1)) at ($left, $top) in $shot shows no arrow"
  done
}

# --- X11 at 192 ppi: a device ratio of 1 -------------------------------------------

set_xft_dpi "$density"
QT_QPA_PLATFORM=xcb "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!
wait_main_window
timeout 5 xdotool windowfocus --sync "$main" || fail "the X11 window did not take the focus"
# The focus ring shows in the active window's colours.
sleep 0.3
find_first_frame "X11 at $density ppi" root
cut_bars x11 on_x11
kill -TERM "$kubik_pid"
wait "$kubik_pid" 2>/dev/null
kubik_pid=''

# --- Wayland, an output of scale 2 -----------------------------------------------

socket=kubik-scaled-bars-$$
# weston draws the X pointer as its cursor: on the top panel, off the window.
xdotool mousemove 1024 12 || fail "xdotool mousemove failed"
if ! start_weston "$work/weston-info.txt" --backend=x11-backend.so --use-pixman --width=1024 --height=768 --scale=2; then
  keep=0
  skip_unless_ci "weston does not start on this machine: $(weston_logs)"
fi
grep -Eq "scale: 2\b" "$work/weston-info.txt" || fail "weston's output has no scale 2 (see $work/weston-info.txt)"
output=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')
[[ -n $output ]] || fail "weston's output window is not on the X display"
# The X keyboard goes to weston first, so that the window it activates
# shows the focus ring in the active colours, as the X11 one did.
timeout 5 xdotool windowfocus --sync "$output" || fail "weston's output window did not take the X focus"

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!
find_first_frame "Wayland at scale 2" "$output"
cut_bars wayland on_wayland

# --- the same pixels -----------------------------------------------------------------

# A frame found a moment before the bars were drawn: grab again until the
# bars agree or the time is up.
deadline=$(($(now_ms) + step_timeout_ms))
while :; do
  differing=()
  for i in 1 2 3 4 5; do
    ae=$(differing_pixels "$work/x11-bar$i.ppm" "$work/wayland-bar$i.ppm" "$work/bar$i-diff.png")
    [[ $ae == 0 ]] || differing+=("bar $i: $ae pixels")
  done
  ((${#differing[@]} == 0)) && break
  (($(now_ms) < deadline)) || fail "the bars differ between X11 at $density ppi and Wayland at scale 2: ${differing[*]} (see $work/bar*-diff.png)"
  sleep 0.1
  find_first_frame "Wayland at scale 2" "$output"
  cut_bars wayland on_wayland
done
echo "ok: the five bars show the same device pixels on Wayland at scale 2 as on X11 at $density ppi, the focused one too"

kill -TERM "$kubik_pid"
wait "$kubik_pid" 2>/dev/null
kubik_pid=''
keep=0
echo PASS
