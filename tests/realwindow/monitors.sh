#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window put down across the boundary of two monitors of different
# scale, in a real X session (a private Xvfb): one screen of 2560x1024 split
# into two RandR monitors, LEFT at scale 1.5 and RIGHT at 1
# (QT_SCREEN_SCALE_FACTORS by name). The window opens on LEFT, laid out for
# 144 ppi; then it is put down so that it stands on both, either moved by
# the program xdotool (no window manager) or dragged by its title bar with
# the pointer under openbox. It must then
#  - be laid out for the monitor holding the larger share of its frame as
#    it stood when put down (DENSITY), and stay so: a density change resizes
#    the window about its top left, and that resize must not choose again;
#  - keep its frame's top left where it was put down;
#  - within SETTLE seconds after that, have changed size at most twice and
#    used well under a second of processor time (from /proc/PID/stat).
# A window that takes turns between the two densities fails all three.
#
#   monitors.sh --wm none|openbox --via move|drag --at X --density 96|144
#     [--first X] --kubik PATH --close PATH
#
# --first moves the window there (wholly on one monitor) before it is put
# down at --at, both frame lefts in screen pixels, at the stored top (101).
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

wm=none via=move at='' first='' density='' kubik='' closer=''
parse_options wm=wm via=via at=at first=first density=density kubik=kubik close=closer -- "$@"
[[ -x $kubik && -x $closer ]] || { echo "monitors.sh: --kubik and --close must name programs" >&2; exit 2; }
[[ $wm == none || $wm == openbox ]] || { echo "monitors.sh: --wm is none or openbox" >&2; exit 2; }
[[ $via == move || ($via == drag && $wm == openbox) ]] || { echo "monitors.sh: --via is move, or drag under openbox" >&2; exit 2; }
[[ $at =~ ^[0-9]+$ && $density =~ ^(96|144)$ && $first =~ ^[0-9]*$ ]] || { echo "monitors.sh: --at X and --density 96|144 are needed" >&2; exit 2; }

tools=(Xvfb xdpyinfo xrdb xdotool xwininfo xprop xev xrandr)
[[ $wm == openbox ]] && tools+=(openbox)
need_tools "${tools[@]}"

export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic title only in a UTF-8 locale
step_timeout_ms=5000
start_timeout_ms=20000
settle_s=4
# Processor time allowed over those seconds, in clock ticks: a relayout
# costs a few milliseconds, and the window that took turns used 4.5 s.
ticks=$(getconf CLK_TCK)
cpu_limit=$((ticks / 2))
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-monitors.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' wm_pid='' xev_pid='' keep=1
clean_up_at_exit "logs" xev_pid kubik_pid wm_pid xvfb_pid

# The client area at each density (the stored 521x440, and MulDiv(v, 20, 13)).
declare -A client=([96]="521 440" [144]="802 677")

start_private_xvfb 90 160 "$work/xvfb.log" -screen 0 2560x1024x24 || fail "no free display, or Xvfb does not start"
echo "display $DISPLAY, window manager: $wm, work directory $work"
set_xft_dpi 96
private_runtime_dir
export HOME=$work # openbox keeps its state under HOME
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

{ xrandr --setmonitor LEFT 1280/338x1024/271+0+0 none &&
  xrandr --setmonitor RIGHT 1280/338x1024/271+1280+0 none; } >"$work/xrandr.log" 2>&1 ||
  fail "xrandr cannot split the screen into two monitors (see $work/xrandr.log)"

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if [[ $wm == openbox ]]; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  # shellcheck disable=SC2034 # clean_up ends it by name
  wm_pid=$!
  wait_for 10000 wm_running || fail "openbox did not start (see $work/openbox.log)"
fi

ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0 \
  env QT_SCREEN_SCALE_FACTORS='LEFT=1.5;RIGHT=1' QT_QPA_PLATFORM=xcb "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!
wait_main_window

# The frame around the client area (none without a window manager).
read_frame_extents "$wm"

