# SPDX-License-Identifier: MIT
# What both cross toolchains share: Debian's multiarch libraries live in
# /usr/lib/<triplet> on the build machine itself, so the sysroot is / and
# only the triplet picks the target's copies. Qt's code generators (moc,
# rcc, uic) are the build machine's, from qt6-base-dev-tools.
#
# Set KUBIK_TRIPLET (the multiarch triplet) and KUBIK_GNU_TRIPLET (the
# compiler's prefix) before including this. A target whose libraries
# cannot be installed beside the build machine's sets KUBIK_TARGET_ROOT
# too: a root extracted by scripts/make-target-root.sh, which is then the
# sysroot and the emulator's root instead of /. One whose root's Qt is
# newer than the build machine's sets KUBIK_TARGET_ROOT_QT_TOOLS as well:
# the code generators are then the root's, which run through the emulator.
set(CMAKE_SYSTEM_NAME Linux)

if(KUBIK_TARGET_ROOT)
  if(NOT EXISTS ${KUBIK_TARGET_ROOT}/.kubik-target-root)
    message(FATAL_ERROR "No target root in ${KUBIK_TARGET_ROOT}: make it with "
      "scripts/make-target-root.sh ${KUBIK_TARGET_ROOT_ARGS} ${KUBIK_TARGET_ROOT} "
      "(scripts/test-architectures.sh does)")
  endif()
  set(kubik_root ${KUBIK_TARGET_ROOT})
  set(CMAKE_SYSROOT ${kubik_root})
  # The root's C and C++ libraries before the cross compiler's own copies,
  # which are older than those of a later release's root (riscv64's, from
  # Debian 13, whose Qt needs its newer ones) and the same as a Debian 12
  # root's.
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-L${kubik_root}/usr/lib/${KUBIK_TRIPLET}")
  endforeach()
else()
  set(kubik_root /)
endif()

set(CMAKE_C_COMPILER ${KUBIK_GNU_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KUBIK_GNU_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${KUBIK_TRIPLET})

# Packages and libraries only from the target's multiarch folders; programs
# (the host tools) from the build machine.
set(CMAKE_PREFIX_PATH /usr/lib/${KUBIK_TRIPLET}/cmake)
set(Qt6_DIR ${kubik_root}/usr/lib/${KUBIK_TRIPLET}/cmake/Qt6)
set(CMAKE_FIND_ROOT_PATH ${kubik_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
  OUTPUT_VARIABLE kubik_build_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
if(KUBIK_TARGET_ROOT_QT_TOOLS)
  set(QT_HOST_PATH ${kubik_root}/usr)
  set(QT_HOST_PATH_CMAKE_DIR ${kubik_root}/usr/lib/${KUBIK_TRIPLET}/cmake)
else()
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${kubik_build_triplet}/cmake)
endif()

# Set KUBIK_QEMU (the user-mode emulator) to run the tests through it. Its
# root is the target root where there is one, or / once the target's
# libraries are installed from multiarch, as for a build with Qt; without
# either (a build without Qt) it is the cross compiler's own copy of the C
# and C++ run-time libraries.
if(KUBIK_QEMU)
  if(KUBIK_TARGET_ROOT)
    set(KUBIK_EMULATOR_ROOT ${kubik_root})
    set(KUBIK_EMULATOR_GCONV ${kubik_root}/usr/lib/${KUBIK_TRIPLET}/gconv)
  elseif(EXISTS /usr/lib/${KUBIK_TRIPLET}/libstdc++.so.6)
    set(KUBIK_EMULATOR_ROOT /)
    set(KUBIK_EMULATOR_GCONV /usr/lib/${KUBIK_TRIPLET}/gconv)
  else()
    set(KUBIK_EMULATOR_ROOT /usr/${KUBIK_GNU_TRIPLET})
    # The cross compiler's copy of the C library has no character set
    # converters (gconv modules) for iconv.
    set(KUBIK_EMULATOR_GCONV "")
  endif()
  # KUBIK_QEMU_ARGS: more of the emulator's options, as -E NAME=VALUE.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KUBIK_QEMU} -L ${KUBIK_EMULATOR_ROOT} ${KUBIK_QEMU_ARGS})
endif()
