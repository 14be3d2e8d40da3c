#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Windows programs of ours under wine: the Windows builds' emulator.
#
#   wine.sh --dir DIR PROGRAM.exe [ARG...]   run it; its exit status, stdout and stderr are its own
#   wine.sh --dir DIR --make-template        make DIR/template if it is not made yet
#   wine.sh --dir DIR --new-prefix DEST      a private prefix at DEST (a full copy) for a test that
#                                            changes the prefix (installs, writes under C:\windows)
#
# DIR (or $KUBIK_WINE_DIR) holds one build tree's prefixes. The template is
# made once: booted without a display, with no Mono or Gecko, without a
# window manager's captions (Managed=N: wine waits 2 s for a manager on
# every hide otherwise), wine's own fonts in C:\windows\Fonts (wine 8 does
# not look where fonts-wine puts them), menu entries off and the shell
# folders as real folders, so nothing reaches the user's home. A program
# runs in a slot, DIR/slot-N, the first one no other run holds: slots are
# copies of the template with hard links (0.05 s; wine replaces its
# registry files rather than writing them in place, and those are real
# copies), and a slot's wineserver lives on for 3 s after its last
# program, so back-to-back tests pay 0.2 s rather than a second for
# starting wine. Two runs never share a prefix: with a shared one, keys went
# to another display's window. A slot whose server serves another X
# display than the run's gets a new server.
#
# Console programs need no display; GUI programs get the caller's DISPLAY.
set -uo pipefail

die() {
  echo "wine.sh: $*" >&2
  exit 125
}

dir=${KUBIK_WINE_DIR:-}
if [[ ${1:-} == --dir ]]; then
  [[ $# -ge 2 ]] || die "--dir needs a folder"
  dir=$2
  shift 2
fi
[[ -n $dir ]] || die "no prefix folder: give --dir DIR or set KUBIK_WINE_DIR"
[[ $# -ge 1 ]] || die "usage: wine.sh --dir DIR (PROGRAM.exe [ARG...] | --make-template | --new-prefix DEST)"
command -v wine >/dev/null && command -v wineserver >/dev/null ||
  die "wine is not installed (packages wine, wine64, wine32:i386; scripts/setup-debian.sh --test)"

mkdir -p "$dir" || die "cannot make $dir"
dir=$(cd "$dir" && pwd)
template=$dir/template

export WINEDEBUG=-all
# No Mono or Gecko installer dialogs, and no desktop menu entries for the
# shortcuts an installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEARCH WINESERVER WINELOADER

# The wine a template was made with: another one would update the prefix on
# its first start (17 s and a dialog), so a new wine means a new template.
wine_id() {
  wine --version 2>/dev/null
  stat -c %Y "$(command -v wineserver)" 2>/dev/null
}

make_template() {
  local new=$dir/template.new.$$ log=$dir/template.log id
  id=$(wine_id)
  if [[ -f $template/.kubik-template && $(cat "$template/.kubik-template") == "$id" ]]; then
    return 0
  fi
  rm -rf "$template" "$new"
  echo "wine.sh: making the wine prefix template in $template (about 25 s, once)" >&2
  (
    export WINEPREFIX=$new
    unset DISPLAY WAYLAND_DISPLAY
    wineboot -i &&
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f &&
      wine reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /t REG_SZ /d '' /f &&
      wineserver -w
  ) >"$log" 2>&1 || {
    cat "$log" >&2
    rm -rf "$new"
    die "wineboot failed (log above)"
  }
  local fonts=/usr/share/wine/fonts user_dir link
  if [[ -d $fonts ]]; then
    cp -a "$fonts"/. "$new/drive_c/windows/Fonts/" || die "cannot copy wine's fonts"
  fi
  # The shell folders wine links to the home folder become the prefix's own.
  for user_dir in "$new"/drive_c/users/*/; do
    for link in "$user_dir"*; do
      if [[ -L $link ]]; then
        rm "$link" && mkdir "$link" || die "cannot replace $link"
      fi
    done
  done
  [[ -f $new/system.reg && -d $new/drive_c/windows/system32 ]] || die "wineboot made no prefix in $new"
  echo "$id" >"$new/.kubik-template"
  mv "$new" "$template" || die "cannot move the template into place"
}

# Concurrent first runs wait for one template.
ensure_template() {
  exec {lock}>"$dir/template.lock" || die "cannot open $dir/template.lock"
  flock "$lock" || die "cannot lock $dir/template.lock"
  make_template
  exec {lock}>&-
}

case $1 in
--make-template)
  ensure_template
  exit 0
  ;;
--new-prefix)
  [[ $# -eq 2 ]] || die "--new-prefix needs a destination"
  ensure_template
  [[ ! -e $2 ]] || die "$2 exists already"
  cp -a "$template" "$2" || die "cannot copy the template to $2"
  exit 0
  ;;
-*)
  die "unknown option $1"
  ;;
esac

program=$1
shift
[[ -f $program ]] || die "no program $program"
ensure_template

# Takes the first free slot; the lock lives on descriptor $slot_lock,
# which wine and its server must not inherit (a server outliving the run
# would hold the slot).
slot=
for ((n = 0; n < 256; n++)); do
  exec {slot_lock}>"$dir/slot-$n.lock" || die "cannot open $dir/slot-$n.lock"
  if flock -n "$slot_lock"; then
    slot=$dir/slot-$n
    break
  fi
  exec {slot_lock}>&-
done
[[ -n $slot ]] || die "all 256 prefix slots are busy"

stamp=$(cat "$template/.kubik-template")
if [[ ! -f $slot/.kubik-template || $(cat "$slot/.kubik-template") != "$stamp" ]]; then
  if [[ -d $slot ]]; then
    WINEPREFIX=$slot wineserver -k {slot_lock}>&- 2>/dev/null
    rm -rf "$slot"
  fi
  cp -al "$template" "$slot.new" || die "cannot link the template into $slot"
  for reg in "$slot.new"/*.reg; do
    cp --remove-destination "$template/${reg##*/}" "$reg" || die "cannot copy $reg"
  done
  mv "$slot.new" "$slot" || die "cannot move $slot into place"
fi

export WINEPREFIX=$slot
# wine's desktop process keeps the display its server started with.
display=${DISPLAY:-}
if [[ -f $slot/.kubik-display && $(cat "$slot/.kubik-display") != "$display" ]]; then
  wineserver -k {slot_lock}>&- 2>/dev/null
fi
echo "$display" >"$slot/.kubik-display"

wine "$program" "$@" {slot_lock}>&-
