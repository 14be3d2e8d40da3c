#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs kubik.exe under wine in a real X window (a private Xvfb, no window
# manager, a private wine prefix), drives it with real keys from xdotool,
# and compares the image area on the X server, pixel for pixel, with the
# picture kubik_frame draws for the same state.
#
#   realwindow.sh --dpi 96|144 --kubik KUBIK.exe --frame KUBIK_FRAME.exe --wine-dir DIR [--run full|keys|mouse]
#
# DIR holds the build tree's prefix template (tests/support/wine.sh). At
# both densities: the first frame, keys on the bars and closing. With
# --run full (96 dpi): the author box too, by Space and by Enter. With
# --run mouse: the first frame, then the bars' arrows, trough and thumb
# under the pointer (xdotool's buttons), instead of keys. The time from
# exec to the first frame on the screen is printed, not judged.
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/session.sh
. "$here/../support/session.sh"
# shellcheck source=session.sh
. "$here/session.sh"

dpi=96 kubik='' frame='' wine_dir='' run=full
parse_options dpi=dpi kubik=kubik frame=frame wine-dir=wine_dir run=run -- "$@"
[[ -f $kubik && -f $frame && -n $wine_dir ]] || { echo "realwindow.sh: --kubik, --frame and --wine-dir are needed" >&2; exit 2; }
[[ $run == full || $run == keys || $run == mouse ]] || { echo "realwindow.sh: --run is full, keys or mouse" >&2; exit 2; }
need_tools Xvfb xdotool xwininfo import compare wine wineserver python3

windows_layout "$dpi" || { echo "realwindow.sh: no layout known for $dpi dpi" >&2; exit 2; }

# xdotool matches the Cyrillic title only in a UTF-8 locale.
export LC_ALL=C.UTF-8
scale=${KUBIK_TIMEOUT_SCALE:-1}
step_timeout_ms=$((5000 * scale))
start_timeout_ms=$((30000 * scale))

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-wine-${dpi}dpi.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' candidates_pid='' keep=1
clean_up_at_exit "screenshots and logs" kubik_pid candidates_pid xvfb_pid
trap 'stop_wine; clean_up' EXIT

start_private_xvfb 130 170 "$work/xvfb.log" -screen 0 1280x1024x24 ||
  fail "no free display in :130..:170, or Xvfb does not start (log: $work/xvfb.log)"
echo "display $DISPLAY, work directory $work"
private_prefix "$wine_dir" "$dpi"

# The author box, opened by KEY on the focused Button1: one box, centred
# on the screen, one line of text, no icon; Escape closes it and the
# picture is still STATE.
author_box() {
  local key=$1 state=$2 boxes box bx by bw bh parts face
  ! visible_window '^kubik$' || fail "a window named kubik is up before $key on Автор"
  keys "$key"
  wait_window '^kubik$' "$step_timeout_ms" || fail "$key on Автор opened no window titled kubik"
  box=$found
  boxes=$(xdotool search --onlyvisible --name '^kubik$' | wc -l)
  ((boxes == 1)) || fail "$key on Автор opened $boxes windows titled kubik, not one"
  read -r bx by bw bh < <(window_rect "$box")
  # Centred: the box's middle within a pixel of the screen's (1280x1024).
  (( (2 * bx + bw - 1280) ** 2 <= 4 && (2 * by + bh - 1024) ** 2 <= 4 )) ||
    fail "the box ${bw}x$bh at ($bx, $by) is not centred on the 1280x1024 screen"
  face=$(face_colour)
  wait_for "$step_timeout_ms" import -window root -crop "${bw}x$bh+$bx+$by" +repage -depth 8 "$work/box.ppm" ||
    fail "cannot grab the box"
  parts=$(python3 "$here/box_parts.py" "$work/box.ppm" "$face") || fail "box_parts.py: $parts"
  [[ $parts =~ ^lines=1\ text=([0-9]+)\ icon=none\ buttons=1$ ]] && ((BASH_REMATCH[1] <= 16)) ||
    fail "the box shows '$parts', not one line of text (lines=1, at most 16 rows), no icon beside it and one button ($work/box.ppm)"
  echo "ok: $key on Автор opens one box, centred, one line, no icon ($parts)"
  point_at $((bx + bw / 2)) $((by + bh / 2))
  keys Escape
  wait_unmapped "$box" || fail "Escape did not close the author box"
  echo "ok: Escape closes the author box"
  point_at_main
  expect_picture "$state" "the picture is the same after the box"
}

# --- the mouse ---------------------------------------------------------------

