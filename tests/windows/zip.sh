#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the portable zip: kubik.exe as built, LICENSE.txt and README.txt
# with Windows line ends (the README in UTF-8 with its mark, so Notepad
# reads the Russian), in that order, every file of one time and mode, no
# folders and no extra fields.
#
#   zip.sh KUBIK.zip KUBIK.exe SOURCE_DIR VERSION
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../support/session.sh"

[[ $# -eq 4 ]] || {
  echo "usage: zip.sh KUBIK.zip KUBIK.exe SOURCE_DIR VERSION" >&2
  exit 2
}
zip=$1 exe=$2 src=$3 version=$4
need_tool unzip unzip
need_tool zipinfo unzip

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-zip.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  if eval "$2"; then echo "ok: $1"; else
    echo "FAIL: $1"
    failures=$((failures + 1))
  fi
}

zipinfo -1 "$zip" >"$work/names" 2>&1
check "it holds kubik.exe, LICENSE.txt, README.txt, in that order" \
  "[[ \$(tr '\n' ' ' <'$work/names') == 'kubik.exe LICENSE.txt README.txt ' ]]"
zipinfo -l "$zip" >"$work/long" 2>&1
check "every file is -rw-r--r--" "[[ \$(grep -c '^-rw-r--r-- ' '$work/long') -eq 3 ]]"
check "every file has the same time" "[[ \$(awk '/^-/ {print \$8, \$9}' '$work/long' | sort -u | wc -l) -eq 1 ]]"
zipinfo -v "$zip" >"$work/verbose" 2>&1
check "no file has extra fields" \
  "[[ \$(grep -c 'length of extra field: *0 bytes' '$work/verbose') -eq 3 ]]"

(cd "$work" && unzip -q "$zip")
check "kubik.exe is the program built" "cmp -s '$exe' '$work/kubik.exe'"
crlf_only() { # every line ends in CR LF
  [[ -s $1 ]] && ! LC_ALL=C grep -q $'[^\r]$' "$1" && [[ $(tail -c 2 "$1" | od -An -c | tr -d ' ') == '\r\n' ]]
}
check "LICENSE.txt is LICENSE with Windows line ends" \
  "crlf_only '$work/LICENSE.txt' && cmp -s <(tr -d '\r' <'$work/LICENSE.txt') '$src/LICENSE'"
check "README.txt has Windows line ends" "crlf_only '$work/README.txt'"
check "README.txt starts with UTF-8's byte order mark" "[[ \$(head -c 3 '$work/README.txt' | od -An -tx1 | tr -d ' ') == efbbbf ]]"
check "README.txt names the version, in Russian and English" \
  "grep -q 'Кубик $version' '$work/README.txt' && grep -q 'Kubik $version' '$work/README.txt'"
check "README.txt has no placeholder left" "! grep -q '@[A-Z_]*@' '$work/README.txt'"

echo "$failures failed"
[[ $failures -eq 0 ]]
