#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The author box on a real X server (a private Xvfb), with or without a
# window manager (openbox): a real click on the author button opens it,
# and then
#  - its outer frame (title bar included, from _NET_FRAME_EXTENTS) stands in
#    the middle of the screen's free area (_NET_WORKAREA), its top left
#    exactly floor((area - frame) / 2) into it; without a window manager the
#    window's own rectangle does;
#  - it is a transient of the main window (WM_TRANSIENT_FOR);
#  - the credit stands on one line and the OK button has no icon (read from
#    a grab of the box);
#  - it leaves the program idle (no layout or paint going round);
#  - Escape closes it.
#
#   authorbox.sh --dpi 96|144 --wm none|openbox --kubik PATH --lines PATH
#
# Prints the box's offset from the centre. Every wait polls with a
# deadline. On a failure the grabs and logs stay in the directory it names.
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

dpi=96 wm=none kubik='' lines=''
parse_options dpi=dpi wm=wm kubik=kubik lines=lines -- "$@"
[[ -x $kubik && -x $lines ]] || { echo "authorbox.sh: --kubik and --lines must name programs" >&2; exit 2; }

# Button1's centre in the client area: (8, 136) 75x25 in the stored layout,
# every value scaled by MulDiv(v, 20, 13) at 144 dpi.
case $dpi in
  96) button_x=45 button_y=148 ;;
  144) button_x=69 button_y=228 ;;
  *) echo "authorbox.sh: no layout known for $dpi dpi" >&2; exit 2 ;;
esac
tools=(Xvfb xdpyinfo xrdb xdotool xwininfo xprop import)
case $wm in
  none) ;;
  openbox) tools+=(openbox) ;;
  *) echo "authorbox.sh: --wm is none or openbox" >&2; exit 2 ;;
esac
need_tools "${tools[@]}"

export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic title only in a UTF-8 locale
step_timeout_ms=5000
start_timeout_ms=20000

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-authorbox-$dpi-$wm.XXXXXX") || exit 1
xvfb_pid='' wm_pid='' kubik_pid='' keep=1
clean_up_at_exit "grabs and logs" kubik_pid wm_pid xvfb_pid

# --- the session -------------------------------------------------------------

start_private_xvfb 90 120 "$work/xvfb.log" -screen 0 1280x1024x24 ||
  fail "no free display in :90..:120, or Xvfb does not start (last log: $work/xvfb.log)"
set_xft_dpi "$dpi"
private_runtime_dir
export HOME=$work # openbox keeps its state under HOME
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORMTHEME

# Ready once it has said what part of the screen is free.
wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q =
}
if [[ $wm == openbox ]]; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  # shellcheck disable=SC2034 # clean_up ends it by name
  wm_pid=$!
  wait_for 10000 wm_running || fail "openbox did not start (see $work/openbox.log)"
fi
echo "display $DISPLAY at $dpi dpi, window manager: $wm"

# The free area: _NET_WORKAREA's first rectangle, else the whole screen.
read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA 2>/dev/null |
  sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
if [[ -z ${area_w:-} ]]; then
  [[ $wm == none ]] || fail "openbox sets no _NET_WORKAREA"
  read -r area_w area_h < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
  area_x=0 area_y=0
fi
echo "free area ${area_w}x$area_h+$area_x+$area_y"

# --- the program -------------------------------------------------------------

ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0 QT_QPA_PLATFORM=xcb "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!

# Sets found to the first visible window whose whole name is NAME.
named() {
  kill -0 "$kubik_pid" 2>/dev/null || fail "kubik has ended"
  visible_window "^$1\$"
}
# Sets x y w h: window ID's client rectangle on the screen.
client_rect() { read -r x y w h < <(window_rect "$1"); }

wait_for "$start_timeout_ms" named 'Кубик' || fail "no window named Кубик"
main=$found
client_rect "$main"
main_x=$x main_y=$y
xdotool mousemove $((main_x + button_x)) $((main_y + button_y)) click 1 || fail "xdotool click failed"
wait_for "$step_timeout_ms" named kubik || fail "the author button opened no box titled kubik"
box=$found
echo "main window $main at ($main_x, $main_y), box $box"

# --- where it stands ------------------------------------------------------------