# The bars stand in the form's own window (wine gives a child control no X
# window of its own), at the layout's places; their parts are measured
# from their pixels, not taken from the system's metrics.

# measure_bar N: sets arrow (each arrow's width) and thumb_l, thumb_r (the
# thumb's first and last column in the bar) from ScrollBar N's pixels.
measure_bar() {
  local parts
  grab "$bar_x" "${bar_tops[$1 - 1]}" "$bar_w" "$bar_h" "$work/bar$1.ppm" || fail "cannot grab ScrollBar$1"
  parts=$(python3 "$here/bar_parts.py" "$work/bar$1.ppm" 2>&1) || fail "ScrollBar$1: $parts ($work/bar$1.ppm)"
  [[ $parts =~ ^arrow=([0-9]+)\ thumb=([0-9]+)\.\.([0-9]+)$ ]] || fail "bar_parts.py said '$parts'"
  arrow=${BASH_REMATCH[1]} thumb_l=${BASH_REMATCH[2]} thumb_r=${BASH_REMATCH[3]}
}
# bar_point N COLUMN: the screen point on ScrollBar N's middle row at COLUMN.
bar_point() { echo "$((win_x + bar_x + $2)) $((win_y + bar_tops[$1 - 1] + bar_h / 2))"; }
# click_bar N COLUMN: one click of the left button there.
click_bar() {
  # shellcheck disable=SC2046 # two numbers
  xdotool mousemove $(bar_point "$1" "$2") click 1 || fail "xdotool click on ScrollBar$1 failed"
}

# matching_angles SHOT: the X angles, in $work/candidates, whose picture
# SHOT is.
matching_angles() {
  python3 "$here/frame_match.py" "$1" "$work"/candidates/x*.ppm | sed 's/^x\([0-9]*\)_.*/\1/'
}

