#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program in a real X window (a private Xvfb, no window
# manager), drives it with real keyboard and mouse input (xdotool), and
# compares the screen with the picture kubik_snapshot draws for the same
# state, pixel for pixel.
#
#   realwindow.sh --dpi 96|144 --kubik PATH --snapshot PATH --close PATH
#                 --icons DATA_DIR [--screenshot OUT.png --committed PNG]
#
# At 96 dpi: the first frame, keys on the focused bars, thumb drags, the
# author box, a last state for the screenshot (written to OUT.png, and
# compared with the committed one), and closing. At 144 dpi: the scaled
# first frame and closing. At both: the window's icon (_NET_WM_ICON) holds
# the seven bitmaps of io.kubik.Kubik that the build draws into
# DATA_DIR/icons/hicolor, although no icon theme the program can see has
# them (it runs as from the build tree).
#
# Every wait polls with a deadline; nothing relies on a fixed sleep. On a
# failure the screenshots, diffs and logs stay in the directory it names.
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

dpi=96 kubik='' snapshot='' closer='' screenshot='' committed='' icons=''
parse_options dpi=dpi kubik=kubik snapshot=snapshot close=closer screenshot=screenshot committed=committed \
  icons=icons -- "$@"
[[ -x $kubik && -x $snapshot && -x $closer ]] || { echo "realwindow.sh: --kubik, --snapshot and --close must name programs" >&2; exit 2; }
[[ -f $icons/icons/hicolor/index.theme ]] || { echo "realwindow.sh: --icons must name a folder with icons/hicolor/index.theme" >&2; exit 2; }
[[ -z $screenshot || -f $committed ]] || { echo "realwindow.sh: --screenshot needs --committed, the picture to compare with" >&2; exit 2; }

for tool in Xvfb:xvfb xdpyinfo:x11-utils xprop:x11-utils xwininfo:x11-utils xrdb:x11-xserver-utils \
  xdotool:xdotool import:imagemagick compare:imagemagick convert:imagemagick; do
  need_tool "${tool%%:*}" "${tool#*:}"
done

# The client area and the picture's place in it: the stored layout at 96
# dpi (outer 529x467 less a 4-pixel frame and a 19-pixel caption), and at
# 144 dpi every size and place scaled by the new text height over the old,
# MulDiv(v, 20, 13).
case $dpi in
  96) client_w=521 client_h=440 img_x=88 img_y=136 img_w=409 img_h=297 ;;
  144) client_w=802 client_h=677 img_x=135 img_y=209 img_w=629 img_h=457 ;;
  *) echo "realwindow.sh: no layout known for $dpi dpi" >&2; exit 2 ;;
esac

# xdotool matches the Cyrillic title only in a UTF-8 locale.
export LC_ALL=C.UTF-8

step_timeout_ms=5000
start_timeout_ms=20000 # a cold start of a sanitizer build on a busy machine

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-realwindow-${dpi}dpi.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' keep=1 started=${EPOCHREALTIME//[.,]/}
clean_up_at_exit "screenshots and logs" kubik_pid xvfb_pid

# --- the X server ------------------------------------------------------

start_xvfb() {
  start_private_xvfb 90 120 "$work/xvfb.log" -screen 0 1280x1024x24 ||
    fail "no free display in :90..:120, or Xvfb does not start (last log: $work/xvfb.log)"
}

# --- pictures -------------------------------------------------------------

# A state is named by tokens: sN size, dN distance, xN yN zN angles; what
# it leaves out has its start value (s10 d200, angles 0). "start" is all
# start values.
state_args() {
  local size=10 distance=200 token args=()
  for token in ${1//_/ }; do
    case $token in
      start) ;;
      s*) size=${token#s} ;;
      d*) distance=${token#d} ;;
      x* | y* | z*) args+=("--${token:0:1}" "${token:1}") ;;
      *) echo "realwindow.sh: bad state '$1'" >&2; exit 2 ;;
    esac
  done
  echo --size "$size" --distance "$distance" "${args[@]}"
}

