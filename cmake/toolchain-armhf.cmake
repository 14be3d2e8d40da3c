# SPDX-License-Identifier: MIT
# 32-bit ARM, hard float (ARMv7), with Debian's arm-linux-gnueabihf cross compiler
# and the armhf multiarch Qt (qt6-base-dev:armhf).
# Tests run under user-mode QEMU.
set(KUBIK_TRIPLET arm-linux-gnueabihf)
set(KUBIK_GNU_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(KUBIK_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
