# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154 # work and socket are the sourcing script's
# Shell helpers for the tests that run a private weston. Source it after
# session.sh; it defines functions only. They use $work and $socket, the
# compositor's socket name in $XDG_RUNTIME_DIR.

# need_wayland_info: sets wayland_info to the tool that lists a compositor's
# globals and outputs: weston's own weston-info up to weston 10 (Debian 12),
# wayland-info from wayland-utils after it (Debian 13 on); skip_unless_ci
# when there is neither.
wayland_info=''
need_wayland_info() {
  local tool
  for tool in weston-info wayland-info; do
    command -v "$tool" >/dev/null && { wayland_info=$tool; return; }
  done
  skip_unless_ci "neither weston-info (weston up to 10) nor wayland-info (wayland-utils) is installed"
}

# start_weston INFO WESTON_OPTION...: starts weston on $socket with the
# options, its log in $work/weston.log and its output in $work/weston.out,
# and sets weston_pid. True once $wayland_info answers there (into INFO);
# false if weston ends first or has not answered within 10 s.
start_weston() {
  local info=$1 deadline
  shift
  weston "$@" --socket="$socket" --idle-time=0 --no-config --log="$work/weston.log" >"$work/weston.out" 2>&1 &
  weston_pid=$!
  deadline=$(($(now_ms) + 10000))
  until [[ -S $XDG_RUNTIME_DIR/$socket ]] && WAYLAND_DISPLAY=$socket timeout 5 "${wayland_info:?need_wayland_info first}" >"$info" 2>&1; do
    kill -0 "$weston_pid" 2>/dev/null && (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

# weston_logs: what weston wrote, for a start that failed.
weston_logs() { cat "$work/weston.out" "$work/weston.log" 2>/dev/null; }

# screenshot FILE: weston-screenshooter's picture of the whole screen (it
# needs weston's --debug) into FILE.
screenshot() {
  rm -f "$work"/shots/*.png
  mkdir -p "$work/shots"
  # It writes wayland-screenshot-<time>.png into its working directory.
  (cd "$work/shots" && WAYLAND_DISPLAY=$socket timeout 10 weston-screenshooter >>"$work/screenshooter.log" 2>&1) ||
    fail "weston-screenshooter failed (see $work/screenshooter.log)"
  mv "$work"/shots/*.png "$1" 2>/dev/null || fail "weston-screenshooter wrote no picture"
}
