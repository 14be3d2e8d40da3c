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
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
# shellcheck source=../support/weston.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/weston.sh"

kubik='' snapshot='' finder='' desktop_dir=''
parse_options kubik=kubik snapshot=snapshot find=finder desktop-entries=desktop_dir -- "$@"
[[ -x $kubik && -x $snapshot && -x $finder ]] || { echo "wayland.sh: --kubik, --snapshot and --find must name programs" >&2; exit 2; }
[[ -d $desktop_dir ]] || { echo "wayland.sh: --desktop-entries must name the folder of the launcher entry" >&2; exit 2; }

need_tool weston weston
need_tool weston-screenshooter weston
need_wayland_info

start_timeout_ms=20000 # a cold start of a sanitizer build on a busy machine

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-wayland.XXXXXX") || exit 1
weston_pid='' kubik_pid='' keep=1 protocol_log=1
# weston ends its own shell clients when it goes.
clean_up_at_exit "screenshots and logs" kubik_pid weston_pid

# --- the compositor --------------------------------------------------------

# Private, as the protocol requires, and so also the socket in it.
private_runtime_dir
socket=kubik-wayland-$$
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR

# The pixman renderer, since the default headless one draws nothing to take
# a picture of; --debug opens the screenshooter to any client.
if ! start_weston /dev/null --backend=headless-backend.so --use-pixman --width=1024 --height=768 --debug; then
  weston_logs
  keep=0
  skip_unless_ci "weston does not start on this machine (its output above)"
fi
echo "weston on $socket, work directory $work"

# --- the expected picture ---------------------------------------------------

write_screen "$work/screen.json" 1024 768 96
QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" "$snapshot" --size 10 --distance 200 "$work/start.ppm" \
  >"$work/snapshot.log" 2>&1 || fail "kubik_snapshot did not run (see $work/snapshot.log)"

# --- the program ------------------------------------------------------------

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$kubik" >"$work/kubik.log" 2>&1 &
kubik_pid=$!

# Reads the client's protocol log: the toplevel titled Кубик, then a
# buffer attached to its surface and committed. Prints the surface and the
# toplevel's app_id. (libwayland writes an object interface@id up to 1.22,
# interface#id from 1.23 on.)
first_commit() {
  awk '
    function id(prefix) { match($0, prefix "[@#][0-9]+"); return substr($0, RSTART, RLENGTH) }
    / -> xdg_wm_base[@#][0-9]+\.get_xdg_surface\(/ { x = id("xdg_surface"); sub(/.*, /, ""); sub(/\).*/, ""); surface[x] = $0 }
    / -> xdg_surface[@#][0-9]+\.get_toplevel\(/ { x = id("xdg_surface"); sub(/.*new id /, ""); sub(/\).*/, ""); toplevel[$0] = surface[x] }
    / -> xdg_toplevel[@#][0-9]+\.set_app_id\(/ { t = id("xdg_toplevel"); sub(/.*set_app_id\("/, ""); sub(/"\).*/, ""); app[t] = $0 }
    / -> xdg_toplevel[@#][0-9]+\.set_title\("Кубик"\)/ { main_toplevel = id("xdg_toplevel"); main = toplevel[main_toplevel] }
    main != "" && index($0, " -> " main ".attach(wl_buffer") { attached = 1 }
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

# Polls until the first frame is on the screen.
deadline=$(($(now_ms) + start_timeout_ms))
n=0 where=''
while [[ -z $where ]]; do
  kill -0 "$kubik_pid" 2>/dev/null || fail "kubik ended before its first frame reached the screen"
  (($(now_ms) < deadline)) ||
    fail "after $((start_timeout_ms / 1000)) s no screenshot shows the first frame (last: $work/shot-$n.png, expected $work/start.ppm)"
  ((n++))
  screenshot "$work/shot-$n.png"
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
wait_for 10000 ended "$kubik_pid" || fail "kubik still runs 10 s after SIGTERM"
wait "$kubik_pid" 2>/dev/null
kubik_pid=''

keep=0
echo PASS
