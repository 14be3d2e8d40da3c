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
# runs the tests on it (qemu -L DIR). As nothing is configured, five
# things are done by hand after the extraction:
#  - the C.UTF-8 locale is compiled into DIR: its files are in the target's
#    byte order, so the build machine's copy cannot serve a big-endian
#    program (whose window title, in Russian, came out garbled with it);
#  - DIR/etc/fonts is the build machine's fontconfig configuration, so the
#    emulated program finds the same fonts;
#  - absolute symbolic links are made relative, so that DIR/usr/lib/x.so ->
#    /lib/y is found inside DIR by the linker and the emulator alike;
#  - the C++ library gets its link-time name (libstdc++.so, which only a
#    compiler's -dev package ships), so that a program links against
#    DIR's copy: Debian 13's Qt needs a newer one than Debian 12's cross
#    compiler brings;
#  - Qt's code generators (moc, rcc, uic and the rest: the target's own
#    programs) are each replaced by a small script that starts the program,
#    kept beside it as .NAME.target, through the emulator on DIR, with no
#    binfmt handler needed. A build against a Qt newer than the build
#    machine's (riscv64's 6.8 from Debian 13, whose CMake packages ask for
#    generators of exactly their own version) takes its generators from
#    here; the others use the build machine's and never start these.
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
stamp="$arch $suite ${packages[*]} v2"
if [[ -f $dir/.kubik-target-root && $(cat "$dir/.kubik-target-root") == "$stamp" ]]; then
  echo "target root $dir ($arch, $suite) is there already"
  exit 0
fi

# The user-mode emulator the code generators run on.
case $arch in
  armel | armhf) qemu="qemu-arm-static" ;;
  arm64) qemu="qemu-aarch64-static" ;;
  ppc64el) qemu="qemu-ppc64le-static" ;;
  *) qemu="qemu-$arch-static" ;;
esac

for tool in mmdebstrap:mmdebstrap localedef:libc-bin "$qemu":qemu-user-static; do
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

# The C++ library's link-time name, beside the library.
for lib in "$dir"/usr/lib/*/libstdc++.so.6; do
  if [[ -e $lib ]]; then ln -sfn libstdc++.so.6 "${lib%.6}"; fi
done

# The code generators, each behind a script that finds DIR from its own
# place (both folders are four below DIR).
for generator in "$dir"/usr/lib/qt6/libexec/* "$dir"/usr/lib/qt6/bin/*; do
  [[ -f $generator && ! -L $generator ]] || continue
  [[ $(head -c 4 "$generator" | od -An -tx1 | tr -d ' ') == 7f454c46 ]] || continue
  name=${generator##*/}
  mv "$generator" "${generator%/*}/.$name.target"
  cat >"$generator" <<EOF
#!/bin/sh
# $name for $arch, run through $qemu on the target root it is in.
here=\$(dirname "\$0")
root=\$(cd "\$here/../../../.." && pwd)
exec $qemu -L "\$root" "\$here/.$name.target" "\$@"
EOF
  chmod 755 "$generator"
done

echo "$stamp" >"$dir/.kubik-target-root"
echo "target root $dir ready"
