# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154 # runs, keys and setup are the sourcing script's
# The start-up benchmarks' rounds, shared by startup.sh and
# startup-windows.sh. Source it; it defines functions only.

# probe_rounds: one untimed start of each program (a first start reads the
# program, its libraries and fonts from disk, which says nothing about
# either), then $runs starts of each, alternating and with which goes first
# alternating too, then $keys keys each in two rounds, alternating, every
# key run first taking the keys in $setup. The sourcing script defines
# probe_one NAME EXPECT PROGRAM [probe options...], kubik_run and
# minimal_run.
probe_rounds() {
  local r half
  probe_one warmup frame "$kubik"
  probe_one warmup white "$minimal"
  for ((r = 0; r < runs; r++)); do
    if ((r % 2 == 0)); then kubik_run; minimal_run; else minimal_run; kubik_run; fi
  done
  half=$(((keys + 1) / 2))
  for ((r = 0; r < 2; r++)); do
    kubik_run --keys "$half" --setup "$setup"
    minimal_run --keys "$half" --setup "$setup"
  done
}
