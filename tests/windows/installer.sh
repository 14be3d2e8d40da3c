#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs kubik-<version>-setup.exe silently under wine in a private
# prefix, checks what it put in place (the files, the Start-menu shortcut,
# the Uninstall entry with every value Settings reads), optionally starts
# the installed program and checks its first frame, uninstalls silently
# and checks that nothing of ours is left: no file, no shortcut, no
# registry value naming Kubik.
#
#   installer.sh SETUP.exe KUBIK.exe VERSION WINE_SH WINE_DIR [--first-frame CHECKER [ARG...]]
#
# CHECKER, when given, is run with ARG... and then the installed program's
# Windows path, with DISPLAY set to a private Xvfb and WINEPREFIX to the
# prefix installed into; it starts the program, and must exit 0 once it has
# seen the program's first frame right and closed it. Without it the
# program is not started.
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../support/session.sh"

usage() {
  echo "usage: installer.sh SETUP.exe KUBIK.exe VERSION WINE_SH WINE_DIR [--first-frame CHECKER [ARG...]]" >&2
  exit 2
}
[[ $# -eq 5 || ($# -ge 7 && $6 == --first-frame) ]] || usage
setup=$1 exe=$2 version=$3 wine_sh=$4 wine_dir=$5 checker=("${@:7}")
need_tool wine wine
need_tool wineserver wine
[[ -f $setup ]] || {
  echo "FAIL: no installer $setup" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-installer.XXXXXX") || exit 1
prefix=$work/prefix
xvfb_pid=''
clean_up() {
  [[ -d $prefix ]] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap clean_up EXIT

failures=0
ok() { echo "ok: $1"; }
bad() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}
check() { if eval "$2"; then ok "$1"; else bad "$1"; fi; }

# A full copy: installing writes into the prefix.
bash "$wine_sh" --dir "$wine_dir" --new-prefix "$prefix" || exit 1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A silent install and uninstall open no window: no display.
unset DISPLAY WAYLAND_DISPLAY

user_dir=$(echo "$prefix"/drive_c/users/*/AppData/Local | sed 's|/AppData/Local$||')
user=${user_dir##*/}
[[ -d $user_dir && $user != '*' ]] || {
  echo "FAIL: no user folder in the prefix" >&2
  exit 1
}
install_dir=$user_dir/AppData/Local/Programs/Kubik
install_win="C:\\users\\$user\\AppData\\Local\\Programs\\Kubik"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Кубик.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kubik'

# Every file and folder of the prefix's drive but the temporary ones.
drive_listing() {
  (cd "$prefix/drive_c" && find . -path "./users/$user/Temp" -prune -o -print | LC_ALL=C sort)
}
drive_listing >"$work/before.txt"

# export_key VIEW OUT: the key as wine's reg writes it (UTF-16), in UTF-8.
# The 64-bit view is the one 64-bit Windows' Settings reads.
export_key() {
  rm -f "$work/key.reg"
  wine reg export "$key" "$(winepath -w "$work/key.reg")" "/reg:$1" /y >/dev/null 2>&1 &&
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' >"$2"
}

started=$(now_ms)
wine "$setup" /S
status=$?
wineserver -w
check "the installer exits 0 (it gave $status) in $((($(now_ms) - started) / 1000)) s" "[[ $status -eq 0 ]]"

for f in kubik.exe LICENSE.txt README.txt uninstall.exe; do
  check "it installs $f" "[[ -f '$install_dir/$f' ]]"
done
check "kubik.exe is the program built" "cmp -s '$exe' '$install_dir/kubik.exe'"
check "README.txt names version $version" "grep -q 'Kubik $version' '$install_dir/README.txt'"
check "the Start-menu shortcut Кубик is there" "[[ -f '$shortcut' ]]"
check "the shortcut starts the installed kubik.exe" \
  "strings -a '$shortcut' | grep -qxF '$install_win\\kubik.exe'"

for view in 64 32; do
  if export_key "$view" "$work/key-$view.txt"; then
    ok "the Uninstall key is in the ${view}-bit view"
  else
    bad "the Uninstall key is in the ${view}-bit view"
  fi
done
value() {
  sed -n "s/^\"$1\"=//p" "$work/key-64.txt"
}
q='"'
esc_dir=${install_win//\\/\\\\}
check "DisplayName is Кубик" "[[ \$(value DisplayName) == '\"Кубик\"' ]]"
check "DisplayVersion is $version" "[[ \$(value DisplayVersion) == '\"$version\"' ]]"
check "Publisher is The Kubik developers" "[[ \$(value Publisher) == '\"The Kubik developers\"' ]]"
check "InstallLocation is the install folder" "[[ \$(value InstallLocation) == '\"$esc_dir\"' ]]"
check "DisplayIcon is kubik.exe's first icon" "[[ \$(value DisplayIcon) == '\"$esc_dir\\\\kubik.exe,0\"' ]]"
check "UninstallString starts uninstall.exe" "[[ \$(value UninstallString) == '\"\\$q$esc_dir\\\\uninstall.exe\\$q\"' ]]"
check "QuietUninstallString adds /S" "[[ \$(value QuietUninstallString) == '\"\\$q$esc_dir\\\\uninstall.exe\\$q /S\"' ]]"
check "NoModify is 1" "[[ \$(value NoModify) == dword:00000001 ]]"
check "NoRepair is 1" "[[ \$(value NoRepair) == dword:00000001 ]]"
size=$(value EstimatedSize)
kib=$(du -sk --apparent-size "$install_dir" | cut -f1)
check "EstimatedSize ($size) is the folder's size in KiB ($kib, within 8)" \
  "[[ $size =~ ^dword:[0-9a-f]{8}$ ]] && (( 16#${size#dword:} > 0 && 16#${size#dword:} - $kib <= 8 && $kib - 16#${size#dword:} <= 8 ))"

# The hook for the program's own first frame: only with a checker that
# can tell a right one.
if ((${#checker[@]})); then
  start_private_xvfb 140 199 "$work/xvfb.log" -screen 0 1280x1024x24 || {
    echo "FAIL: no Xvfb display" >&2
    exit 1
  }
  started=$(now_ms)
  if "${checker[@]}" "$install_win\\kubik.exe" >"$work/checker.log" 2>&1; then
    sed 's/^/  /' "$work/checker.log"
    ok "the installed program shows its first frame and closes ($((($(now_ms) - started) / 1000)) s)"
  else
    bad "the installed program shows its first frame and closes; the checker said: $(cat "$work/checker.log")"
  fi
  wineserver -k
  wineserver -w
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=''
  unset DISPLAY
else
  echo "not started: no first-frame checker given (--first-frame CHECKER)"
fi

# The uninstaller returns at once and goes on from a copy in Temp.
wine "$install_win\\uninstall.exe" /S
status=$?
wineserver -w
check "the uninstaller exits 0 (it gave $status)" "[[ $status -eq 0 ]]"
check "the install folder is gone" "[[ ! -e '$install_dir' ]]"
check "the shortcut is gone" "[[ ! -e '$shortcut' ]]"
check "the Uninstall key is gone" "! wine reg query '$key' /reg:64 >/dev/null 2>&1 && ! wine reg query '$key' /reg:32 >/dev/null 2>&1"
drive_listing >"$work/after.txt"
# %LOCALAPPDATA%\Programs stays: Windows makes it for every user, and
# other programs share it.
diff "$work/before.txt" "$work/after.txt" | grep '^[<>]' | grep -vxF "> ./users/$user/AppData/Local/Programs" >"$work/left.txt"
check "no file or folder is left or lost on the drive$(sed 's/^/ /' "$work/left.txt" | tr '\n' ';')" "[[ ! -s '$work/left.txt' ]]"
check "no registry value names Kubik" "! grep -qi kubik '$prefix/user.reg' '$prefix/system.reg'"

echo "$failures failed"
[[ $failures -eq 0 ]]
