# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154 # the globals named below are the sourcing script's
# Shell helpers for the tests and measurements that run real sessions.
# Source it; it defines functions only.

# Milliseconds on a monotonic-enough clock, for deadlines.
now_ms() {
  local t=${EPOCHREALTIME//[.,]/}
  echo $((t / 1000))
}

# differing_pixels A B DIFF: how many pixels of the pictures A and B differ
# (ImageMagick's AE metric), with a picture of where into DIFF (null: for
# none); 0 only for the same pixels. ImageMagick 7.1.2 adds the share in
# parentheses ("0 (0)") and counts a pixel that differs a little as a
# fraction of one, so the first number is kept as it is; an error gives
# compare's message, never a bare 0.
differing_pixels() {
  local out count='^([0-9][0-9.e+-]*)( [(].*[)])?$'
  out=$(LC_ALL=C compare -metric AE "$1" "$2" "$3" 2>&1)
  [[ $out =~ $count ]] && out=${BASH_REMATCH[1]}
  echo "$out"
}

# start_private_xvfb FIRST LAST LOG [XVFB_ARGS...]: starts Xvfb on the first
# free display in :FIRST..:LAST, waits until it answers, exports DISPLAY and
# sets xvfb_pid. Returns 1 when no display could be had.
start_private_xvfb() {
  local first=$1 last=$2 log=$3 d deadline
  shift 3
  for d in $(seq "$first" "$last"); do
    [[ -e /tmp/.X$d-lock || -e /tmp/.X11-unix/X$d ]] && continue
    Xvfb ":$d" -noreset "$@" -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    deadline=$(($(now_ms) + 10000))
    while kill -0 "$xvfb_pid" 2>/dev/null && (($(now_ms) < deadline)); do
      # The lock names the server that owns the display: ours, or one that
      # won a race for the same number.
      if [[ $(tr -d ' \n' 2>/dev/null <"/tmp/.X$d-lock") == "$xvfb_pid" ]] &&
        DISPLAY=:$d xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=:$d
        return 0
      fi
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=''
  done
  return 1
}

# skip_unless_ci MESSAGE: a test that cannot run here skips (exit 77), but
# not on CI (CI=true), where the setup script has installed everything and
# a skip would hide a broken machine: there it fails.
skip_unless_ci() {
  if [[ ${CI:-} == true ]]; then
    echo "FAIL (CI=true, so no skip): $1" >&2
    exit 1
  fi
  echo "SKIP: $1"
  exit 77
}

# need_tool TOOL PACKAGE: skip_unless_ci when TOOL is not on the PATH.
need_tool() {
  command -v "$1" >/dev/null ||
    skip_unless_ci "$1 is not installed (package $2; scripts/setup-debian.sh --test installs it)"
}

# need_tools TOOL...: skip_unless_ci at the first TOOL not on the PATH.
need_tools() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null ||
      skip_unless_ci "$tool is not installed (scripts/setup-debian.sh --test installs it)"
  done
}

# turn_and_grow DELAY_MS: real keys, DELAY_MS apart: Right x5 on the
# focused ScrollBar1 (X to 5), then Tab x4 to ScrollBar5 and Right x20 (size
# 30); after each, the caller's expect_picture checks the picture x5, then
# s30_x5.
turn_and_grow() {
  local keys=(Tab Tab Tab Tab) i
  xdotool key --delay "$1" Right Right Right Right Right || fail "xdotool key failed"
  expect_picture x5 "Right x5 on the focused ScrollBar1 turns X to 5"
  for ((i = 0; i < 20; i++)); do keys+=(Right); done
  xdotool key --delay "$1" "${keys[@]}" || fail "xdotool key failed"
  expect_picture s30_x5 "Tab x4 to ScrollBar5, Right x20 grows the size to 30"
}

