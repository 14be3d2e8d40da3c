#!/usr/bin/env bash
# The program where it cannot run: no display named, an unreachable one.
# Each must end with one clear line on standard error and a non-zero exit,
# never an abort or a core dump.
set -u
kubik=$1
fails=0

expect_clean_failure() {
  local name=$1 pattern=$2; shift 2
  local err status
  err=$(mktemp)
  "$@" >/dev/null 2>"$err"
  status=$?
  local lines
  lines=$(grep -c . "$err")
  if [[ $status -eq 0 || $status -ge 128 ]]; then
    echo "FAIL $name: exit status $status (want a plain failure)"; fails=$((fails + 1))
  elif [[ $lines -ne 1 ]] || ! grep -qE "$pattern" "$err"; then
    echo "FAIL $name: want one line matching /$pattern/, got:"; sed 's/^/  | /' "$err"; fails=$((fails + 1))
  else
    echo "ok   $name: $(cat "$err")"
  fi
  rm -f "$err"
}

expect_clean_failure "no display" "DISPLAY.*WAYLAND_DISPLAY" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kubik"
# A display nobody serves: the real-window tests and other sessions start
# private servers on low numbers, so look above theirs for a free one.
for ((d = 200; d < 300; d++)); do
  [[ -e /tmp/.X$d-lock || -e /tmp/.X11-unix/X$d ]] || break
done
expect_clean_failure "unreachable X display" "cannot open the X display \":$d.0\"" \
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$d.0 "$kubik"
expect_clean_failure "unreachable Wayland display" 'cannot open the Wayland display "kubik-no-such-socket"' \
  env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=kubik-no-such-socket XDG_RUNTIME_DIR="$(mktemp -d)" "$kubik"

echo "$((3 - fails)) passed, $fails failed"
[[ $fails -eq 0 ]]
