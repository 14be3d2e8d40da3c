# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154,SC2034 # globals shared with the sourcing script
# What the Windows real-window tests share: a private prefix, the window's
# layout, kubik_frame's pictures, grabs compared with them, keys and the
# pointer through xdotool. Source it after tests/support/session.sh; it
# defines functions only. They use the caller's work, frame, kubik_pid,
# the layout's variables (windows_layout) and win_x, win_y (find_main).

# windows_layout DPI: the client area and the image's and the bars' places
# in it (bar N's top is bar_tops[N-1]), for the stored layout at DPI; false for a density not known. At
# 96 dpi the layout's own: outer 529x467 less the designer's 4-pixel frame
# and 19-pixel caption. At 144 dpi the font is MulDiv(-11, 144, 96) = -17,
# which measures 21 (wine's Tahoma, ascent 17 + descent 4), so every place
# and size is MulDiv(v, 21, 13).
windows_layout() {
  case $1 in
    96) client_w=521 client_h=440 img_x=88 img_y=136 img_w=409 img_h=297
      bar_x=152 bar_tops=(16 40 64 88 112) bar_w=337 bar_h=17 ;;
    144) client_w=842 client_h=711 img_x=142 img_y=220 img_w=661 img_h=480
      bar_x=246 bar_tops=(26 65 103 142 181) bar_w=544 bar_h=27 ;;
    *) return 1 ;;
  esac
}

# private_prefix WINE_DIR DPI: $work/prefix, the build tree's template's
# files linked and its registry copied (wine replaces those files rather
# than writing into them), exported with the density wine gives every
# program (GetDpiForWindow, LOGPIXELSY).
private_prefix() {
  local template reg
  "$here/../support/wine.sh" --dir "$1" --make-template || fail "no wine prefix template in $1"
  template=$(cd "$1" && pwd)/template
  cp -al "$template" "$work/prefix" || fail "cannot link the template into $work/prefix"
  for reg in "$work/prefix"/*.reg; do
    cp --remove-destination "$template/${reg##*/}" "$reg" || fail "cannot copy $reg"
  done
  export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >"$work/reg.log" 2>&1 ||
    fail "cannot set LogPixels: $(cat "$work/reg.log")"
}
stop_wine() { [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]] && wineserver -k 2>/dev/null; }

# snap STATE...: writes $work/STATE.ppm for every STATE (kubik_frame's tokens).
snap() {
  local args=() state
  for state; do args+=("$state" "$work/$state.ppm"); done
  wine "$frame" "$img_w" "$img_h" "${args[@]}" >"$work/frame.log" 2>&1 ||
    fail "kubik_frame failed: $(cat "$work/frame.log")"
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

# wait_window REGEX LIMIT_MS: sets found to a visible window whose name
# matches REGEX; false after the limit, a failure if kubik ends first.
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

# start_program PROGRAM [ARG...]: starts it under wine, its output in
# $work/kubik.log; sets kubik_pid and started (ms).
start_program() {
  started=$(now_ms)
  wine "$@" >"$work/kubik.log" 2>&1 &
  kubik_pid=$!
}

# find_main: waits for the main window, then sets main and win_x, win_y,
# the client area's place on the screen. Wine draws the frame itself (no
# window manager): the X window is the outer frame, as wide on the left,
# right and bottom, the caption on top.
find_main() {
  local outer_x outer_y outer_w outer_h border
  wait_window '^Кубик$' "$start_timeout_ms" || fail "no visible window named Кубик within $((start_timeout_ms / 1000)) s"
  main=$found
  read -r outer_x outer_y outer_w outer_h < <(window_rect "$main")
  border=$(((outer_w - client_w) / 2))
  ((outer_w - client_w >= 0 && (outer_w - client_w) % 2 == 0 && outer_h - client_h - border > border)) ||
    fail "the window's frame is ${outer_w}x$outer_h, which holds no ${client_w}x$client_h client area"
  win_x=$((outer_x + border)) win_y=$((outer_y + outer_h - client_h - border))
  echo "main window ${outer_w}x$outer_h at ($outer_x, $outer_y); client area at ($win_x, $win_y)"
}

# close_with_alt_f4: closes the main window from the keyboard; the program
# must end with exit code 0.
close_with_alt_f4() {
  local status
  point_at_main
  keys alt+F4
  wait_for 10000 ended "$kubik_pid" || fail "kubik still runs 10 s after Alt+F4"
  wait "$kubik_pid"
  status=$?
  kubik_pid=''
  ((status == 0)) || fail "kubik ended with exit code $status after Alt+F4, not 0"
  echo "ok: closing the window (Alt+F4) ends kubik with exit code 0"
}

# face_colour: the form's background as R,G,B, from a pixel left of
# Button1's row (the message box's face is the same system colour).
face_colour() {
  import -window root -crop "1x1+$((win_x + 2))+$((win_y + img_y + img_h - 2))" -depth 8 txt:- 2>&1 |
    grep -o '([0-9]*,[0-9]*,[0-9]*' | head -1 | tr -d '('
}
