#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Extracts a Debian target root for a processor whose libraries Debian 12
# cannot install beside the build machine's own (armel and s390x, whose
# libc6 lags the security archive's; riscv64, which has Qt from Debian 13
# only): Qt and what building and running Kubik's tests needs, unpacked
# without running any package's scripts, so no emulator runs here.
#
#   scripts/make-target-root.sh ARCH SUITE DIR
#
# The cross toolchain builds against DIR (CMAKE_SYSROOT) and the emulator
# runs the tests on it (qemu -L DIR). As nothing is configured, three
# things are done by hand after the extraction:
#  - the C.UTF-8 locale is compiled into DIR: its files are in the target's
#    byte order, so the build machine's copy cannot serve a big-endian
#    program (whose window title, in Russian, came out garbled with it);
#  - DIR/etc/fonts is the build machine's fontconfig configuration, so the
#    emulated program finds the same fonts;
#  - absolute symbolic links are made relative, so that DIR/usr/lib/x.so ->
#    /lib/y is found inside DIR by the linker and the emulator alike.
# A root made with the same packages, architecture and suite is kept; the
# stamp DIR/.kubik-target-root says what it was made with.
set -euo pipefail

(($# == 3)) || { echo "usage: $0 ARCH SUITE DIR" >&2; exit 2; }
arch=$1 suite=$2 dir=$3

# Qt's development files pull in its libraries, the platform plugins and
# the OpenGL and X headers; the cross compiler links against the target's
# own C library in DIR (libc6-dev), whose gconv modules the code page test
# compares with.
packages=(libc6-dev libstdc++6 qt6-base-dev libx11-dev qt6-wayland)
stamp="$arch $suite ${packages[*]} v1"
if [[ -f $dir/.kubik-target-root && $(cat "$dir/.kubik-target-root") == "$stamp" ]]; then
  echo "target root $dir ($arch, $suite) is there already"
  exit 0
fi

for tool in mmdebstrap:mmdebstrap localedef:libc-bin; do
  command -v "${tool%%:*}" >/dev/null || { echo "$0: ${tool%%:*} is not installed (package ${tool#*:})" >&2; exit 1; }
done

rm -rf "$dir"
mkdir -p "$(dirname "$dir")"
echo "Extracting $suite for $arch into $dir"
include=$(IFS=,; echo "${packages[*]}")
mmdebstrap --quiet --variant=extract --architectures="$arch" --include="$include" \
  --skip=cleanup/apt/lists "$suite" "$dir"

# The locale, compiled for the target's byte order from the sources the
# build machine's libc-bin and locales ship.
endian=little
case $arch in s390x | powerpc | ppc64 | mips | mips64 | sparc64 | hppa | m68k) endian=big ;; esac
mkdir -p "$dir/usr/lib/locale"
localedef --no-archive --"$endian"-endian -i C -f UTF-8 --prefix="$dir" C.UTF-8

# From Debian 13 on, packages ship /lib's files in /usr/lib only; the links
# a merged /usr has (/lib -> usr/lib) are made at installation, which an
# extraction skips, and the linker looks for /lib/<triplet>/libc.so.6.
for top in bin sbin lib; do
  [[ -e $dir/$top || ! -d $dir/usr/$top ]] || ln -s "usr/$top" "$dir/$top"
done

# The build machine's fonts and their configuration.
rm -rf "$dir/etc/fonts"
cp -a /etc/fonts "$dir/etc/fonts"

# Absolute links made relative to where they are.
find "$dir" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$dir$target")" "$link"
done

echo "$stamp" >"$dir/.kubik-target-root"
echo "target root $dir ready"
