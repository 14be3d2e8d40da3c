#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What Qt prints while it starts is held back (so that a failed start
# gives one line), and on a start that succeeds it must still reach
# standard error, once each: Qt's own warning (a generic plugin that is not
# there, which every Qt 6 warns of while the application object is made)
# and the output the user asked for with QT_LOGGING_RULES.
#
#   start_messages.sh KUBIK
set -uo pipefail
kubik=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-start-messages.XXXXXX") || exit 1
pid=''
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

wanted=(
  '"kubik-no-such-plugin"' # Qt's warning names the plugin it cannot find
  'Successfully loaded Qt platform plugin "offscreen"'
)
QT_QPA_GENERIC_PLUGINS=kubik-no-such-plugin QT_LOGGING_RULES='qt.qpa.plugin=true' QT_QPA_PLATFORM=offscreen "$kubik" \
  >/dev/null 2>"$work/stderr" &
pid=$!
all_there() {
  local line
  for line in "${wanted[@]}"; do grep -qF "$line" "$work/stderr" || return 1; done
}
# The held lines come out before the first frame; a program that never
# gives them runs on, so the wait has a deadline.
if ! wait_for $((10000 * ${KUBIK_TIMEOUT_SCALE:-1})) all_there; then
  kill -0 "$pid" 2>/dev/null || echo "kubik ended early"
  echo "FAIL: after 10 s standard error lacks Qt's start-up messages; it holds:"
  sed 's/^/  | /' "$work/stderr"
  exit 1
fi
kill "$pid"; wait "$pid" 2>/dev/null; pid=''
failed=0
for line in "${wanted[@]}"; do
  n=$(grep -cF "$line" "$work/stderr")
  if ((n != 1)); then
    echo "FAIL: \"$line\" is on standard error $n times, not once"; failed=1
  else
    echo "ok: $(grep -F "$line" "$work/stderr")"
  fi
done
((failed == 0)) && echo PASS
exit "$failed"
