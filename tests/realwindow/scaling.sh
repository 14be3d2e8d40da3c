#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One display scale in a real X session (a private Xvfb, no window
# manager): the user's scale settings as the environment and Xft.dpi give
# them, the density they come to, and the window laid out for it. Checks
# the window's place and size, then the picture on screen pixel for pixel
# against the frame kubik_snapshot draws at that density, at the start and
# after real keys (xdotool): one bitmap pixel to one screen pixel, nothing
# magnified.
#
#   scaling.sh --xft-dpi N --density D [--env NAME=VALUE]...
#              --font-height PATH --kubik PATH --snapshot PATH --close PATH
#
# D is the density the settings ask for (Xft.dpi or 96 under a screen's own
# factor, times the factors). The expected layout follows from the height
# of the layout's font at D, as this system's font engine measures it
# (font_text_height at MulDiv(11, D, 96) pixels), by the stored layout's
# rule.
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

xft_dpi='' density='' font_height='' kubik='' snapshot='' closer='' envs=()
parse_options xft-dpi=xft_dpi density=density font-height=font_height env=envs+ \
  kubik=kubik snapshot=snapshot close=closer -- "$@"
[[ -x $font_height && -x $kubik && -x $snapshot && -x $closer ]] ||
  { echo "scaling.sh: --font-height, --kubik, --snapshot and --close must name programs" >&2; exit 2; }
[[ $xft_dpi =~ ^[0-9]+$ && $density =~ ^[0-9]+$ ]] ||
  { echo "scaling.sh: --xft-dpi and --density take whole numbers" >&2; exit 2; }

need_tools Xvfb xdpyinfo xrdb xdotool xwininfo import compare convert identify

# MulDiv(v, n, d) for positive values: rounded half up.
muldiv() { echo $(((2 * $1 * $2 + $3) / (2 * $3))); }
scaled() { muldiv "$1" "$text_height" 13; }

font_pixels=$(muldiv 11 "$density" 96)
text_height=$(env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI QT_QPA_PLATFORM=offscreen \
  "$font_height" "$font_pixels" 2>/dev/null)
[[ $text_height =~ ^[0-9]+$ ]] || { echo "scaling.sh: font_text_height measured no height at $font_pixels pixels" >&2; exit 2; }

# The stored layout: client area 521x440 (outer 529x467 less the frame),
# Image1 at (88, 136), 409x297, all scaled by H/13 unless H is 13.
client_w=$(scaled 521) client_h=$(scaled 440)
img_x=$(scaled 88) img_y=$(scaled 136) img_w=$(scaled 409) img_h=$(scaled 297)

export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic title only in UTF-8
step_timeout_ms=5000
start_timeout_ms=20000

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-scaling.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' keep=1
clean_up_at_exit "screenshots and logs" kubik_pid xvfb_pid

echo "settings: Xft.dpi $xft_dpi ${envs[*]}; density $density, text height $text_height (font at $font_pixels px)"
echo "expected: client ${client_w}x$client_h, image ${img_w}x$img_h at ($img_x, $img_y)"

# --- the expected frames, drawn offscreen at the density ----------------------

write_screen "$work/screen.json" 1920 1440 "$density"
snap_sized start --size 10 --distance 200
snap_sized x5 --size 10 --distance 200 --x 5
snap_sized s30_x5 --size 30 --distance 200 --x 5

# --- the session -----------------------------------------------------------------

start_private_xvfb 90 160 "$work/xvfb.log" -screen 0 1920x1440x24 ||
  fail "no free display in :90..:160, or Xvfb does not start"
echo "display $DISPLAY, work directory $work"
set_xft_dpi "$xft_dpi"
private_runtime_dir
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0 \
  env "${envs[@]}" QT_QPA_PLATFORM=xcb "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!

wait_main_window
read -r win_x win_y win_w win_h < <(window_rect "$main")
echo "main window at ($win_x, $win_y), ${win_w}x$win_h"
[[ $win_x,$win_y == 93,101 ]] || fail "the window is at ($win_x, $win_y), not at the stored place (93, 101) in screen pixels"
[[ ${win_w}x$win_h == "${client_w}x$client_h" ]] || fail "the window is ${win_w}x$win_h, not ${client_w}x$client_h"
timeout 5 xdotool windowfocus --sync "$main" || fail "the window did not take the focus"

expect_picture start "first frame, pixel for pixel at ${img_w}x$img_h" "$start_timeout_ms"

# The bitmap as the screen shows it: the box round its black outline, found
# in the image area and a margin about it.
margin=4
grab $((img_x - margin)) $((img_y - margin)) $((img_w + 2 * margin)) $((img_h + 2 * margin)) "$work/around.ppm" ||
  fail "cannot grab the image area"
box=$(convert "$work/around.ppm" -fill white +opaque black -trim -format '%wx%h%O' info: 2>&1)
[[ $box == "${img_w}x$img_h+$margin+$margin" ]] || fail "the outline on screen is $box, not ${img_w}x$img_h+$margin+$margin"
echo "ok: the bitmap measures ${img_w}x$img_h on screen at client ($img_x, $img_y)"

turn_and_grow 15

close_main "$closer"
((status == 0)) || fail "kubik ended with exit code $status, not 0"
keep=0
echo PASS
