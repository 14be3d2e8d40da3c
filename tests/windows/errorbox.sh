#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# An error escaping an event handler, under wine in a real X window (a
# private Xvfb and prefix, as realwindow.sh): kubik_faulty.exe is the
# program's window with ScrollBar2's handler failing at position 3. Keys
# take ScrollBar2 there, twice; each time one stop box must show the
# application's title, the stop icon, the error's text and one OK button,
# and close (by Enter, then by Escape), leaving a window that still works
# and closes with exit code 0.
#
#   errorbox.sh --faulty KUBIK_FAULTY.exe --probe BOX_PROBE.exe --frame KUBIK_FRAME.exe --wine-dir DIR
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/session.sh
. "$here/../support/session.sh"
# shellcheck source=session.sh
. "$here/session.sh"

faulty='' probe='' frame='' wine_dir=''
parse_options faulty=faulty probe=probe frame=frame wine-dir=wine_dir -- "$@"
[[ -f $faulty && -f $probe && -f $frame && -n $wine_dir ]] ||
  { echo "errorbox.sh: --faulty, --probe, --frame and --wine-dir are needed" >&2; exit 2; }
need_tools Xvfb xdotool xwininfo import compare wine wineserver python3
windows_layout 96

export LC_ALL=C.UTF-8
scale=${KUBIK_TIMEOUT_SCALE:-1}
step_timeout_ms=$((5000 * scale))
start_timeout_ms=$((30000 * scale))

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-wine-errorbox.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' keep=1
clean_up_at_exit "screenshots and logs" kubik_pid xvfb_pid
trap 'stop_wine; clean_up' EXIT

start_private_xvfb 130 170 "$work/xvfb.log" -screen 0 1280x1024x24 ||
  fail "no free display in :130..:170, or Xvfb does not start (log: $work/xvfb.log)"
echo "display $DISPLAY, work directory $work"
private_prefix "$wine_dir" 96

# The title rule: the file name to its first full stop, every letter but
# the first in lower case.
name=${faulty##*/}
name=${name%%.*}
rest=${name:1}
title=${name:0:1}${rest,,}

snap start y2 y4 y4_z1
start_program "$faulty"
find_main
expect_picture start "first frame" "$start_timeout_ms"
point_at_main

# fault_box KEYS CLOSE PICTURE: KEYS take ScrollBar2 to 3; one box must
# come up and hold the right parts, the key CLOSE closes it, and the
# picture is still PICTURE (the handler failed before it drew).
fault_box() {
  local keys_to_fault=$1 close=$2 picture=$3 box bx by bw bh boxes face parts
  ! visible_window "^$title\$" || fail "a window titled $title is up before the fault"
  # shellcheck disable=SC2086 # a list of keys
  keys $keys_to_fault
  wait_window "^$title\$" "$step_timeout_ms" || fail "$keys_to_fault: ScrollBar2 at 3 opened no window titled $title"
  box=$found
  read -r bx by bw bh < <(window_rect "$box")
  echo "$keys_to_fault: a box ${bw}x$bh at ($bx, $by), titled $title"

  # What the box holds, as the Windows API reads it.
  wine "$probe" "$title" >"$work/probe.txt" 2>"$work/probe.log" || fail "box_probe failed: $(cat "$work/probe.log")"
  tr -d '\r' <"$work/probe.txt" | LC_ALL=C sort >"$work/probe-sorted.txt"
  printf '%s\n' 'button OK' 'icon' 'text test fault' 'windows 1' >"$work/probe-expected.txt"
  cmp -s "$work/probe-expected.txt" "$work/probe-sorted.txt" ||
    fail "not one box titled $title holding an icon, the text 'test fault' and one button OK; box_probe read:
$(cat "$work/probe.txt")"
  echo "ok: one box titled $title (the application's title): an icon, the text 'test fault', one button OK"
  boxes=$(xdotool search --onlyvisible --name "^$title\$" | wc -l)
  ((boxes == 1)) || fail "$boxes X windows titled $title, not one"

  # What it shows: one line beside the stop icon, one button.
  face=$(face_colour)
  wait_for "$step_timeout_ms" import -window root -crop "${bw}x$bh+$bx+$by" +repage -depth 8 "$work/box.ppm" ||
    fail "cannot grab the box"
  parts=$(python3 "$here/box_parts.py" "$work/box.ppm" "$face") || fail "box_parts.py: $parts"
  [[ $parts =~ ^lines=1\ text=([0-9]+)\ icon=red\ buttons=1$ ]] && ((BASH_REMATCH[1] <= 16)) ||
    fail "the box shows '$parts', not one line of text (at most 16 rows) beside the red stop icon and one button ($work/box.ppm)"
  echo "ok: it shows one line of text beside the stop icon, and one button ($parts)"
  point_at $((bx + bw / 2)) $((by + bh / 2))
  keys "$close"
  wait_unmapped "$box" || fail "$close did not close the box"
  echo "ok: $close closes the box"
  point_at_main
  # The box stands over the picture's middle: checked once it has gone,
  # and no other may come in its place.
  wait_for "$step_timeout_ms" picture_or_box "$picture" ||
    fail "after the box, the picture is not $picture ($work/after-box.ppm)"
  ((box_count == 0)) || fail "a second box titled $title came up after the first was closed"
  echo "ok: no second box; the picture is still $picture"
}

# picture_or_box STATE: true once the image area is STATE, or a box titled
# $title is up (box_count 1).
picture_or_box() {
  box_count=0
  if visible_window "^$title\$"; then
    box_count=1
    return 0
  fi
  grab "$img_x" "$img_y" "$img_w" "$img_h" "$work/after-box.ppm" &&
    [[ $(differing_pixels "$work/$1.ppm" "$work/after-box.ppm" null:) == 0 ]]
}

# A second box would hold the window (it is modal): keys would not reach
# the bars, and the pictures after each box would not come.
fault_box "Tab Right Right Right" Return y2
keys Right
expect_picture y4 "the failing bar goes on: Right moves it to 4, and its handler draws Y 4"
fault_box Left Escape y4
keys Tab Right
expect_picture y4_z1 "another bar still turns the cube: Tab to ScrollBar3, Right turns Z to 1"
! visible_window "^$title\$" || fail "a second box titled $title came up after the first was closed"
echo "ok: no box is left"

close_with_alt_f4
keep=0
echo PASS