# Writes $work/STATE.ppm for every STATE given: what Image1 holds there.
snap() {
  local state pids=() i=0 status
  for state; do
    # shellcheck disable=SC2046 # state_args gives words on purpose
    QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" "$snapshot" $(state_args "$state") \
      "$work/$state.ppm" >"$work/snapshot-$state.log" 2>&1 &
    pids+=($!)
  done
  for state; do
    wait "${pids[i++]}" && continue
    status=$?
    fail "kubik_snapshot $(state_args "$state") ended with status $status (see $work/snapshot-$state.log)"
  done
}

# The window's _NET_WM_ICON holds ARGB pictures, each as width, height and
# pixels: one for each size the build draws, and the 64x64 one must be the
# build's 64x64 PNG, pixel for pixel.
expect_icon() {
  local size=64 NL=$'\n' png=$icons/icons/hicolor/64x64/apps/io.kubik.Kubik.png
  xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/icon.txt" 2>&1 ||
    fail "xprop cannot read the window's _NET_WM_ICON: $(cat "$work/icon.txt")"
  tr -s ', ' '\n\n' <"$work/icon.txt" | awk -v want="$size" '
    $1 !~ /^[0-9]+$/ { next } # the property name and "="
    { v[n++] = $1 }
    END {
      for (i = 0; i + 1 < n; i += 2 + v[i] * v[i + 1]) {
        sizes = sizes " " v[i] "x" v[i + 1]
        if (v[i] != want || v[i + 1] != want) continue
        printf "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", want, want
        for (j = i + 2; j < i + 2 + want * want; j++) {
          p = v[j] + 0
          printf "%c%c%c%c", int(p / 65536) % 256, int(p / 256) % 256, p % 256, int(p / 16777216) % 256
        }
        found = 1
      }
      print sizes > "/dev/stderr"
      exit !found
    }' >"$work/icon.pam" 2>"$work/icon-sizes.txt" ||
    fail "the window's _NET_WM_ICON has no ${size}x$size picture (it has:$(cat "$work/icon-sizes.txt")${NL}$(head -c 200 "$work/icon.txt"))"
  local want_sizes='' drawn
  for drawn in 16 24 32 48 64 128 256; do
    [[ -f $icons/icons/hicolor/${drawn}x$drawn/apps/io.kubik.Kubik.png ]] ||
      fail "the build drew no ${drawn}x$drawn icon into $icons/icons/hicolor"
    want_sizes+=" ${drawn}x$drawn"
  done
  [[ $(tr ' ' '\n' <"$work/icon-sizes.txt" | sort -u | sort -n | xargs) == "$(tr ' ' '\n' <<<"$want_sizes" | sort -n | xargs)" ]] ||
    fail "the window's _NET_WM_ICON has the sizes$(cat "$work/icon-sizes.txt"), not$want_sizes"
  ae=$(differing_pixels "$png" "$work/icon.pam" "$work/icon-diff.png")
  [[ $ae == 0 ]] || fail "the window's ${size}x$size icon differs from $png ($ae pixels; $work/icon.pam, diff $work/icon-diff.png)"
  echo "ok: the window's _NET_WM_ICON is the program's own io.kubik.Kubik (sizes:$(cat "$work/icon-sizes.txt"))"
}

# --- input ---------------------------------------------------------------

keys() {
  xdotool key --delay 15 "$@" || fail "xdotool key $* failed"
}

# Presses KEY N times.
press() {
  local n=$1 key=$2 list=() i
  for ((i = 0; i < n; i++)); do list+=("$key"); done
  keys "${list[@]}"
}

focus() {
  timeout 5 xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"
}