# Waits until the window's client area is the one of DENSITY; sets win_x,
# win_y (the frame's top left), win_w, win_h.
client_is() {
  local w h
  read -r w h <<<"${client[$1]}"
  read -r win_x win_y win_w win_h < <(window_rect "$main")
  win_x=$((win_x - frame[0])) win_y=$((win_y - frame[2]))
  [[ ${win_w}x$win_h == "${w}x$h" ]]
}
expect_density() {
  wait_for "$step_timeout_ms" client_is "$1" ||
    fail "$2: the window is ${win_w}x$win_h, not ${client[$1]/ /x} (the layout at $1 ppi)"
}

expect_density 144 "opens on LEFT (scale 1.5)"
echo "ok: opens on LEFT at 144 ppi, frame at ($win_x, $win_y), client ${win_w}x$win_h"
top=$win_y
if [[ -n $first ]]; then
  # Kubik's window asks for north-west gravity: a window manager takes a
  # place it is given as its frame's.
  xdotool windowmove "$main" "$first" "$top" || fail "xdotool windowmove failed"
  d=144
  ((first >= 1280)) && d=96
  expect_density "$d" "moved wholly onto $( ((first >= 1280)) && echo RIGHT || echo LEFT)"
  [[ $win_x,$win_y == "$first,$top" ]] || fail "moved to ($first, $top), the frame is at ($win_x, $win_y)"
  echo "ok: moved to ($first, $top), laid out for $d ppi"
fi
size_before="width $win_w, height $win_h"

# Every size the client window takes from here on, as the X server reports it.
xev -id "$main" -event structure >"$work/xev.log" 2>&1 &
xev_pid=$!
sleep 0.3 # xev has selected the events
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$kubik_pid/stat"; }
cpu_start=$(cpu_ticks)

if [[ $via == move ]]; then
  xdotool windowmove "$main" "$at" "$top" || fail "xdotool windowmove failed"
else
  # The title bar's middle row, 60 px into the frame; the pointer goes in
  # steps of 20 px to where the frame's left is AT, and lets go there.
  grab_x=$((win_x + 60)) grab_y=$((win_y + frame[2] / 2))
  xdotool mousemove --sync "$grab_x" "$grab_y" mousedown 1 || fail "xdotool mousedown failed"
  sleep 0.1
  distance=$((at - win_x))
  step=$((distance < 0 ? -20 : 20))
  for ((moved = step; moved * step < distance * step; moved += step)); do
    xdotool mousemove "$((grab_x + moved))" "$grab_y" || fail "xdotool mousemove failed"
    sleep 0.02
  done
  xdotool mousemove --sync "$((grab_x + distance))" "$grab_y" || fail "xdotool mousemove failed"
  sleep 0.1
  xdotool mouseup 1 || fail "xdotool mouseup failed"
fi
sleep "$settle_s"
cpu_used=$(($(cpu_ticks) - cpu_start))
kill "$xev_pid" 2>/dev/null
wait "$xev_pid" 2>/dev/null
xev_pid=''

client_is "$density"
echo "put down at ($at, $top) by $via: frame at ($win_x, $win_y), client ${win_w}x$win_h; $cpu_used of $ticks ticks a second"
# The sizes in order, each counted when it differs from the one before.
changes=$(awk -v last="$size_before" '/ConfigureNotify/ { getline; if (match($0, /width [0-9]+, height [0-9]+/)) {
    s = substr($0, RSTART, RLENGTH); if (s != last) n++; last = s } } END { print n + 0 }' "$work/xev.log")
sizes=$(grep -o 'width [0-9]*, height [0-9]*' "$work/xev.log" | uniq | head -n 8 | paste -sd';')
echo "size changes: $changes (${sizes:-none})"

problems=()
[[ ${win_w}x$win_h == "${client[$density]/ /x}" ]] ||
  problems+=("laid out ${win_w}x$win_h, not ${client[$density]/ /x} (the monitor holding the larger share is at $density ppi)")
[[ $win_x,$win_y == "$at,$top" ]] || problems+=("the frame's top left is ($win_x, $win_y), not ($at, $top) where it was put down")
((changes <= 2)) || problems+=("$changes size changes in $settle_s s, not at most 2")
((cpu_used <= cpu_limit)) || problems+=("$cpu_used ticks of processor time in $settle_s s, not at most $cpu_limit")
((${#problems[@]} == 0)) || fail "$(printf '%s; ' "${problems[@]}")"

close_main "$closer"
((status == 0)) || fail "kubik ended with exit code $status, not 0"
keep=0
echo PASS
