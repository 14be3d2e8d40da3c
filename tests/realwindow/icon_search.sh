#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up searches no icon theme: the program carries its window icon, so
# from exec to the first frame on screen (and on to its end) it neither
# opens nor asks after a file of an icon theme. strace records every
# file access of the real program on a private Xvfb, with the system's
# themes (hicolor and the rest) where a desktop has them.
#
#   icon_search.sh --kubik PATH --close PATH
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

kubik='' closer=''
parse_options kubik=kubik close=closer -- "$@"
[[ -x $kubik && -x $closer ]] || { echo "icon_search.sh: --kubik and --close must name programs" >&2; exit 2; }
need_tools Xvfb xdpyinfo xdotool strace

export LC_ALL=C.UTF-8
start_timeout_ms=$((20000 * ${KUBIK_TIMEOUT_SCALE:-1}))
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-icon-search.XXXXXX") || exit 1
xvfb_pid='' kubik_pid='' keep=1
clean_up_at_exit "the trace and logs" kubik_pid xvfb_pid

start_private_xvfb 150 180 "$work/xvfb.log" -screen 0 1280x1024x24 ||
  fail "no free display in :150..:180, or Xvfb does not start (last log: $work/xvfb.log)"
private_runtime_dir
unset XDG_DATA_DIRS XDG_DATA_HOME # the system's own icon themes, as a desktop has them

start_traced_kubik access,faccessat,faccessat2,openat,open,stat,lstat,newfstatat,statx
wait_main_window
close_main "$closer"
((status == 0)) || fail "kubik ended with exit code $status"

grep -q 'libQt6Gui' "$work/trace" || fail "the trace in $work/trace shows no library loads: strace recorded nothing"
# The X cursor library looks up the pointer's shape in the same folders
# (a cursor theme: its cursors/ folder, and the default theme's index.theme
# for what it inherits, in each folder of its path until one has it);
# that is no icon search.
icon_accesses() {
  grep -E '/icons/|/pixmaps/' "$work/trace" | grep -vE '/cursors/|/(icons|pixmaps)/default/index\.theme"'
}
searched=$(icon_accesses | grep -c '')
if ((searched > 0)); then
  echo "--- the first icon theme accesses of $searched:" >&2
  icon_accesses | head -n 10 >&2
  fail "start-up made $searched accesses to icon theme folders (trace $work/trace)"
fi
echo "ok: $(grep -c '' "$work/trace") file accesses from exec to exit, none into an icon theme"
keep=0
