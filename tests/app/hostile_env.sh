#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program where it cannot run: no display named, an unreachable one, a
# platform plugin that does not exist, finds no screen or cannot show a
# widget, a screen Qt cannot paint on. Each must end at once with exit
# status 1 and one line on standard error that names the real cause, never
# an abort, a core dump, a wait for ever or a flood of warnings.
set -u
kubik=$1
fails=0 passed=0
runtime=$(mktemp -d) && chmod 700 "$runtime"
. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
xvfb_pid='' xvfb8_pid=''
trap '[[ -n $xvfb_pid ]] && kill "$xvfb_pid"; [[ -n $xvfb8_pid ]] && kill "$xvfb8_pid"; rm -rf "$runtime"' EXIT

# :4242 stands for a display nobody runs; the X tests of this suite take
# numbers below 200.
if [[ -e /tmp/.X11-unix/X4242 ]]; then
  echo "FAIL: display :4242 exists here; the unreachable-display cases need it absent"; exit 1
fi

# name | the environment (after every display variable is cleared) | the
# line wanted, an extended regular expression matched against all of it |
# the command line's arguments, if any (the program reads none, Qt's own
# options neither; those that would name a display must not go unmentioned).
cases=(
  'no display named|-|^kubik: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set$'
  'no display variable, Qt'"'"'s -display option|-|^kubik: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set \("-display :335" on the command line is not read: Kubik reads no options, not even Qt'"'"'s\)$|-display :335'
  'no display variable, --platform=|-|^kubik: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set \("--platform=offscreen" on the command line is not read: Kubik reads no options, not even Qt'"'"'s\)$|--help --platform=offscreen'
  'no display variable, -platform last with no value|-|^kubik: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set \("-platform" on the command line is not read: Kubik reads no options, not even Qt'"'"'s\)$|-platform'
  'no display variable, an argument that names no display|-|^kubik: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set$|--display-name :335'
  'unreachable X display, no platform named|DISPLAY=:4242.0|^kubik: xcb: cannot open the X display ":4242.0"$'
  'xcb without X: DISPLAY unset|QT_QPA_PLATFORM=xcb|^kubik: xcb: cannot open the X display \(DISPLAY is not set\)$'
  'xcb without X: unreachable display|QT_QPA_PLATFORM=xcb DISPLAY=:4242.0|^kubik: xcb: cannot open the X display ":4242.0"$'
  'wayland without a compositor|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=kubik-no-such-socket|^kubik: wayland: cannot open the Wayland display "kubik-no-such-socket": No such file or directory$'
  'wayland without WAYLAND_DISPLAY|QT_QPA_PLATFORM=wayland DISPLAY=:4242.0|^kubik: wayland: cannot open the Wayland display "wayland-0" \(WAYLAND_DISPLAY is not set\): No such file or directory$'
  'wayland, then xcb, neither there|QT_QPA_PLATFORM=wayland;xcb DISPLAY=:4242.0 WAYLAND_DISPLAY=kubik-no-such-socket|^kubik: wayland: cannot open the Wayland display "kubik-no-such-socket": No such file or directory; xcb: cannot open the X display ":4242.0"$'
  'a plugin that does not exist|QT_QPA_PLATFORM=bogus DISPLAY=:4242.0|^kubik: there is no Qt platform plugin "bogus" \(installed: ([a-z0-9-]+, )*xcb(, [a-z0-9-]+)*\)$'
  'a plugin for Vulkan windows only|QT_QPA_PLATFORM=vkkhrdisplay|^kubik: the Qt platform "vkkhrdisplay" cannot show a widget'"'"'s window: vkkhrdisplay platform plugin only supports QWindow with surfaceType == VulkanSurface$'
  'linuxfb, framebuffer missing|QT_QPA_PLATFORM=linuxfb:fb=/dev/kubik-no-such-fb|^kubik: the Qt platform "linuxfb" found no screen: Failed to open framebuffer /dev/kubik-no-such-fb \(No such file or directory\)$'
  'linuxfb, not a framebuffer|QT_QPA_PLATFORM=linuxfb:fb=/dev/null|^kubik: the Qt platform "linuxfb" found no screen: Error reading fixed information \(Inappropriate ioctl for device\)$'
)
# Where this machine has no framebuffer at all, linuxfb's own search fails too.
if [[ ! -e /dev/fb0 && ! -e /dev/graphics/fb0 ]]; then
  cases+=('linuxfb, no framebuffer device|QT_QPA_PLATFORM=linuxfb|^kubik: the Qt platform "linuxfb" found no screen: Unable to figure out framebuffer device. Specify it manually$')
