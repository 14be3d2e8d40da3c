#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs screen_reader.py against the real program: a private Xvfb, a private
# session bus (dbus-run-session), on which the AT-SPI bus starts the way a
# desktop starts it, by activation.
#
#   screen_reader.sh --kubik PATH
set -uo pipefail
# shellcheck source=../support/session.sh source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

kubik=''
parse_options kubik=kubik -- "$@"
[[ -x $kubik ]] || { echo "screen_reader.sh: --kubik must name a program" >&2; exit 2; }

# Debian's own Python: the one with gi and pyatspi.
python=/usr/bin/python3
missing() {
  if [[ ${CI:-} == true ]]; then
    echo "FAIL: $1 (scripts/setup-debian.sh --test installs it)" >&2
    exit 1
  fi
  echo "SKIP: $1 (scripts/setup-debian.sh --test installs it)"
  exit 77
}
for tool in Xvfb xdpyinfo xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || missing "$tool is not installed"
done
[[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ]] || missing "the AT-SPI bus (at-spi2-core) is not installed"
"$python" -c 'import pyatspi' 2>/dev/null || missing "$python cannot import pyatspi (python3-pyatspi)"

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-screen-reader.XXXXXX") || exit 1
xvfb_pid='' passed=0
cleanup() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  if ((passed)); then
    rm -rf "$work"
  else
    echo "logs kept in $work"
    [[ -s $work/kubik.log ]] && { echo "--- kubik's output:"; cat "$work/kubik.log"; }
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

start_private_xvfb 90 120 "$work/xvfb.log" -screen 0 1280x1024x24 ||
  { echo "FAIL: no free display in :90..:120, or Xvfb does not start" >&2; exit 1; }
echo "display $DISPLAY, work directory $work"
private_runtime_dir

# The bus and everything it started end with the client.
timeout 120 dbus-run-session -- "$python" "$(dirname "${BASH_SOURCE[0]}")/screen_reader.py" \
  --kubik "$kubik" --log "$work/kubik.log"
status=$?
((status == 0)) && passed=1
exit "$status"
