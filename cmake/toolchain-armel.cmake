# SPDX-License-Identifier: MIT
# 32-bit ARM, soft float (ARMv5TE), with Debian's arm-linux-gnueabi cross
# compiler. Debian 12 cannot install armel's libraries beside amd64's
# (their libc6 lags the security archive's), so Qt comes from a target root
# of bookworm's armel packages
# (scripts/make-target-root.sh armel bookworm build/roots/armel-bookworm).
# Tests run under user-mode QEMU on that root.
set(KUBIK_TRIPLET arm-linux-gnueabi)
set(KUBIK_GNU_TRIPLET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(KUBIK_QEMU qemu-arm-static)
set(KUBIK_TARGET_ROOT_ARGS armel bookworm)
get_filename_component(KUBIK_TARGET_ROOT ${CMAKE_CURRENT_LIST_DIR}/../build/roots/armel-bookworm ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