else
  echo "note: this machine has a framebuffer; linuxfb's own search is not tried"
fi

# A plugin that does not exist, on a display that works: the display is
# not what is wrong.
if command -v Xvfb >/dev/null && start_private_xvfb 121 150 "$runtime/xvfb.log" -screen 0 640x480x24; then
  xvfb_pid_working=$xvfb_pid
  cases+=("a plugin that does not exist, X working|QT_QPA_PLATFORM=bogus DISPLAY=$DISPLAY|^kubik: there is no Qt platform plugin \"bogus\" \\(installed: .*xcb.*\\)\$")
  # A screen of 8 bits per pixel (PseudoColor), where Qt has no format to
  # paint a window in.
  working=$DISPLAY xvfb8_pid=''
  if start_private_xvfb 151 180 "$runtime/xvfb8.log" -screen 0 1280x1024x8; then
    xvfb8_pid=$xvfb_pid xvfb_pid=$xvfb_pid_working
    cases+=("an X screen of 8 bits per pixel|DISPLAY=$DISPLAY|^kubik: the Qt platform \"xcb\" cannot paint on this screen of 8 bits per pixel \\(Qt paints at 16 or more\\)\$")
  else
    echo "FAIL: Xvfb does not start with an 8-bit screen (log: $runtime/xvfb8.log)"; fails=$((fails + 1))
  fi
  export DISPLAY=$working
elif [[ ${CI:-} == true ]]; then
  echo "FAIL: Xvfb is missing or does not start (scripts/setup-debian.sh --test installs it)"; fails=$((fails + 1))
else
  echo "note: no Xvfb here; the unknown plugin and the 8-bit screen are not tried"
fi

# The Wayland cases need Qt's Wayland plugin, which the package only
# recommends (qt6-wayland): where the plugin list lacks it they are left
# out, and the test skips after the others.
wayland_cases=0
listed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=bogus \
  timeout -k 2 10 "$kubik" 2>&1 >/dev/null)
with_wayland='\(installed: ([a-z0-9-]+, )*wayland(, [a-z0-9-]+)*\)$'
if [[ $listed == *'(installed: '* && ! $listed =~ $with_wayland ]]; then
  kept=()
  for entry in "${cases[@]}"; do
    if [[ $entry == *QT_QPA_PLATFORM=wayland* ]]; then wayland_cases=$((wayland_cases + 1)); else kept+=("$entry"); fi
  done
  cases=("${kept[@]}")
fi

# A start that cannot succeed ends at once; one that waits is a failure.
limit=$((10 * ${KUBIK_TIMEOUT_SCALE:-1}))
for entry in "${cases[@]}"; do
  IFS='|' read -r name setting pattern arguments <<<"$entry"
  vars=() args=()
  [[ $setting == - ]] || read -ra vars <<<"$setting"
  read -ra args <<<"$arguments"
  err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "${vars[@]}" \
    timeout -k 2 "$limit" "$kubik" "${args[@]}" >/dev/null 2>"$err"
  status=$?
  if [[ $status -eq 124 || $status -eq 137 ]]; then
    echo "FAIL $name: still running after $limit s; $(grep -c '' "$err") lines on standard error, the first:"
    head -n 5 "$err" | sed 's/^/  | /'; fails=$((fails + 1))
  elif [[ $status -ne 1 ]]; then
    echo "FAIL $name: exit status $status, not 1"; sed 's/^/  | /' "$err"; fails=$((fails + 1))
  elif [[ $(grep -c '' "$err") -ne 1 ]] || ! grep -qE "$pattern" "$err"; then
    echo "FAIL $name: want one line matching /$pattern/, got:"; sed 's/^/  | /' "$err"; fails=$((fails + 1))
  else
    echo "ok   $name: $(cat "$err")"; passed=$((passed + 1))
  fi
  rm -f "$err"
done

echo "$passed passed, $fails failed"
[[ $fails -eq 0 ]] || exit 1
((wayland_cases == 0)) ||
  skip_unless_ci "Qt's Wayland platform plugin is not installed (qt6-wayland): its $wayland_cases cases were not tried"
