#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The scale changing under a running window, in a real X session (a private
# Xvfb, no window manager). The window opens laid out for 96 ppi; when its
# scale becomes 1.5 it lays itself out for 144 ppi and draws the view it
# had at the new size; back at 1 it is as it was. Each picture is checked
# on screen pixel for pixel against kubik_snapshot's frame at that density,
# with real keys (xdotool) between the changes. The change is one of:
#
#   move       the screen split into two RandR monitors, LEFT at scale 1
#              and RIGHT at 1.5 (QT_SCREEN_SCALE_FACTORS by name, as KDE
#              sets it); the window is moved from one to the other
#   xsettings  the desktop's Xft/DPI setting (XSETTINGS, as GNOME and KDE
#              change it) goes from 96 to 144 and back while it runs
#
#   rescale.sh --change move|xsettings --kubik PATH --snapshot PATH --close PATH
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

change=move kubik='' snapshot='' closer=''
parse_options change=change kubik=kubik snapshot=snapshot close=closer -- "$@"
[[ -x $kubik && -x $snapshot && -x $closer ]] || { echo "rescale.sh: --kubik, --snapshot and --close must name programs" >&2; exit 2; }
[[ $change == move || $change == xsettings ]] || { echo "rescale.sh: --change is move or xsettings" >&2; exit 2; }

tools=(Xvfb xdpyinfo xrdb xdotool xwininfo import compare identify)
[[ $change == move ]] && tools+=(xrandr) || tools+=(xsettingsd)
need_tools "${tools[@]}"

export LC_ALL=C.UTF-8
step_timeout_ms=5000
start_timeout_ms=20000
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-rescale-$change.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' settings_pid='' keep=1
clean_up_at_exit "screenshots and logs" kubik_pid settings_pid xvfb_pid

# The layout at each density: client area, Image1's place and size (the
# stored layout at 96 ppi; at 144 the font of 17 pixels is 20 high, so every
# value is MulDiv(v, 20, 13)).
declare -A layout=([96]="521 440 88 136 409 297" [144]="802 677 135 209 629 457")

# Expected frames: DENSITY STATE kubik_snapshot-options...
snap() {
  local density=$1 state=$2 json=$work/screen-$1.json
  shift 2
  write_screen "$json" 1920 1440 "$density"
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI QT_QPA_PLATFORM="offscreen:configfile=$json" \
    "$snapshot" "$@" "$work/$state-$density.ppm" >"$work/snapshot.log" 2>&1 || fail "kubik_snapshot $* failed"
}
snap 96 start --size 10 --distance 200
snap 144 x5 --size 10 --distance 200 --x 5
snap 144 s30_x5 --size 30 --distance 200 --x 5
snap 96 s30_x5 --size 30 --distance 200 --x 5

start_private_xvfb 90 160 "$work/xvfb.log" -screen 0 3200x1440x24 || fail "no free display, or Xvfb does not start"
echo "display $DISPLAY, work directory $work"
set_xft_dpi 96
private_runtime_dir
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
settings=()

# Xft/DPI in XSETTINGS is in 1/1024 of a dot per inch.
set_desktop_dpi() {
  echo "Xft/DPI $(($1 * 1024))" >"$work/xsettingsd.conf"
  if [[ -z $settings_pid ]]; then
    xsettingsd -c "$work/xsettingsd.conf" >"$work/xsettingsd.log" 2>&1 &
    settings_pid=$!
    local deadline=$(($(now_ms) + step_timeout_ms))
    until grep -q 'Took ownership' "$work/xsettingsd.log"; do
      kill -0 "$settings_pid" 2>/dev/null && (($(now_ms) < deadline)) || fail "xsettingsd does not start (see $work/xsettingsd.log)"
      sleep 0.05
    done
  else
    kill -HUP "$settings_pid" || fail "xsettingsd has ended"
  fi
}

if [[ $change == move ]]; then
  # The server's own monitor over the whole screen stays; Qt takes each
  # window's screen from the monitor it is on.
  { xrandr --setmonitor LEFT 1280/338x1440/381+0+0 none &&
    xrandr --setmonitor RIGHT 1920/507x1440/381+1280+0 none; } >"$work/xrandr.log" 2>&1 ||
    fail "xrandr cannot split the screen into two monitors (see $work/xrandr.log)"
  settings=(QT_SCREEN_SCALE_FACTORS='LEFT=1;RIGHT=1.5')
else
  set_desktop_dpi 96
fi

# To scale 1.5 (to_dense) or back to 1 (to_plain).
to_dense() {
  if [[ $change == move ]]; then
    xdotool windowmove "$main" 1400 101 || fail "xdotool windowmove failed"
  else
    set_desktop_dpi 144
  fi
}
to_plain() {
  if [[ $change == move ]]; then
    xdotool windowmove "$main" 93 101 || fail "xdotool windowmove failed"
  else
    set_desktop_dpi 96
  fi
}

ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0 \
  env "${settings[@]}" QT_QPA_PLATFORM=xcb "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!
wait_main_window

# Waits until the window has the client size of DENSITY, then until its
# image area shows STATE at that density pixel for pixel.
expect() {
  local density=$1 state=$2 what=$3 client_w client_h img_x img_y img_w img_h ae='no screenshot'
  read -r client_w client_h img_x img_y img_w img_h <<<"${layout[$density]}"
  local deadline=$(($(now_ms) + ${4:-$step_timeout_ms})) shot=$work/$state-$density-screen.ppm
  while :; do
    kill -0 "$kubik_pid" 2>/dev/null || fail "$what: kubik has ended"
    read -r win_x win_y win_w win_h < <(window_rect "$main")
    if [[ ${win_w}x$win_h == "${client_w}x$client_h" ]] &&
      import -window root -crop "${img_w}x$img_h+$((win_x + img_x))+$((win_y + img_y))" +repage -depth 8 "$shot" 2>>"$work/import.log"; then
      ae=$(differing_pixels "$work/$state-$density.ppm" "$shot" null:)
      [[ $ae == 0 ]] && { echo "ok: $what (window ${win_w}x$win_h at ($win_x, $win_y), image ${img_w}x$img_h)"; return 0; }
    else
      ae="window ${win_w}x$win_h"
    fi
    (($(now_ms) < deadline)) || fail "$what: not so on screen after $(((${4:-$step_timeout_ms}) / 1000)) s ($ae; screen $shot)"
    sleep 0.1
  done
}

focus() { timeout 5 xdotool windowfocus --sync "$main" || fail "the window did not take the focus"; }

expect 96 start "opens at scale 1: 96 ppi" "$start_timeout_ms"
[[ $win_x,$win_y == 93,101 ]] || fail "the window opened at ($win_x, $win_y), not (93, 101)"
focus
xdotool key --delay 15 Right Right Right Right Right || fail "xdotool key failed"
to_dense
expect 144 x5 "$change to scale 1.5: laid out for 144 ppi, X 5 drawn at the new size"
focus
keys=(Tab Tab Tab Tab)
for ((i = 0; i < 20; i++)); do keys+=(Right); done
xdotool key --delay 15 "${keys[@]}" || fail "xdotool key failed"
expect 144 s30_x5 "keys at scale 1.5: Tab x4, Right x20 grow the size to 30"
to_plain
expect 96 s30_x5 "$change back to scale 1: the stored layout at 96 ppi again, the same view"

close_main "$closer"
((status == 0)) || fail "kubik ended with exit code $status, not 0"
keep=0
echo PASS
