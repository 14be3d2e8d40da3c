#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reads the resources back from a program built with
# kubik_windows_resources(): the icon group with every size drawn from the
# SVG, the manifest byte for byte (and well-formed, with what Windows acts
# on), the version information with the product's name and version, and no
# link time in the PE header.
#
#   resources.sh PROGRAM.exe ICO MANIFEST VERSION OBJDUMP
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../support/session.sh"

[[ $# -eq 5 ]] || {
  echo "usage: resources.sh PROGRAM.exe ICO MANIFEST VERSION OBJDUMP" >&2
  exit 2
}
exe=$1 ico=$2 manifest=$3 version=$4 objdump=$5
need_tool wrestool icoutils
need_tool icotool icoutils
need_tool xmllint libxml2-utils

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-resources.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  if eval "$2"; then
    echo "ok: $1"
  else
    echo "FAIL: $1"
    failures=$((failures + 1))
  fi
}

"$objdump" -h "$exe" >"$work/sections" || exit 1
check "the program has a resource section" "grep -q ' \.rsrc ' '$work/sections'"
"$objdump" -p "$exe" >"$work/headers" || exit 1
check "the PE header carries no link time" "grep -Eq '^Time/Date[[:space:]]+(Thu Jan  1 00:00:00 1970|0+)$' '$work/headers'"

wrestool --list "$exe" >"$work/list" 2>&1
# Types: 3 icon, 14 icon group, 16 version, 24 manifest.
check "one icon group, id 1" "grep -Eq -- '--type=14 --name=1 ' '$work/list'"
check "one version resource" "[[ \$(grep -c -- '--type=16 ' '$work/list') -eq 1 ]]"
check "one manifest, id 1" "[[ \$(grep -c -- '--type=24 ' '$work/list') -eq 1 ]] && grep -Eq -- '--type=24 --name=1 ' '$work/list'"

wrestool --extract --type=14 --name=1 "$exe" >"$work/group.ico" 2>/dev/null
icotool --list "$work/group.ico" >"$work/icons" 2>&1
icotool --list "$ico" >"$work/built" 2>&1
check "the icon group is the icon drawn from the SVG" "cmp -s '$work/icons' '$work/built'"
for size in 16 32 48 256; do
  check "the icon has ${size}x${size}" "grep -q -- '--width=$size --height=$size' '$work/icons'"
done
# icotool lists a PNG entry like a bitmap one: count the PNG signatures.
check "one icon (the 256 one) is stored as PNG" "[[ \$(LC_ALL=C grep -obUaP '\\x89PNG' '$work/group.ico' | wc -l) -eq 1 ]]"

wrestool --extract --raw --type=24 --name=1 "$exe" >"$work/manifest.xml" 2>/dev/null
check "the manifest is the one built, byte for byte" "cmp -s '$work/manifest.xml' '$manifest'"
check "the manifest is well-formed XML" "xmllint --noout '$work/manifest.xml'"
for want in '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
  '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
  'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
  'level="asInvoker"' \
  '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
  check "the manifest says $want" "tr -s ' \n' ' ' <'$work/manifest.xml' | grep -qF -- '$want'"
done

wrestool --extract --raw --type=16 "$exe" >"$work/version.bin" 2>/dev/null
# Version strings are UTF-16LE; bytes of zero dropped the ASCII ones read as text.
iconv -f UTF-16LE -t UTF-8 "$work/version.bin" 2>/dev/null | tr -d '\000' >"$work/version.txt"
check "the version names the product Кубик" "grep -q 'ProductName.*Кубик' '$work/version.txt'"
check "the version's strings say $version" "grep -q 'ProductVersion.*$version' '$work/version.txt' && grep -q 'FileVersion.*$version' '$work/version.txt'"
# VS_FIXEDFILEINFO after its signature 0xFEEF04BD: struct version, then
# the file version's high and low words (major<<16|minor, patch<<16|build).
IFS=. read -r major minor patch <<<"$version"
fixed=$(od -An -tx4 -v -w4 "$work/version.bin" | tr -d ' ' | grep -A3 -x 'feef04bd' | sed -n '3,4p' | tr '\n' ' ')
check "the fixed file version is $major.$minor.$patch.0" "[[ '$fixed' == '$(printf '%04x%04x %04x%04x ' "$major" "$minor" "$patch" 0)' ]]"

echo "$failures failed"
[[ $failures -eq 0 ]]
