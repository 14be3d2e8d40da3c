#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows packages of kubik.exe: the portable zip or the NSIS
# installer, the same bytes from the same inputs wherever, whenever and by
# whomever built. Every file gets the time SOURCE_EPOCH (the last commit's,
# or the changelog's outside a checkout), mode 644 and Windows line ends;
# the zip lists its files in one order with no extra fields, its DOS times
# in UTC; the installer stores no file times (kubik.nsi).
#
# SOURCE_EPOCH is seconds since 1970, or auto.
#
#   package.sh zip   EXE SOURCE_DIR VERSION SOURCE_EPOCH OUTPUT.zip
#   package.sh setup EXE SOURCE_DIR VERSION SOURCE_EPOCH OUTPUT.exe ICON [MAKENSIS]
set -euo pipefail

usage() {
  echo "usage: package.sh zip EXE SOURCE_DIR VERSION SOURCE_EPOCH OUTPUT.zip" >&2
  echo "       package.sh setup EXE SOURCE_DIR VERSION SOURCE_EPOCH OUTPUT.exe ICON [MAKENSIS]" >&2
  exit 2
}
[[ $# -ge 6 ]] || usage
kind=$1 exe=$2 src=$3 version=$4 epoch=$5 output=$6
# auto: SOURCE_DATE_EPOCH when set, else the last commit's time, else the
# changelog's (a source tree outside git).
if [[ $epoch == auto ]]; then
  if [[ -n ${SOURCE_DATE_EPOCH:-} ]]; then
    epoch=$SOURCE_DATE_EPOCH
  elif [[ $(git -C "$src" rev-parse --show-toplevel 2>/dev/null) != "$(realpath "$src")" ]] ||
    ! epoch=$(git -C "$src" log -1 --format=%ct 2>/dev/null) || [[ -z $epoch ]]; then
    epoch=$(date -d "$(sed -n 's/^ -- .*>  //p' "$src/debian/changelog" | head -n 1)" +%s)
  fi
fi
[[ $epoch =~ ^[0-9]+$ ]] || usage
case $kind in
zip) [[ $# -eq 6 ]] || usage ;;
setup) [[ $# -ge 7 && $# -le 8 ]] || usage ;;
*) usage ;;
esac

output_dir=$(dirname "$output")
mkdir -p "$output_dir"
stage=$(mktemp -d "$output_dir/.stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT

# crlf IN OUT: Notepad before Windows 10 1809 shows LF-only text as one line.
crlf() {
  sed 's/\r$//; s/$/\r/' "$1" >"$2"
}
cp "$exe" "$stage/kubik.exe"
crlf "$src/LICENSE" "$stage/LICENSE.txt"
sed "s/@VERSION@/$version/g" "$src/packaging/windows/README.txt" >"$stage/readme.lf"
crlf "$stage/readme.lf" "$stage/README.txt"
rm "$stage/readme.lf"
files=(kubik.exe LICENSE.txt README.txt)
for f in "${files[@]}"; do
  chmod 644 "$stage/$f"
  touch -h -d "@$epoch" "$stage/$f"
done

partial=$output.partial
rm -f "$partial"
case $kind in
zip)
  command -v zip >/dev/null || {
    echo "package.sh: zip is not installed (package zip)" >&2
    exit 1
  }
  (cd "$stage" && TZ=UTC LC_ALL=C zip -q -X -D -9 "$(realpath "$partial")" "${files[@]}")
  ;;
setup)
  icon=$7
  makensis=${8:-makensis}
  command -v "$makensis" >/dev/null || {
    echo "package.sh: makensis is not installed (package nsis)" >&2
    exit 1
  }
  # makensis reads its script in UTF-8 and writes the installer where told.
  LC_ALL=C.UTF-8 TZ=UTC "$makensis" -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" \
    -DICON="$(realpath "$icon")" -DOUTFILE="$(realpath "$partial")" "$src/packaging/windows/kubik.nsi"
  ;;
esac
touch -d "@$epoch" "$partial"
mv "$partial" "$output"