# parse_options OPTION=VARIABLE... -- ARG...: reads ARG... as pairs
# "--OPTION VALUE" and sets VARIABLE to each VALUE; a VARIABLE written
# NAME+ is an array that gets every VALUE appended. An unknown option, or
# one without its value, is a usage error (exit 2) in the script's name.
parse_options() {
  local script=${0##*/} pairs=() pair var
  while (($#)) && [[ $1 != -- ]]; do
    pairs+=("$1")
    shift
  done
  shift
  while (($#)); do
    (($# >= 2)) || { echo "$script: '$1' lacks its value" >&2; exit 2; }
    var=''
    for pair in "${pairs[@]}"; do
      [[ $1 == "--${pair%%=*}" ]] && var=${pair#*=}
    done
    case $var in
      '') echo "$script: unknown argument '$1'" >&2; exit 2 ;;
      *+) eval "${var%+}+=(\"\$2\")" ;;
      *) printf -v "$var" '%s' "$2" ;;
    esac
    shift 2
  done
}

# --- the run's work folder and processes -------------------------------------
# A script sets work (its folder: logs, pictures) and keep=1, and keeps the
# ids of what it starts in variables that stay '' until then.

# clean_up_at_exit WHAT PID_VARIABLE...: at exit, and on INT, TERM or HUP
# (which exit 1), ends the processes the variables then name, in the order
# given (clients before their servers), waiting for each. Then it removes
# $work, unless keep is still 1: a failed run keeps WHAT there to look at.
clean_up_at_exit() {
  kept_on_failure=$1
  shift
  pid_variables=("$@")
  trap clean_up EXIT
  trap 'exit 1' INT TERM HUP # bash runs the EXIT trap only on a normal exit
}
clean_up() {
  local var pid
  for var in "${pid_variables[@]}"; do
    pid=${!var}
    [[ -n $pid ]] || continue
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  if ((keep)); then echo "$kept_on_failure kept in $work"; else rm -rf "$work"; fi
}

# fail MESSAGE...: the test fails (exit 1), saying why on stderr, then what
# kubik wrote to $work/kubik.log. A script that has the Wayland protocol
# logged there sets protocol_log=1 to leave those lines out.
fail() {
  echo "FAIL: $*" >&2
  if [[ -s $work/kubik.log ]]; then
    if ((${protocol_log:-0})); then
      echo "--- kubik's output, protocol lines left out:" >&2
      grep -v '^\[ *[0-9.]*\] ' "$work/kubik.log" >&2
    else
      echo "--- kubik's output:" >&2
      cat "$work/kubik.log" >&2
    fi
  fi
  # A program still running when its picture never came: where each of its
  # threads waits tells a hang from a slow start.
  if [[ -n ${kubik_pid:-} ]] && kill -0 "$kubik_pid" 2>/dev/null && command -v gdb >/dev/null; then
    echo "--- kubik (pid $kubik_pid) is still running; its threads:" >&2
    timeout 30 gdb -p "$kubik_pid" -batch -nx -ex 'thread apply all bt 20' 2>/dev/null |
      grep -E '^(Thread|#)' >&2
  fi
  exit 1
}

# wait_for LIMIT COMMAND...: polls COMMAND... until it succeeds, for at most
# LIMIT ms; false if it never did.
wait_for() {
  local limit=$1 deadline
  shift
  deadline=$(($(now_ms) + limit))
  until "$@"; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

# ended PID: true once the process has gone.
ended() { ! kill -0 "$1" 2>/dev/null; }

# private_runtime_dir: XDG_RUNTIME_DIR in $work, private as the protocols
# want it.
private_runtime_dir() {
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
}

# --- pictures -------------------------------------------------------------

# write_screen FILE WIDTH HEIGHT DPI: the offscreen platform's configuration
# (QT_QPA_PLATFORM=offscreen:configfile=FILE) of one screen of WIDTHxHEIGHT
# at DPI logical dots per inch, on which kubik_snapshot draws what a real
# session should show.
write_screen() {
  printf '{"screens":[{"name":"s","x":0,"y":0,"width":%d,"height":%d,"logicalDpi":%s,"logicalBaseDpi":96,"dpr":1}]}\n' \
    "$2" "$3" "$4" >"$1"
}

# snap_sized NAME OPTION...: kubik_snapshot's frame for OPTION... into
# $work/NAME.ppm, drawn on $work/screen.json whatever scale the environment
# asks for; fails unless it is ${img_w}x$img_h, the image area at $density.
snap_sized() {
  local name=$1
  shift
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" \
    "$snapshot" "$@" "$work/$name.ppm" >"$work/snapshot-$name.log" 2>&1 || fail "kubik_snapshot $* failed (see $work/snapshot-$name.log)"
  [[ $(identify -format '%wx%h' "$work/$name.ppm") == "${img_w}x$img_h" ]] ||
    fail "kubik_snapshot drew a $(identify -format '%wx%h' "$work/$name.ppm") frame at $density ppi, not ${img_w}x$img_h"
}

# --- X ----------------------------------------------------------------------

# set_xft_dpi DPI: the density Qt reads on X (Xft.dpi), not the server's.
set_xft_dpi() {
  printf 'Xft.dpi: %s\n' "$1" | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"
}

# window_rect ID: prints window ID's client rectangle on the screen, x y w h.
window_rect() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

# visible_window REGEX: sets found to the first visible window whose name
# matches REGEX; false while there is none.
visible_window() {
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [[ -n $found ]]
}

main_window_shown() {
  visible_window '^Кубик$' && return 0
  kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended before its window showed"
  return 1
}
# wait_main_window: sets main to kubik's main window once it shows, within
# $start_timeout_ms; fails if kubik ends first.
wait_main_window() {
  wait_for "$start_timeout_ms" main_window_shown || fail "no visible window named Кубик within $((start_timeout_ms / 1000)) s"
  main=$found
}

# start_traced_kubik SYSCALLS [VAR=VALUE...]: starts $kubik on X (xcb)
# under strace -f with VAR=VALUE... in its environment, each of the
# SYSCALLS (strace's -e trace= list) recorded in $work/trace in the order
# they happen and its output in $work/kubik.log; kubik_pid is strace's,
# which ends with it.
start_traced_kubik() {
  local syscalls=$1
  shift
  # LeakSanitizer cannot run under ptrace; the sanitizer build's leaks are
  # the other tests' to find.
  env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" QT_QPA_PLATFORM=xcb "$@" \
    strace -f -qq -o "$work/trace" -e trace="$syscalls" "$kubik" >"$work/kubik.log" 2>&1 &
  kubik_pid=$!
}

# close_main CLOSER: closes the main window as a window manager does
# (WM_DELETE_WINDOW, which the program CLOSER sends) and waits up to 10 s
# for kubik to end; sets status to its exit code.
close_main() {
  "$1" "$main" || fail "x11_close_window could not send WM_DELETE_WINDOW"
  wait_for 10000 ended "$kubik_pid" || fail "kubik still runs 10 s after WM_DELETE_WINDOW"
  wait "$kubik_pid"
  # shellcheck disable=SC2034 # the caller's to judge
  status=$?
  kubik_pid=''
}

# grab X Y W H FILE: rectangle X Y W H of the window's client area, whose
# top left on the screen is $win_x $win_y, into FILE (PPM).
grab() {
  import -window root -crop "$3x$4+$((win_x + $1))+$((win_y + $2))" +repage -depth 8 "$5" 2>>"$work/import.log"
}

# expect_picture STATE WHAT [LIMIT_MS]: polls the image area ($img_x $img_y
# $img_w $img_h in the client area) until it equals $work/STATE.ppm, while
# $kubik_pid lives; fails after the limit ($step_timeout_ms by default).
expect_picture() {
  local state=$1 what=$2 limit=${3:-$step_timeout_ms}
  local shot=$work/$state-screen.ppm diff=$work/$state-diff.png deadline=$(($(now_ms) + limit)) ae='no screenshot'
  while :; do
    kill -0 "$kubik_pid" 2>/dev/null || fail "$what: kubik has ended"
    if grab "$img_x" "$img_y" "$img_w" "$img_h" "$shot"; then
      ae=$(differing_pixels "$work/$state.ppm" "$shot" "$diff")
      if [[ $ae == 0 ]]; then
        echo "ok: $what"
        return 0
      fi
    fi
    (($(now_ms) >= deadline)) && break
    sleep 0.1
  done
  fail "$what: after $((limit / 1000)) s the image area still differs from $state.ppm ($ae pixels differ; screen $shot, diff $diff)"
}

# read_frame_extents WM: sets frame to the main window's frame widths, left
# right top bottom, as the window manager WM gives them (_NET_FRAME_EXTENTS);
# 0 0 0 0 for WM "none". Fails the test when a window manager gives none.
frame_known() {
  local extents
  extents=$(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
  [[ $extents =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]] || return 1
  frame=("${BASH_REMATCH[@]:1}")
}
read_frame_extents() {
  frame=(0 0 0 0)
  [[ $1 == none ]] || wait_for "$step_timeout_ms" frame_known || fail "$1 gives the window no _NET_FRAME_EXTENTS"
}
