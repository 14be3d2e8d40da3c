# SPDX-License-Identifier: MIT
# 64-bit RISC-V with Debian 12's riscv64 cross compiler (g++ 12). Debian 12
# has no riscv64 packages, so Qt (6.8) comes from a target root of Debian
# 13's (trixie) riscv64 packages, which
#   scripts/make-target-root.sh riscv64 trixie build/roots/riscv64-trixie
# extracts on a bare Debian 12 without running any of its programs
# (scripts/test-architectures.sh does). Tests run under Debian 12's
# qemu-riscv64-static on that root, as armel's and s390x's:
#  - Qt 6.8's CMake packages ask for code generators (moc, rcc, uic) of
#    exactly their own version, which Debian 12's amd64 ones (6.4) are
#    not: the root's own riscv64 programs serve, each behind a script that
#    the root script puts in its place and that starts it through the
#    emulator, so Qt's host tools are the root's (QT_HOST_PATH) and no
#    binfmt handler is needed;
#  - Debian 13's libraries need its newer C and C++ libraries, which
#    DebianCross.cmake links before the cross compiler's own copies;
#  - QEMU's -L translates the paths of open() and stat() into the root but
#    not those of access() and faccessat(), with which Qt 6.8 asks whether
#    its plugin folder exists (Debian 13's QEMU 10.0 does the same as
#    Debian 12's 7.2): without help Qt finds no platform plugin, so the
#    emulator names the folder by its place on the build machine.
set(KUBIK_TRIPLET riscv64-linux-gnu)
set(KUBIK_GNU_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(KUBIK_QEMU qemu-riscv64-static)
set(KUBIK_TARGET_ROOT_ARGS riscv64 trixie)
get_filename_component(KUBIK_TARGET_ROOT ${CMAKE_CURRENT_LIST_DIR}/../build/roots/riscv64-trixie ABSOLUTE)
set(KUBIK_TARGET_ROOT_QT_TOOLS ON)
set(KUBIK_QEMU_ARGS -E QT_PLUGIN_PATH=${KUBIK_TARGET_ROOT}/usr/lib/${KUBIK_TRIPLET}/qt6/plugins)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
