#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs kubik.exe under wine in a real X window (a private Xvfb, no window
# manager, a private wine prefix), drives it with real keys from xdotool,
# and compares the image area on the X server, pixel for pixel, with the
# picture kubik_frame draws for the same state.
#
#   realwindow.sh --dpi 96|144 --kubik KUBIK.exe --frame KUBIK_FRAME.exe --wine-dir DIR [--run full|keys]
#
# DIR holds the build tree's prefix template (tests/support/wine.sh). At
# both densities: the first frame, keys on the bars and closing. With
# --run full (96 dpi): the author box too, by Space and by Enter. The time
# from exec to the first frame on the screen is printed, not judged.
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/session.sh
. "$here/../support/session.sh"

dpi=96 kubik='' frame='' wine_dir='' run=full
parse_options dpi=dpi kubik=kubik frame=frame wine-dir=wine_dir run=run -- "$@"
[[ -f $kubik && -f $frame && -n $wine_dir ]] || { echo "realwindow.sh: --kubik, --frame and --wine-dir are needed" >&2; exit 2; }
need_tools Xvfb xdotool xwininfo import compare wine wineserver python3

# The client area and the image's place in it. At 96 dpi the stored
# layout: outer 529x467 less the designer's 4-pixel frame and 19-pixel
# caption. At 144 dpi the font is MulDiv(-11, 144, 96) = -17, which
# measures 21 (wine's Tahoma, ascent 17 + descent 4), so every place and
# size is MulDiv(v, 21, 13).
case $dpi in
  96) client_w=521 client_h=440 img_x=88 img_y=136 img_w=409 img_h=297 ;;
  144) client_w=842 client_h=711 img_x=142 img_y=220 img_w=661 img_h=480 ;;
  *) echo "realwindow.sh: no layout known for $dpi dpi" >&2; exit 2 ;;
esac

# xdotool matches the Cyrillic title only in a UTF-8 locale.
export LC_ALL=C.UTF-8
scale=${KUBIK_TIMEOUT_SCALE:-1}
step_timeout_ms=$((5000 * scale))
start_timeout_ms=$((30000 * scale))

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-wine-${dpi}dpi.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' keep=1
clean_up_at_exit "screenshots and logs" kubik_pid xvfb_pid
stop_wine() { [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]] && wineserver -k 2>/dev/null; }
trap 'stop_wine; clean_up' EXIT

start_private_xvfb 130 170 "$work/xvfb.log" -screen 0 1280x1024x24 ||
  fail "no free display in :130..:170, or Xvfb does not start (log: $work/xvfb.log)"
echo "display $DISPLAY, work directory $work"

# --- the prefix: the template's files linked, its registry copied --------

"$here/../support/wine.sh" --dir "$wine_dir" --make-template || fail "no wine prefix template in $wine_dir"
template=$(cd "$wine_dir" && pwd)/template
cp -al "$template" "$work/prefix" || fail "cannot link the template into $work/prefix"
for reg in "$work/prefix"/*.reg; do
  cp --remove-destination "$template/${reg##*/}" "$reg" || fail "cannot copy $reg"
done
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The density wine gives every program (GetDpiForWindow, LOGPIXELSY).
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >"$work/reg.log" 2>&1 ||
  fail "cannot set LogPixels: $(cat "$work/reg.log")"

# --- pictures --------------------------------------------------------------

# Writes $work/STATE.ppm for every STATE (kubik_frame's tokens).
snap() {
  local args=() state
  for state; do args+=("$state" "$work/$state.ppm"); done
  wine "$frame" "$img_w" "$img_h" "${args[@]}" >"$work/frame.log" 2>&1 ||
    fail "kubik_frame failed: $(cat "$work/frame.log")"
}

# Grabs rectangle X Y W H of the client area into FILE.
grab() {
  import -window root -crop "$3x$4+$((win_x + $1))+$((win_y + $2))" +repage -depth 8 "$5" 2>>"$work/import.log"
}

# Polls the image area until it equals STATE.ppm; fails after the limit.
expect_picture() {
  local state=$1 what=$2 limit=${3:-$step_timeout_ms}
  local shot=$work/$state-screen.ppm diff=$work/$state-diff.png deadline=$(($(now_ms) + limit)) ae='no screenshot'
  while :; do
    kill -0 "$kubik_pid" 2>/dev/null || fail "$what: kubik has ended"
    if grab "$img_x" "$img_y" "$img_w" "$img_h" "$shot"; then
      ae=$(compare -metric AE "$work/$state.ppm" "$shot" "$diff" 2>&1)
      if [[ $ae == 0 ]]; then
        echo "ok: $what"
        return 0
      fi
    fi
    (($(now_ms) >= deadline)) && break
    sleep 0.05
  done
  fail "$what: after $((limit / 1000)) s the image area still differs from $state.ppm ($ae pixels; screen $shot, diff $diff)"
}

