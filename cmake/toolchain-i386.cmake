# SPDX-License-Identifier: MIT
# 32-bit x86 with Debian's i686 cross compiler and the i386 multiarch Qt
# (qt6-base-dev:i386). The programs run natively on amd64.
set(KUBIK_TRIPLET i386-linux-gnu)
set(KUBIK_GNU_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
