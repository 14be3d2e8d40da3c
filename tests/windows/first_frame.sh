#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts PROGRAM (a Windows path or a file) under wine, on the X display and
# in the wine prefix it is given (DISPLAY, WINEPREFIX), waits for its main
# window and checks the first frame pixel for pixel against kubik_frame's
# picture at 96 dpi, then closes it with Alt+F4, which must end it with
# exit code 0. The installer's test runs it on the program it installed.
#
#   first_frame.sh --frame KUBIK_FRAME.exe PROGRAM
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/session.sh
. "$here/../support/session.sh"
# shellcheck source=session.sh
. "$here/session.sh"

(($# >= 1)) || { echo "usage: first_frame.sh --frame KUBIK_FRAME.exe PROGRAM" >&2; exit 2; }
program=${!#}
frame=''
parse_options frame=frame -- "${@:1:$#-1}"
[[ -f $frame && -n ${DISPLAY:-} && -n ${WINEPREFIX:-} ]] ||
  { echo "first_frame.sh: --frame, DISPLAY and WINEPREFIX are needed" >&2; exit 2; }
need_tools xdotool xwininfo import compare wine
windows_layout 96

export LC_ALL=C.UTF-8
scale=${KUBIK_TIMEOUT_SCALE:-1}
step_timeout_ms=$((5000 * scale))
start_timeout_ms=$((30000 * scale))

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-wine-first-frame.XXXXXX") || exit 1
kubik_pid='' keep=1
clean_up_at_exit "screenshots and logs" kubik_pid

snap start
start_program "$program"
find_main
expect_picture start "the first frame of $program: size 10, distance 200, angles 0" "$start_timeout_ms"
echo "first frame on the screen $(($(now_ms) - started)) ms after exec"
close_with_alt_f4
keep=0
