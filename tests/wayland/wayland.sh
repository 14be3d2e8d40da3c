#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program on Qt's wayland platform under a private headless
# weston and checks that it comes up there: it connects, maps a toplevel
# titled Кубик whose app_id names our launcher entry, commits a buffer to
# it, the compositor's screen shows the first frame pixel for pixel as
# kubik_snapshot draws it, and it keeps running until told to stop.
#
#   wayland.sh --kubik PATH --snapshot PATH --find PATH --desktop-entries DIR
#
# Skips (exit 77) only when weston is missing or cannot start here, and
# only when CI is not "true"; on CI either is a failure. Every
# wait polls with a deadline. On a failure the screenshots and logs stay in
# the directory it names.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

kubik='' snapshot='' finder='' desktop_dir=''
while (($#)); do
  (($# >= 2)) || { echo "wayland.sh: '$1' lacks its value" >&2; exit 2; }
  case $1 in
    --kubik) kubik=$2 ;;
    --snapshot) snapshot=$2 ;;
    --find) finder=$2 ;;
    --desktop-entries) desktop_dir=$2 ;;
    *) echo "wayland.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift 2
done
[[ -x $kubik && -x $snapshot && -x $finder ]] || { echo "wayland.sh: --kubik, --snapshot and --find must name programs" >&2; exit 2; }
[[ -d $desktop_dir ]] || { echo "wayland.sh: --desktop-entries must name the folder of the launcher entry" >&2; exit 2; }

need_tool weston weston
need_tool weston-screenshooter weston
need_tool weston-info weston

start_timeout_ms=20000 # a cold start of a sanitizer build on a busy machine

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-wayland.XXXXXX") || exit 1
weston_pid='' kubik_pid='' keep=1

cleanup() {
  if [[ -n $kubik_pid ]]; then
    kill "$kubik_pid" 2>/dev/null
    wait "$kubik_pid" 2>/dev/null
  fi
  if [[ -n $weston_pid ]]; then
    # weston ends its own shell clients when it goes.
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  fi
  if ((keep)); then
    echo "screenshots and logs kept in $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP # bash runs the EXIT trap only on a normal exit

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $work/kubik.log ]]; then
    echo "--- kubik's output, protocol lines left out:" >&2
    grep -v '^\[ *[0-9.]*\] ' "$work/kubik.log" >&2
  fi
  exit 1
}

# --- the compositor --------------------------------------------------------

# Private, as the protocol requires, and so also the socket in it.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
socket=kubik-wayland-$$
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR

# The pixman renderer, since the default headless one draws nothing to take
# a picture of; --debug opens the screenshooter to any client.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
  --socket="$socket" --idle-time=0 --no-config --debug --log="$work/weston.log" \
  >"$work/weston.out" 2>&1 &
weston_pid=$!
deadline=$(($(now_ms) + 10000))
until [[ -S $XDG_RUNTIME_DIR/$socket ]] &&
  WAYLAND_DISPLAY=$socket timeout 5 weston-info >/dev/null 2>&1; do
  if ! kill -0 "$weston_pid" 2>/dev/null || (($(now_ms) >= deadline)); then
    cat "$work/weston.out" "$work/weston.log" 2>/dev/null
    keep=0
    skip_unless_ci "weston does not start on this machine (its output above)"
  fi
  sleep 0.05
done
echo "weston on $socket, work directory $work"

# --- the expected picture ---------------------------------------------------

printf '{"screens":[{"name":"s","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}\n' \
  >"$work/screen.json"
QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" "$snapshot" --size 10 --distance 200 "$work/start.ppm" \
  >"$work/snapshot.log" 2>&1 || fail "kubik_snapshot did not run (see $work/snapshot.log)"

# --- the program ------------------------------------------------------------

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!

