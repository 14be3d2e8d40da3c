# SPDX-License-Identifier: MIT
# IBM Z, big-endian, with Debian's s390x cross compiler. Debian 12 cannot
# install s390x's libraries beside amd64's, so the preset builds without Qt.
# Tests run under user-mode QEMU.
set(KUBIK_TRIPLET s390x-linux-gnu)
set(KUBIK_GNU_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(KUBIK_QEMU qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