mouse_run() {
  local track dx x0 y0 i deadline angle found_angles='' fitting=() before
  measure_bar 2
  echo "ScrollBar2: arrows $arrow wide, the thumb at columns $thumb_l..$thumb_r of $bar_w"
  ((thumb_l == arrow && 2 * arrow + thumb_r - thumb_l + 1 < bar_w)) ||
    fail "ScrollBar2 at its Min has its thumb at $thumb_l..$thumb_r, not right of the $arrow-pixel left arrow"
  click_bar 2 $((bar_w - 1 - arrow / 2))
  expect_picture y1 "a click on ScrollBar2's right arrow steps Y up by one: 1"
  click_bar 2 $((bar_w - 1 - arrow / 2))
  expect_picture y2 "a second click there: 2"
  click_bar 2 $((arrow / 2))
  expect_picture y1 "a click on its left arrow steps Y down by one: 1"

  measure_bar 3
  click_bar 3 $(((thumb_r + 1 + bar_w - arrow) / 2))
  expect_picture y1_z1 "a click in ScrollBar3's trough right of the thumb steps Z up by LargeChange (1): 1"

  # The thumb dragged a third of its travel to the right, in steps, with the
  # button held: the picture follows while it moves, and the angle it shows
  # is read back from the picture among all 360.
  measure_bar 1
  track=$((bar_w - 2 * arrow - (thumb_r - thumb_l + 1)))
  dx=$((track / 3))
  read -r x0 y0 < <(bar_point 1 $(((thumb_l + thumb_r) / 2)))
  before=$thumb_l
  xdotool mousemove "$x0" "$y0" mousedown 1 || fail "xdotool mousedown failed"
  for i in 1 2 3 4 5; do
    xdotool mousemove $((x0 + dx * i / 5)) $((y0 + i % 2)) || fail "xdotool mousemove failed"
  done
  wait "$candidates_pid" || fail "kubik_frame failed: $(cat "$work/candidates.log")"
  candidates_pid=''
  deadline=$(($(now_ms) + step_timeout_ms))
  while :; do
    fitting=()
    if grab "$img_x" "$img_y" "$img_w" "$img_h" "$work/drag-screen.ppm"; then
      found_angles=$(matching_angles "$work/drag-screen.ppm" | tr '\n' ' ')
      # The thumb's place stands for a position to within one step: the
      # angle, of those the picture may be (a cube turned by 90 degrees
      # looks the same), that dx pixels of a track of track pixels give.
      for angle in $found_angles; do
        ((angle > 0 && (angle * track - dx * 359) ** 2 <= track ** 2)) && fitting+=("$angle")
      done
    fi
    ((${#fitting[@]} == 1)) && break
    (($(now_ms) < deadline)) || break
    sleep 0.05
  done
  ((${#fitting[@]} == 1)) ||
    fail "dragging ScrollBar1's thumb $dx of $track pixels to the right, with the button held: the picture is X ${found_angles:-none of 0..359} (y1_z1), not the one angle near $((dx * 359 / track)) ($work/drag-screen.ppm)"
  angle=${fitting[0]}
  echo "ok: while the thumb is dragged $dx of $track pixels right, the picture follows: exactly X $angle (y1_z1)"
  xdotool mouseup 1 || fail "xdotool mouseup failed"
  mv "$work/candidates/x${angle}_y1_z1.ppm" "$work/candidates/x$((angle - 1))_y1_z1.ppm" "$work/" ||
    fail "no picture for X $angle"
  expect_picture "x${angle}_y1_z1" "after the button is let go, X stays $angle"
  measure_bar 1
  (((thumb_l - before - dx) ** 2 <= 1)) ||
    fail "the thumb stands at column $thumb_l after the drag, not $dx right of $before, where the pointer took it"
  echo "ok: the thumb stands where the pointer left it (column $thumb_l)"
  click_bar 1 $(((arrow + thumb_l) / 2))
  expect_picture "x$((angle - 1))_y1_z1" "a click in the trough left of the thumb steps X down by LargeChange (1): $((angle - 1))"
}

# --- the run ---------------------------------------------------------------

if [[ $run == mouse ]]; then
  snap start y1 y2 y1_z1
elif ((dpi == 96)) && [[ $run == full ]]; then
  snap start x5 x4 x6 x359 y3 y3_z359 y3_z359_d190 s500_d871_y3_z359 s500_d10000_y3_z359 s499_d9980_y3_z359
else
  snap start x5 x4 x6 x359 s500_d871_x359
fi

start_program "$kubik"
if [[ $run == mouse ]]; then
  # Every picture the drag may end on, made while the program starts.
  mkdir "$work/candidates" || fail "cannot make $work/candidates"
  for ((angle = 0; angle < 360; angle++)); do
    candidates+=("x${angle}_y1_z1" "$work/candidates/x${angle}_y1_z1.ppm")
  done
  wine "$frame" "$img_w" "$img_h" "${candidates[@]}" >"$work/candidates.log" 2>&1 &
  candidates_pid=$!
fi
find_main
expect_picture start "first frame at $dpi dpi: size 10, distance 200, angles 0" "$start_timeout_ms"
echo "first frame on the screen $(($(now_ms) - started)) ms after exec"
point_at_main

if [[ $run == mouse ]]; then
  mouse_run
  close_with_alt_f4
  keep=0
  echo PASS
  exit 0
fi

press 5 Right
expect_picture x5 "ScrollBar1 has the focus at start: Right x5 turns X to 5"
keys Left
expect_picture x4 "Left turns X back to 4"
keys Down Down Up
expect_picture x5 "Down x2, Up: Down steps up and Up down, as Right and Left: X 5"
keys Next
expect_picture x6 "Page Down steps X up by LargeChange (1): 6"
keys Prior Prior
expect_picture x4 "Page Up x2 steps X down: 4"
keys End
expect_picture x359 "End turns X to its Max, 359"

if [[ $run != full || $dpi != 96 ]]; then
  keys Tab Tab Tab Tab End
  expect_picture s500_d871_x359 "Tab x4 reaches ScrollBar5: End sizes to 500, and the distance bar's new range moves it to 871"
else
  keys Home
  expect_picture start "Home turns X to its Min, 0"
  keys Tab
  press 3 Right
  expect_picture y3 "Tab to ScrollBar2: Right x3 turns Y to 3"
  keys Tab End
  expect_picture y3_z359 "Tab to ScrollBar3: End turns Z to 359"
  keys Tab
  press 10 Left
  expect_picture y3_z359_d190 "Tab to ScrollBar4: Left x10 moves the eye to 190"
  keys Tab End
  expect_picture s500_d871_y3_z359 "Tab to ScrollBar5: End sizes to 500, and the distance bar's new range moves it to 871"
  keys shift+Tab End
  expect_picture s500_d10000_y3_z359 "Shift+Tab back to ScrollBar4: End moves the eye to its new Max, 10000"
  keys Tab Tab
  author_box space s500_d10000_y3_z359
  # The focus came back to Автор with the window.
  keys shift+Tab Left
  expect_picture s499_d9980_y3_z359 "after the box, Shift+Tab to ScrollBar5: Left sizes to 499, the eye clamps to 9980"
  keys Tab
  author_box Return s499_d9980_y3_z359
fi

close_with_alt_f4
keep=0
echo PASS
