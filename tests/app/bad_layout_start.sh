#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A start with a malformed layout: exit status 1 and the layout's error,
# naming its line and property, on standard error.
set -u
err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$1" 2>"$err" >/dev/null
status=$?
want="Stored layout, line 3, Width: expected an integer"
if [[ $status -ne 1 ]] || ! grep -qF "$want" "$err"; then
  echo "FAIL: exit status $status (want 1), standard error:"; sed 's/^/  | /' "$err"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "ok: $(grep -F "$want" "$err")"
echo "1 passed, 0 failed"