# Reads the client's protocol log: the toplevel titled Кубик, then a
# buffer attached to its surface and committed. Prints the surface and the
# toplevel's app_id.
first_commit() {
  awk '
    function id(prefix) { match($0, prefix "@[0-9]+"); return substr($0, RSTART, RLENGTH) }
    / -> xdg_wm_base@[0-9]+\.get_xdg_surface\(/ { x = id("xdg_surface"); sub(/.*, /, ""); sub(/\).*/, ""); surface[x] = $0 }
    / -> xdg_surface@[0-9]+\.get_toplevel\(/ { x = id("xdg_surface"); sub(/.*new id /, ""); sub(/\).*/, ""); toplevel[$0] = surface[x] }
    / -> xdg_toplevel@[0-9]+\.set_app_id\(/ { t = id("xdg_toplevel"); sub(/.*set_app_id\("/, ""); sub(/"\).*/, ""); app[t] = $0 }
    / -> xdg_toplevel@[0-9]+\.set_title\("Кубик"\)/ { main_toplevel = id("xdg_toplevel"); main = toplevel[main_toplevel] }
    main != "" && index($0, " -> " main ".attach(wl_buffer@") { attached = 1 }
    attached && index($0, " -> " main ".commit()") { print main, app[main_toplevel]; exit 0 }
' "$work/kubik.log"
}

deadline=$(($(now_ms) + start_timeout_ms))
surface='' app_id=''
while [[ -z $surface ]]; do
  kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended before it drew a window"
  (($(now_ms) < deadline)) || fail "no toplevel titled Кубик with a committed buffer within $((start_timeout_ms / 1000)) s"
  sleep 0.1
  read -r surface app_id < <(first_commit)
done
echo "ok: kubik maps a toplevel titled Кубик and commits a buffer to $surface"
# Desktops find a window's launcher entry, and so its icon, by the app_id.
[[ -f $desktop_dir/$app_id.desktop ]] ||
  fail "the window's app_id '$app_id' names no launcher entry in $desktop_dir"
echo "ok: the window's app_id $app_id names the launcher entry $app_id.desktop"

# The screenshooter writes wayland-screenshot-<time>.png into its working
# directory; polls until the first frame is on the screen.
mkdir "$work/shots"
deadline=$(($(now_ms) + start_timeout_ms))
n=0 where=''
while [[ -z $where ]]; do
  kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended before its first frame reached the screen"
  (($(now_ms) < deadline)) ||
    fail "after $((start_timeout_ms / 1000)) s no screenshot shows the first frame (last: $work/shot-$n.png, expected $work/start.ppm)"
  ((n++))
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && WAYLAND_DISPLAY=$socket timeout 10 weston-screenshooter >>"$work/screenshooter.log" 2>&1) ||
    fail "weston-screenshooter failed (see $work/screenshooter.log)"
  mv "$work"/shots/*.png "$work/shot-$n.png" 2>/dev/null || fail "weston-screenshooter wrote no picture"
  where=$("$finder" "$work/shot-$n.png" "$work/start.ppm")
  case $? in
    0) ;;
    1) where='' && sleep 0.1 ;;
    *) fail "find_picture cannot compare $work/shot-$n.png with $work/start.ppm" ;;
  esac
done
echo "ok: the screen shows the first frame (size 10, distance 200, angles 0) at $where"

# The platform plugin's fatal complaints; a run that logs one of them has
# not drawn on Wayland, whatever else it did.
for complaint in 'Could not load the Qt platform plugin' 'Failed to create wl_display' \
  'This application failed to start' 'The Wayland connection broke' 'AddressSanitizer' 'runtime error:'; do
  ! grep -qF "$complaint" "$work/kubik.log" || fail "kubik's output has '$complaint'"
done
kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended after its first frame"
echo "ok: kubik still runs, and reports no platform errors"

kill -TERM "$kubik_pid"
deadline=$(($(now_ms) + 10000))
while kill -0 "$kubik_pid" 2>/dev/null; do
  (($(now_ms) < deadline)) || fail "kubik still runs 10 s after SIGTERM"
  sleep 0.05
done
wait "$kubik_pid" 2>/dev/null
kubik_pid=''

keep=0
echo PASS
