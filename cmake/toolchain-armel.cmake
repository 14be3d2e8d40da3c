# SPDX-License-Identifier: MIT
# 32-bit ARM, soft float (ARMv5TE), with Debian's arm-linux-gnueabi cross
# compiler. Debian 12 cannot install armel's libraries beside amd64's, so
# the preset builds without Qt.
# Tests run under user-mode QEMU.
set(KUBIK_TRIPLET arm-linux-gnueabi)
set(KUBIK_GNU_TRIPLET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(KUBIK_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