# Presses the left button at client (X0, Y), moves in steps to (X1, Y) and
# releases there.
drag() {
  local x0=$((win_x + $1)) y=$((win_y + $2)) x1=$((win_x + $3)) steps=6 i
  local args=(mousemove "$x0" "$y" mousedown 1 sleep 0.05)
  for ((i = 1; i <= steps; i++)); do
    args+=(mousemove $((x0 + (x1 - x0) * i / steps)) "$y" sleep 0.03)
  done
  args+=(mouseup 1)
  xdotool "${args[@]}" || fail "xdotool drag failed"
}

click() {
  xdotool mousemove $((win_x + $1)) $((win_y + $2)) click 1 || fail "xdotool click failed"
}

# Sets found to the first visible window whose name matches REGEX, once
# there is one; fails at once if kubik ends meanwhile.
wait_window() {
  local deadline=$(($(now_ms) + $2)) status
  while :; do
    visible_window "$1" && return 0
    if ! kill -0 "$kubik_pid" 2>/dev/null; then
      wait "$kubik_pid"
      status=$?
      kubik_pid=''
      fail "kubik ended with status $status while a window named $1 was awaited"
    fi
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

# Waits until window ID is no longer mapped (or no longer exists).
wait_unmapped() {
  local deadline=$(($(now_ms) + step_timeout_ms))
  while xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

# --- the run ---------------------------------------------------------------

start_xvfb
echo "display $DISPLAY, work directory $work"
# Qt reads the density from Xft.dpi, not from the server.
set_xft_dpi "$dpi"
xrdb -query | grep -Eq "^Xft\.dpi:[[:space:]]*$dpi\$" || fail "Xft.dpi did not stick: $(xrdb -query)"

# The offscreen screen that stands in for this display when drawing the
# expected pictures.
write_screen "$work/screen.json" 1280 1024 "$dpi"
private_runtime_dir
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
# No icon theme with Kubik's icon in it, wherever one is installed: the
# window's icon must come from the program itself.
mkdir -p "$work/no-data"
export XDG_DATA_DIRS=$work/no-data XDG_DATA_HOME=$work/no-data

if ((dpi == 96)); then
  snap start x5 s50_x5 s50_x359 s50 s50_x1 s50_x1_y3 s50_x1_y4 s50_x1_y4_z359 \
    s50_x30_y30_z15 s50_d300_x30_y30_z15
else
  snap start
fi

# libxkbcommon-x11 strndup()s unterminated, length-bounded keymap names,
# which ASan's strict_string_checks takes for an overflow; the check stays
# on for everything but the program on X.
xcb_asan_options=${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0
ASAN_OPTIONS=$xcb_asan_options QT_QPA_PLATFORM=xcb "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!
wait_window '^Кубик$' "$start_timeout_ms" || fail "no visible window named Кубик within $((start_timeout_ms / 1000)) s"
main=$found
read -r win_x win_y win_w win_h < <(window_rect "$main")
echo "main window $main at ($win_x, $win_y), ${win_w}x$win_h"
[[ ${win_w}x$win_h == "${client_w}x$client_h" ]] || fail "the window is ${win_w}x$win_h, not ${client_w}x$client_h"
focus "$main"
expect_picture start "first frame: size 10, distance 200, angles 0" "$start_timeout_ms"
expect_icon "$main"

if ((dpi == 96)); then
  # A cube of size 10 looks the same one degree either way; the steps are
  # counted on a cube of size 50, where every degree shows.
  press 5 Right
  expect_picture x5 "ScrollBar1 has the focus at start: Right x5 turns X away from 0"
  keys Tab Tab Tab Tab
  press 40 Right
  expect_picture s50_x5 "Tab x4 reaches ScrollBar5: Right x40 grows the size to 50; X is 5"
  keys shift+Tab shift+Tab shift+Tab shift+Tab
  keys End
  expect_picture s50_x359 "Shift+Tab x4 back to ScrollBar1: End turns X to 359"
  keys Home
  expect_picture s50 "Home on ScrollBar1 turns X to 0"
  keys Left Right
  expect_picture s50_x1 "Left at 0 stays at 0: Left, Right turns X to 1"
  keys Tab
  press 3 Right
  expect_picture s50_x1_y3 "Tab to ScrollBar2: Right x3 turns Y to 3"
  keys Next Next Prior
  expect_picture s50_x1_y4 "Page Down x2, Page Up step Y by 1 each: 4"

  # ScrollBar3 sits at client (152, 64), 337x16. Under Fusion at 96 dpi its
  # arrow buttons are 13 wide and the thumb 28: bar x 13..40 at the minimum,
  # 295..322 at the maximum.
  drag $((152 + 20)) $((64 + 8)) $((152 + 337 + 150))
  expect_picture s50_x1_y4_z359 "thumb of ScrollBar3 dragged past the right end turns Z to 359"
  drag $((152 + 315)) $((64 + 8)) -80
  expect_picture s50_x1_y4 "thumb of ScrollBar3 dragged past the left end turns Z back to 0"

  ! visible_window '^kubik$' || fail "a window named kubik is up before the author button is pressed"
  click $((8 + 37)) $((136 + 12)) # Button1, client (8, 136), 75x25
  wait_window '^kubik$' "$step_timeout_ms" || fail "the author button opened no window titled kubik"
  box=$found
  # xdotool matches names without regard to case.
  [[ $(xdotool getwindowname "$box") == kubik ]] || fail "the box is titled '$(xdotool getwindowname "$box")', not 'kubik'"
  echo "ok: the author button opens a box titled kubik"
  focus "$box"
  keys Return
  wait_unmapped "$box" || fail "Return did not close the author box"
  echo "ok: Return closes the author box"
  expect_picture s50_x1_y4 "the picture is the same after the author box"

  # A turned cube for the screenshot. The closed box left the window
  # without focus; a press on the thumb gives the bar the focus without
  # moving it (at X 1 the thumb is still at bar x 13..41).
  focus "$main"
  click $((152 + 20)) $((16 + 8)) # ScrollBar1, client (152, 16), 337x17
  xdotool mousemove 1279 1023 # no hover highlight in the screenshot
  press 29 Right
  keys Tab
  press 26 Right
  keys Tab
  press 15 Right
  expect_picture s50_x30_y30_z15 "a click on the thumb focuses ScrollBar1; keys turn to X 30, Y 30, Z 15"
  keys Tab
  press 100 Right
  expect_picture s50_d300_x30_y30_z15 "Tab to ScrollBar4: Right x100 moves the eye to 300"

  if [[ -n $screenshot ]]; then
    mkdir -p "$(dirname "$screenshot")" || fail "cannot make the directory of $screenshot"
    # Two grabs in a row that agree: the window has settled.
    deadline=$(($(now_ms) + step_timeout_ms))
    grab 0 0 "$win_w" "$win_h" "$work/window-a.ppm" || fail "cannot grab the window"
    while :; do
      grab 0 0 "$win_w" "$win_h" "$work/window-b.ppm" || fail "cannot grab the window"
      [[ $(differing_pixels "$work/window-a.ppm" "$work/window-b.ppm" null:) == 0 ]] && break
      (($(now_ms) < deadline)) || fail "the window does not settle for the screenshot"
      mv "$work/window-b.ppm" "$work/window-a.ppm"
      sleep 0.1
    done
    convert "$work/window-b.ppm" "$screenshot" || fail "cannot write $screenshot"
    echo "screenshot: $screenshot"
    # The README shows the committed one: it must be what the window shows.
    ae=$(differing_pixels "$committed" "$work/window-b.ppm" "$work/screenshot-diff.png")
    [[ $ae == 0 ]] ||
      fail "$committed is stale: $ae pixels differ from the window (diff $work/screenshot-diff.png); copy $screenshot over it"
    echo "ok: $committed is what the window shows"
  fi
fi

close_main "$closer"
((status == 0)) || fail "kubik ended with exit code $status after WM_DELETE_WINDOW, not 0"
echo "ok: closing the window ends kubik with exit code 0"

keep=0
echo "PASS ($(( ($(now_ms) - started / 1000) / 1000 )) s)"
