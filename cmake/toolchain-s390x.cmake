# SPDX-License-Identifier: MIT
# IBM Z, big-endian, with Debian's s390x cross compiler. Debian 12 cannot
# install s390x's libraries beside amd64's (their libc6 lags the security
# archive's), so Qt comes from a target root of bookworm's s390x packages
# (scripts/make-target-root.sh s390x bookworm build/roots/s390x-bookworm).
# Tests run under user-mode QEMU on that root.
set(KUBIK_TRIPLET s390x-linux-gnu)
set(KUBIK_GNU_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(KUBIK_QEMU qemu-s390x-static)
set(KUBIK_TARGET_ROOT_ARGS s390x bookworm)
get_filename_component(KUBIK_TARGET_ROOT ${CMAKE_CURRENT_LIST_DIR}/../build/roots/s390x-bookworm ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
