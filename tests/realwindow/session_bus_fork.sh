#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Qt's accessibility connects to the session bus while the program starts,
# and that connection may fork a helper: D-Bus's autolaunch where no bus is
# named, a unixexec: address. The child of a fork has only the thread that
# forked; a lock another thread held at that moment stays held in it for
# ever (the address sanitizer's allocator does this to the very first
# allocation), and the connection, and with it the window, waits for the
# child. So the program's own threads (the font reader, the icon's decoder)
# must start only after that fork.
#
# The bus here is a program that ends at once (unixexec:path=true), a bus
# that never answers. strace records, in the order they happen, the fork's
# exec and the naming of each of the program's threads (pthread_setname_np
# writes /proc/self/task/TID/comm), which follows its start at once: every
# naming must come after the exec. Then the window must show without the
# bus, and close as usual.
#
#   session_bus_fork.sh --kubik PATH --close PATH
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

kubik='' closer=''
parse_options kubik=kubik close=closer -- "$@"
[[ -x $kubik && -x $closer ]] || { echo "session_bus_fork.sh: --kubik and --close must name programs" >&2; exit 2; }
need_tools Xvfb xdpyinfo xdotool strace

start_timeout_ms=$((20000 * ${KUBIK_TIMEOUT_SCALE:-1}))
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-bus-fork.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' keep=1
clean_up_at_exit "the trace and logs" kubik_pid xvfb_pid

start_private_xvfb 90 199 "$work/xvfb.log" -screen 0 1024x768x24 ||
  fail "no free display in :90..:199, or Xvfb does not start (last log: $work/xvfb.log)"
private_runtime_dir
export HOME=$work
unset WAYLAND_DISPLAY WAYLAND_SOCKET QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR \
  QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

bus=$(type -P true)
[[ $bus == /* ]] || fail "no true program on PATH"
start_traced_kubik execve,openat,open DBUS_SESSION_BUS_ADDRESS="unixexec:path=$bus"
wait_main_window
close_main "$closer"
((status == 0)) || fail "kubik ended with exit code $status"

# Line numbers in the trace: the bus's exec, and each naming of a thread.
exec_line=$(grep -n "execve(\"$bus\"" "$work/trace" | head -n 1 | cut -d: -f1)
[[ -n $exec_line ]] || fail "the window showed, but the session bus's program was never started (trace: $work/trace)"
mapfile -t namings < <(grep -nE 'open(at)?\(.*"/proc/self/task/[0-9]+/comm"' "$work/trace" | cut -d: -f1)
((${#namings[@]} >= 2)) || fail "the trace shows ${#namings[@]} threads named, not the font reader and the icon's decoder (trace: $work/trace)"
for line in "${namings[@]}"; do
  ((line > exec_line)) ||
    fail "a thread of the program's start-up was named (line $line of $work/trace) before the session bus was forked (line $exec_line): it ran while the fork happened"
done
echo "ok: the bus was forked (trace line $exec_line) before start-up's ${#namings[@]} threads were named (lines ${namings[*]}), and the window showed and closed without the bus"
keep=0
