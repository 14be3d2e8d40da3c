# SPDX-License-Identifier: MIT
# Shell helpers for the tests and measurements that run real sessions.
# Source it; it defines functions only.

# Milliseconds on a monotonic-enough clock, for deadlines.
now_ms() {
  local t=${EPOCHREALTIME//[.,]/}
  echo $((t / 1000))
}

# start_private_xvfb FIRST LAST LOG [XVFB_ARGS...]: starts Xvfb on the first
# free display in :FIRST..:LAST, waits until it answers, exports DISPLAY and
# sets xvfb_pid. Returns 1 when no display could be had.
start_private_xvfb() {
  local first=$1 last=$2 log=$3 d deadline
  shift 3
  for d in $(seq "$first" "$last"); do
    [[ -e /tmp/.X$d-lock || -e /tmp/.X11-unix/X$d ]] && continue
    Xvfb ":$d" -noreset "$@" -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    deadline=$(($(now_ms) + 10000))
    while kill -0 "$xvfb_pid" 2>/dev/null && (($(now_ms) < deadline)); do
      # The lock names the server that owns the display: ours, or one that
      # won a race for the same number.
      if [[ $(tr -d ' \n' 2>/dev/null <"/tmp/.X$d-lock") == "$xvfb_pid" ]] &&
        DISPLAY=:$d xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=:$d
        return 0
      fi
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=''
  done
  return 1
}

# skip_unless_ci MESSAGE: a test that cannot run here skips (exit 77), but
# not on CI (CI=true), where the setup script has installed everything and
# a skip would hide a broken machine: there it fails.
skip_unless_ci() {
  if [[ ${CI:-} == true ]]; then
    echo "FAIL (CI=true, so no skip): $1" >&2
    exit 1
  fi
  echo "SKIP: $1"
  exit 77
}

# need_tool TOOL PACKAGE: skip_unless_ci when TOOL is not on the PATH.
need_tool() {
  command -v "$1" >/dev/null ||
    skip_unless_ci "$1 is not installed (package $2; scripts/setup-debian.sh --test installs it)"
}
