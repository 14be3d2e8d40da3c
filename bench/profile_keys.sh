#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where a key's instructions go: Kubik and the plainest Qt window under
# callgrind on a private Xvfb at 96 dpi, as bench/startup.sh runs them, each
# given the same setup keys and then N arrow keys (Right, Left, ...). Only
# the keys are counted (callgrind is zeroed after the setup and dumped
# after the last key), pauses between them included, so a timer or a
# queued call that runs between keys counts too. Instructions do not drift
# with the machine's load, as the timings of startup.sh do.
#
#   profile_keys.sh --kubik PATH --minimal PATH [--keys N] [--out DIR]
#
# Writes DIR/kubik.keys.out and DIR/minimal.keys.out (callgrind_annotate
# reads them; DIR is a new temporary folder unless given) and prints each
# program's instructions per key. Exit 77 when a tool is
# missing.
set -uo pipefail
# shellcheck source=../tests/support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../tests/support/session.sh"

kubik='' minimal='' count=100 out=''
parse_options kubik=kubik minimal=minimal keys=count out=out -- "$@"
[[ -x $kubik && -x $minimal ]] || { echo "profile_keys.sh: --kubik and --minimal must name programs" >&2; exit 2; }
for tool in Xvfb xdpyinfo xrdb xdotool valgrind callgrind_control; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-profile.XXXXXX") || exit 1
out=${out:-$work}
mkdir -p "$out"
xvfb_pid='' program_pid='' keep=0
clean_up_at_exit "the profiles" program_pid xvfb_pid
[[ $out == "$work" ]] && keep=1

start_private_xvfb 130 170 "$work/xvfb.log" -br -screen 0 1280x1024x24 ||
  { echo "profile_keys.sh: no free display in :130..:170" >&2; exit 1; }
printf 'Xft.dpi: 96\n' | xrdb -nocpp -merge || { echo "profile_keys.sh: xrdb failed" >&2; exit 1; }
private_runtime_dir
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

# press NAME [TIMES]: XTEST keys to the focused window, a pause after each
# long enough for the program under valgrind to have painted.
press() {
  local t
  for ((t = 0; t < ${2:-1}; t++)); do
    xdotool key "$1"
    sleep 0.15
  done
}

# shown_window: sets window to the program's shown window, if it has one.
shown_window() {
  window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)
  [[ -n $window ]]
}

profile() { # NAME PROGRAM
  local name=$1 program=$2 window='' n
  rm -f "$out/$name.out" "$out/$name.out.1"
  valgrind --tool=callgrind --callgrind-out-file="$out/$name.out" --separate-threads=no \
    "$program" >"$work/$name.log" 2>&1 &
  program_pid=$!
  wait_for 120000 shown_window ||
    { echo "profile_keys.sh: $name showed no window" >&2; cat "$work/$name.log" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  sleep 3 # the start's threads and first paints are done
  # The setup of startup.sh: size 50, back on the X bar.
  press Tab 4
  press Right 40
  press shift+Tab 4
  sleep 2
  callgrind_control --zero "$program_pid" >/dev/null 2>&1
  for ((n = 0; n < count; n++)); do
    if ((n % 2 == 0)); then press Right; else press Left; fi
  done
  sleep 1
  callgrind_control --dump "$program_pid" >/dev/null 2>&1
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null
  program_pid=''
  # The dump after the zero is the keys'; the one at exit is the shut-down's.
  [[ -s $out/$name.out.1 ]] || { echo "profile_keys.sh: no dump for $name" >&2; exit 1; }
  mv "$out/$name.out.1" "$out/$name.keys.out"
  local total
  total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out/$name.keys.out")
  [[ -n $total ]] || total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out/$name.keys.out")
  printf '%-8s %10d instructions per key (%d keys)\n' "$name" $((total / count)) "$count"
}

profile kubik "$kubik"
profile minimal "$minimal"
echo "callgrind_annotate $out/kubik.keys.out (and minimal.keys.out) for the functions"