# Sets frame (left right top bottom), the outer rectangle fx fy fw fh and
# its offset from the area's centre in half pixels, dx2 dy2.
measure() {
  client_rect "$box"
  frame=$(xprop -id "$box" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  local left=0 right=0 top=0 bottom=0
  [[ -n $frame ]] && IFS=, read -r left right top bottom <<<"$frame"
  fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
  dx2=$((2 * fx + fw - 2 * area_x - area_w)) dy2=$((2 * fy + fh - 2 * area_y - area_h))
}
# The middle, to the pixel: the frame's left edge floor((area - frame) / 2)
# into the area, its top the same; an odd leftover half pixel goes to the
# right and the bottom.
floor_half() { # floor(v / 2), for negative v too
  local v=$1
  ((v >= 0)) && echo $((v / 2)) || echo $(((v - 1) / 2))
}
centred() {
  measure
  want_x=$((area_x + $(floor_half $((area_w - fw))))) want_y=$((area_y + $(floor_half $((area_h - fh)))))
  [[ $wm == none || -n $frame ]] && ((fx == want_x && fy == want_y))
}
half() { # a length in half pixels, printed in pixels
  local v=$1 sign=''
  ((v < 0)) && sign=- v=$((-v))
  echo "$sign$((v / 2))$( ((v % 2)) && echo .5)"
}
# The window manager may still move it once the frame is known: it must
# come to rest in the middle.
if ! wait_for "$step_timeout_ms" centred; then
  fail "the box's frame ${fw}x$fh+$fx+$fy (extents ${frame:-none}) is $(half "$dx2"), $(half "$dy2") px off the centre; its top left should be ($want_x, $want_y)"
fi
# And it stays there, the same size: watched for 2 s.
rest="${fw}x$fh+$fx+$fy"
deadline=$(($(now_ms) + 2000))
while (($(now_ms) < deadline)); do
  sleep 0.05
  measure
  [[ ${fw}x$fh+$fx+$fy == "$rest" ]] || fail "the box does not keep still: ${rest}, then ${fw}x$fh+$fx+$fy"
done
echo "ok: the box's outer frame ${fw}x$fh+$fx+$fy (extents ${frame:-none}) is $(half "$dx2"), $(half "$dy2") px off the centre"

transient=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # *//p')
[[ -n $transient ]] && (($(printf '%d' "$transient") == main)) ||
  fail "the box is not a transient of the main window (WM_TRANSIENT_FOR: ${transient:-none}, main $main)"
echo "ok: the box is a transient of the main window"

# An open box leaves the program idle: no layout or paint going round.
ticks() { awk '{ print $14 + $15 }' "/proc/$kubik_pid/stat"; }
t0=$(ticks)
sleep 2
t1=$(ticks)
(((t1 - t0) * 100 / ($(getconf CLK_TCK) * 2) <= 10)) ||
  fail "with the box open kubik used $(((t1 - t0) * 100 / ($(getconf CLK_TCK) * 2)))% of a processor for 2 s, not idle"
echo "ok: the open box leaves kubik idle ($((t1 - t0)) clock ticks in 2 s)"

# --- what it shows -----------------------------------------------------------

# Polled until it shows what it should: a grab may catch it half painted.
grab() { import -window root -crop "${w}x$h+$x+$y" +repage "$work/box.png" 2>>"$work/import.log"; }
bands='no grab' green='no grab'
shows_credit() {
  grab || return 1
  read -r _ bands _ green < <("$lines" "$work/box.png") || fail "box_lines cannot read the grab $work/box.png"
  ((bands == 2 && green == 0))
}
if ! wait_for "$step_timeout_ms" shows_credit; then
  [[ $bands == 2 ]] || fail "the grab shows $bands bands of text, not the credit's one line and OK's (grab $work/box.png)"
  fail "the box shows $green green pixels: an icon on the OK button (grab $work/box.png)"
fi
echo "ok: the credit stands on one line"
echo "ok: the OK button shows text only"

# --- closing -----------------------------------------------------------------

timeout 5 xdotool windowfocus --sync "$box" || fail "the box did not take the focus"
xdotool key Escape || fail "xdotool key failed"
gone() { ! xwininfo -id "$box" 2>/dev/null | grep -q 'Map State: IsViewable'; }
wait_for "$step_timeout_ms" gone || fail "Escape did not close the box"
echo "ok: Escape closes the box"
kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended with the box"

keep=0
echo PASS
