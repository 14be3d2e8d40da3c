# SPDX-License-Identifier: MIT
# 64-bit RISC-V with Debian's riscv64 cross compiler. Debian 12 has no
# riscv64 packages, so Qt comes from a target root of Debian 13's (trixie)
# riscv64 packages
# (scripts/make-target-root.sh riscv64 trixie build/roots/riscv64-trixie).
# Tests run under user-mode QEMU on that root.
set(KUBIK_TRIPLET riscv64-linux-gnu)
set(KUBIK_GNU_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(KUBIK_QEMU qemu-riscv64-static)
set(KUBIK_TARGET_ROOT_ARGS riscv64 trixie)
get_filename_component(KUBIK_TARGET_ROOT ${CMAKE_CURRENT_LIST_DIR}/../build/roots/riscv64-trixie ABSOLUTE)
# Its Qt is 6.8, whose generated code Debian 12's moc, rcc and uic (6.4)
# cannot make: the root's own generators run, through the emulator.
set(KUBIK_TARGET_ROOT_QT_TOOLS ON)
# Qt 6.8 asks whether its plugin folder exists with access(), and QEMU's
# -L translates the paths of open() and stat() into the root but not those
# of access() and faccessat() (Debian 13's QEMU 10 no more than Debian 12's
# 7.2), so Qt finds no folder and no platform plugin: the emulator names
# the folder by its place on the build machine.
set(KUBIK_QEMU_ARGS -E QT_PLUGIN_PATH=${KUBIK_TARGET_ROOT}/usr/lib/${KUBIK_TRIPLET}/qt6/plugins)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
