#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the window opens on a screen of a given size, in a real X session
# (a private Xvfb at 96 dpi), with or without a window manager (openbox,
# optionally keeping a margin at the top of the screen free, which it takes
# out of its _NET_WORKAREA). The window's frame (title bar and borders from
# _NET_FRAME_EXTENTS; none without a window manager) must stand at AT, and
# stay there, the client area at its stored 521x440: never resized to fit.
#
#   placement.sh --screen WxH --wm none|openbox [--top-margin N] --at X,Y
#     --kubik PATH --close PATH
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

screen='' wm=none margin=0 at='' kubik='' closer=''
parse_options screen=screen wm=wm top-margin=margin at=at kubik=kubik close=closer -- "$@"
[[ -x $kubik && -x $closer ]] || { echo "placement.sh: --kubik and --close must name programs" >&2; exit 2; }
[[ $wm == none || $wm == openbox ]] || { echo "placement.sh: --wm is none or openbox" >&2; exit 2; }
[[ $screen =~ ^[0-9]+x[0-9]+$ && $at =~ ^[0-9]+,[0-9]+$ && $margin =~ ^[0-9]+$ ]] ||
  { echo "placement.sh: --screen WxH and --at X,Y are needed" >&2; exit 2; }
[[ $wm == openbox || $margin == 0 ]] || { echo "placement.sh: a margin needs a window manager" >&2; exit 2; }

tools=(Xvfb xdpyinfo xrdb xdotool xwininfo xprop)
[[ $wm == openbox ]] && tools+=(openbox)
need_tools "${tools[@]}"

export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic title only in a UTF-8 locale
step_timeout_ms=5000
start_timeout_ms=20000
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-placement.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' wm_pid='' keep=1
clean_up_at_exit "logs" kubik_pid wm_pid xvfb_pid

start_private_xvfb 90 160 "$work/xvfb.log" -screen 0 "${screen}x24" || fail "no free display, or Xvfb does not start"
set_xft_dpi 96
private_runtime_dir
export HOME=$work # openbox keeps its state under HOME
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='
}
if [[ $wm == openbox ]]; then
  config=/etc/xdg/openbox/rc.xml
  [[ -r $config ]] || skip_unless_ci "no $config to start openbox from"
  # The stock configuration with the margin asked for.
  sed "/<margins>/,/<\/margins>/s|<top>[0-9]*</top>|<top>$margin</top>|" "$config" >"$work/rc.xml"
  grep -q "<top>$margin</top>" "$work/rc.xml" || fail "$config has no <margins><top> to set"
  openbox --sm-disable --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
  # shellcheck disable=SC2034 # clean_up ends it by name
  wm_pid=$!
  wait_for 10000 wm_running || fail "openbox did not start (see $work/openbox.log)"
fi
area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\3x\4+\1+\2/p')
echo "display $DISPLAY of $screen, window manager: $wm, free area ${area:-the screen}"

ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0 \
  QT_QPA_PLATFORM=xcb "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!
wait_main_window

# The frame around the client area (none without a window manager).
read_frame_extents "$wm"

# The frame's top left and the client area's size, as "X,Y WxH".
placed() {
  local x y w h
  read -r x y w h < <(window_rect "$main")
  now="$((x - frame[0])),$((y - frame[2])) ${w}x$h"
}
at_place() { placed && [[ $now == "$at 521x440" ]]; }
wait_for "$step_timeout_ms" at_place || fail "the frame stands at ${now% *} with a client area of ${now#* }, not at $at with 521x440"
sleep 1 # nothing moves it again
placed
[[ $now == "$at 521x440" ]] || fail "the frame went on to ${now% *} (client area ${now#* })"
echo "ok: frame $((521 + frame[0] + frame[1]))x$((440 + frame[2] + frame[3])) at $at, client area 521x440"

close_main "$closer"
((status == 0)) || fail "kubik ended with exit code $status, not 0"
keep=0
echo PASS