keys() { xdotool key --delay 20 "$@" || fail "xdotool key $* failed"; }
press() {
  local n=$1 key=$2 list=() i
  for ((i = 0; i < n; i++)); do list+=("$key"); done
  keys "${list[@]}"
}
# Focus follows the pointer under wine without a window manager.
point_at() { xdotool mousemove "$1" "$2" || fail "xdotool mousemove failed"; }
point_at_main() { point_at $((win_x + img_x + img_w / 2)) $((win_y + img_y + img_h / 2)); }

wait_window() {
  local deadline=$(($(now_ms) + $2))
  while :; do
    visible_window "$1" && return 0
    kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended while a window named $1 was awaited"
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}
wait_unmapped() {
  local deadline=$(($(now_ms) + step_timeout_ms))
  while xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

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
  # The dialog face is the form's own background: a pixel left of Button1's row.
  import -window root -crop "1x1+$((win_x + 2))+$((win_y + img_y + img_h - 2))" -depth 8 txt:- >"$work/face.txt" 2>&1
  face=$(grep -o '([0-9]*,[0-9]*,[0-9]*' "$work/face.txt" | head -1 | tr -d '(')
  wait_for "$step_timeout_ms" import -window root -crop "${bw}x$bh+$bx+$by" +repage -depth 8 "$work/box.ppm" ||
    fail "cannot grab the box"
  parts=$(python3 "$here/box_parts.py" "$work/box.ppm" "$face") || fail "box_parts.py: $parts"
  [[ $parts =~ ^lines=1\ text=([0-9]+)$ ]] && ((BASH_REMATCH[1] <= 16)) ||
    fail "the box shows '$parts', not one line of text (lines=1, at most 16 rows) and no icon beside it ($work/box.ppm)"
  echo "ok: $key on Автор opens one box, centred, one line, no icon ($parts)"
  point_at $((bx + bw / 2)) $((by + bh / 2))
  keys Escape
  wait_unmapped "$box" || fail "Escape did not close the author box"
  echo "ok: Escape closes the author box"
  point_at_main
  expect_picture "$state" "the picture is the same after the box"
}

# --- the run ---------------------------------------------------------------

if ((dpi == 96)) && [[ $run == full ]]; then
  snap start x5 x4 x6 x359 y3 y3_z359 y3_z359_d190 s500_d871_y3_z359 s500_d10000_y3_z359 s499_d9980_y3_z359
else
  snap start x5 x4 x6 x359 s500_d871_x359
fi

started=$(now_ms)
wine "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!
wait_window '^Кубик$' "$start_timeout_ms" || fail "no visible window named Кубик within $((start_timeout_ms / 1000)) s"
main=$found
read -r outer_x outer_y outer_w outer_h < <(window_rect "$main")
# Wine draws the frame itself (no window manager): the X window is the
# outer frame, as wide on the left, right and bottom, the caption on top.
border=$(((outer_w - client_w) / 2))
((outer_w - client_w >= 0 && (outer_w - client_w) % 2 == 0 && outer_h - client_h - border > border)) ||
  fail "the window's frame is ${outer_w}x$outer_h, which holds no ${client_w}x$client_h client area"
win_x=$((outer_x + border)) win_y=$((outer_y + outer_h - client_h - border))
echo "main window ${outer_w}x$outer_h at ($outer_x, $outer_y); client area at ($win_x, $win_y)"
expect_picture start "first frame at $dpi dpi: size 10, distance 200, angles 0" "$start_timeout_ms"
echo "first frame on the screen $(($(now_ms) - started)) ms after exec"
point_at_main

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

point_at_main
keys alt+F4
wait_for 10000 ended "$kubik_pid" || fail "kubik still runs 10 s after Alt+F4"
wait "$kubik_pid"
status=$?
kubik_pid=''
((status == 0)) || fail "kubik ended with exit code $status after Alt+F4, not 0"
echo "ok: closing the window (Alt+F4) ends kubik with exit code 0"
keep=0
echo PASS
