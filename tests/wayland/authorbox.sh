#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The author box on Wayland, under real input: a click on the author button
# opens it as a child of the main window (xdg_toplevel.set_parent), a click
# on the main window leaves it visible and on top, it leaves the program
# idle, and Escape then closes it.
#
#   authorbox.sh --kubik PATH --snapshot PATH --find PATH --cover PATH
#
# Weston's headless backend has no seat that input could come from, so
# this runs weston's X11 backend in a private Xvfb and sends real X input
# (xdotool) into weston's window, which weston passes on to its clients.
# Weston 10's X11 backend takes the pointer's place from the X enter event
# only, not from motion inside its window, so each click moves the pointer
# out of the window and back in first.
#
# The output is 720 x 560 so that wherever weston puts the two windows (it
# places new ones at random), the box overlaps the main window: "on top"
# is then read from screenshots as the main window's pixels the box hides
# staying hidden after the click. What Wayland does not give a client, the
# box's place, is not checked.
#
# Skips (exit 77) only when a tool is missing or weston cannot start, and
# then only outside CI. On a failure the screenshots and logs stay in the
# directory it names.
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
# shellcheck source=../support/weston.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/weston.sh"

kubik='' snapshot='' finder='' cover=''
parse_options kubik=kubik snapshot=snapshot find=finder cover=cover -- "$@"
[[ -x $kubik && -x $snapshot && -x $finder && -x $cover ]] ||
  { echo "authorbox.sh: --kubik, --snapshot, --find and --cover must name programs" >&2; exit 2; }

need_tools Xvfb xdpyinfo xdotool weston weston-screenshooter
need_wayland_info

step_timeout_ms=5000
start_timeout_ms=20000
out_w=720 out_h=560

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-wayland-box.XXXXXX") || exit 1
xvfb_pid='' weston_pid='' kubik_pid='' keep=1 protocol_log=1
clean_up_at_exit "screenshots and logs" kubik_pid weston_pid xvfb_pid

# --- the compositor, inside an X server -----------------------------------------

private_runtime_dir
export HOME=$work
socket=kubik-wayland-box-$$
unset WAYLAND_DISPLAY WAYLAND_SOCKET QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR

start_private_xvfb 90 120 "$work/xvfb.log" -screen 0 1024x768x24 ||
  fail "no free display in :90..:120, or Xvfb does not start (last log: $work/xvfb.log)"
# --debug opens the screenshooter to any client.
if ! start_weston /dev/null --backend=x11-backend.so --use-pixman --width=$out_w --height=$out_h --debug; then
  weston_logs
  keep=0
  skip_unless_ci "weston's X11 backend does not start here"
fi
# Weston's window on the X screen, where X input for weston goes.
wx=0 wy=0
read -r wx wy < <(xwininfo -root -tree | awk '/Weston Compositor/ { split($NF, p, "+"); print p[2], p[3]; exit }')
echo "weston on $socket in X display $DISPLAY at ($wx, $wy), work directory $work"

# A click at output (X, Y): out of weston's window, back in there, click.
# Between clicks the pointer rests on the panel's right end, where weston
# draws it away from every window in the screenshots.
outside() { xdotool mousemove $((wx + out_w + 100)) $((wy + out_h + 100)) sleep 0.1 || fail "xdotool mousemove failed"; }
park() {
  outside
  xdotool mousemove $((wx + out_w - 2)) $((wy + 10)) sleep 0.1 || fail "xdotool mousemove failed"
}
click() {
  outside
  xdotool mousemove $((wx + $1)) $((wy + $2)) sleep 0.2 click 1 sleep 0.1 || fail "xdotool click failed"
  park
}
park

# Takes a screenshot into FILE once two in a row agree.
n=0
shoot() {
  local a b
  while :; do
    ((n++))
    b=$work/shot-$n.png
    screenshot "$b"
    if [[ -n ${a:-} ]] && cmp -s <(convert "$a" rgb:-) <(convert "$b" rgb:-); then
      cp "$b" "$1"
      return 0
    fi
    a=$b
    sleep 0.2
  done
}

# --- the program -------------------------------------------------------------------

write_screen "$work/screen.json" "$out_w" "$out_h" 96
QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" "$snapshot" --size 10 --distance 200 "$work/start.ppm" \
  >"$work/snapshot.log" 2>&1 || fail "kubik_snapshot did not run (see $work/snapshot.log)"

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!

# The first frame on the screen: the main window's place.
where=''
on_screen() {
  kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended before its first frame reached the screen"
  shoot "$work/before.png"
  where=$("$finder" "$work/before.png" "$work/start.ppm")
}
wait_for "$start_timeout_ms" on_screen || fail "no screenshot shows the first frame (last: $work/before.png)"
read -r ix iy <<<"$where"
# Image1 sits at (88, 136) in the 521 x 440 client area, Button1 at (8, 136), 75 x 25.
client_x=$((ix - 88)) client_y=$((iy - 136))
echo "ok: the main window's client area is at ($client_x, $client_y)"

# The protocol: the box's toplevel, its parent, and its surface's commits.
# (libwayland writes an object interface@id up to 1.22, interface#id after.)
toplevel_of() { # the xdg_toplevel whose title is $1
  awk -v title="$1" '
    function id(prefix) { match($0, prefix "[@#][0-9]+"); return substr($0, RSTART, RLENGTH) }
    / -> xdg_toplevel[@#][0-9]+\./ && index($0, ".set_title(\"" title "\")") { t = id("xdg_toplevel") }
    END { print t }' "$work/kubik.log"
}
main=$(toplevel_of 'Кубик')
[[ -n $main ]] || fail "no toplevel titled Кубик in the protocol log"

click $((client_x + 8 + 37)) $((client_y + 136 + 12))
box_up() { [[ -n $(toplevel_of kubik) ]]; }
wait_for "$step_timeout_ms" box_up || fail "the author button opened no toplevel titled kubik"
box=$(toplevel_of kubik)
parent=$(grep -F " -> $box.set_parent(" "$work/kubik.log" | tail -n 1 | sed 's/.*set_parent(\(.*\)).*/\1/')
[[ $parent == "$main" ]] || fail "the box $box is not a child of the main window $main (set_parent: ${parent:-never sent})"
echo "ok: the box $box is a child of the main window $main (xdg_toplevel.set_parent)"

# The box on the screen: the main window's pixels it hides.
sleep 0.5
shoot "$work/with.png"
read -r _ covered _ _ _ free_x free_y < <("$cover" "$work/before.png" "$work/with.png" "$work/with.png" \
  "$client_x" "$client_y" 521 440 "$ix" "$iy" 409 297) || fail "box_cover cannot read the screenshots"
((covered >= 1000)) || fail "the box hides only $covered pixels of the main window (screenshot $work/with.png)"
[[ $free_x != - ]] || fail "the box leaves no point of the main window open to click (screenshot $work/with.png)"
echo "ok: the box is on the screen over the main window, hiding $covered of its pixels"

# Idle with the box open: hardly a commit on its surface.
surface=$(awk -v t="$box" '
  / -> xdg_wm_base[@#][0-9]+\.get_xdg_surface\(/ { x = $0; sub(/.*new id /, "", x); sub(/,.*/, "", x); s = $0; sub(/.*, /, "", s); sub(/\).*/, "", s); of[x] = s }
  / -> xdg_surface[@#][0-9]+\.get_toplevel\(/ { x = $0; sub(/.*-> /, "", x); sub(/\.get_toplevel.*/, "", x); tl = $0; sub(/.*new id /, "", tl); sub(/\).*/, "", tl); if (tl == t) print of[x] }
' "$work/kubik.log")
[[ -n $surface ]] || fail "no surface found for $box"
commits() { grep -cF " -> $surface.commit()" "$work/kubik.log"; }
c0=$(commits)
sleep 2
c1=$(commits)
((c1 - c0 <= 5)) || fail "with nothing happening the box committed $((c1 - c0)) frames in 2 s"
echo "ok: the open box leaves kubik idle ($((c1 - c0)) commits in 2 s)"

# A click on the main window, where the box leaves it open.
click "$free_x" "$free_y"
sleep 0.5
shoot "$work/after.png"
read -r _ covered _ reverted _ < <("$cover" "$work/before.png" "$work/with.png" "$work/after.png" \
  "$client_x" "$client_y" 521 440 "$ix" "$iy" 409 297) || fail "box_cover cannot read the screenshots"
((reverted * 10 <= covered)) ||
  fail "after a click on the main window at ($free_x, $free_y) $reverted of the $covered pixels the box hid show the main window again: it went under (screenshots $work/with.png, $work/after.png)"
echo "ok: a click on the main window at ($free_x, $free_y) leaves the box on top ($reverted of $covered hidden pixels shown again)"
kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended"

# Escape closes it, wherever weston gave the keyboard after the click.
xdotool key Escape || fail "xdotool key failed"
closed() { grep -qF " -> $box.destroy()" "$work/kubik.log"; }
wait_for "$step_timeout_ms" closed || fail "Escape did not close the box"
main_again() {
  shoot "$work/closed.png"
  [[ $("$finder" "$work/closed.png" "$work/start.ppm") == "$ix $iy" ]]
}
wait_for "$step_timeout_ms" main_again || fail "after Escape the main window's picture is not whole again (screenshot $work/closed.png)"
echo "ok: Escape closes the box, and the main window shows whole again"

for complaint in 'The Wayland connection broke' 'AddressSanitizer' 'runtime error:'; do
  ! grep -qF "$complaint" "$work/kubik.log" || fail "kubik's output has '$complaint'"
done
keep=0
echo PASS
