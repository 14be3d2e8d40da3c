# SPDX-License-Identifier: MIT
# Every test has one kind: a label (ctest -L KIND) and a time limit for
# its kind, from measured times with a margin of several times for a busy
# machine. Slow builds multiply every limit by KUBIK_TIMEOUT_SCALE, which
# the test scripts read too, to stretch their own waits.
set(KUBIK_TIMEOUT_SCALE 1 CACHE STRING "Multiplies every test's time limit (sanitizers, emulators)")
if(NOT KUBIK_TIMEOUT_SCALE MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "KUBIK_TIMEOUT_SCALE is '${KUBIK_TIMEOUT_SCALE}', not a whole number from 1 up")
endif()
# Seconds at scale 1. The release preset's slowest of each kind, at -j5 on
# 15 shared cores: unit 31 s (tst_softextended_pair; the rest under 13 s),
# gui 4 s, app 3 s, structure 31 s (minimal_build builds the program),
# realwindow 7 s, accessibility 5 s, wayland 8 s, desktop 0.2 s, package
# 63 s, soak 22 s, exhaustive 3 s (portable; 7 s on a single core);
# chroot (one release, the package built and tested in a clean chroot)
# 210-270 s with its cache warm at parallel=4-6, cold up to a minute more.
# Scaled: the slowest unit test takes 76 s under the sanitizers (4),
# 99 s in debug (3), 38 s on i386 (2); arm64 (8) nothing over 41 s. Under
# wine (3) a program starts in 0.3 s, or 1 s with a new wineserver, and the
# wine prefix is made once in about 25 s.
# The package kinds build from a clean copy of the sources, not from the
# preset's build, so only the release preset runs them; sanitize and
# portable leave them out (CMakePresets.json).
set(KUBIK_TEST_KINDS
  unit:120 gui:60 app:60 structure:300 realwindow:60 accessibility:60 wayland:120
  desktop:60 package:300 chroot:3600 soak:180 exhaustive:300 fuzz:0)

# kubik_test_kind(<kind> <test>...)
# Labels the tests with their kind and gives them its time limit; <kind>
# fuzz runs for KUBIK_FUZZ_SECONDS and so is limited by that.
function(kubik_test_kind kind)
  set(seconds)
  foreach(entry IN LISTS KUBIK_TEST_KINDS)
    if(entry MATCHES "^${kind}:([0-9]+)$")
      set(seconds ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(seconds STREQUAL "")
    message(FATAL_ERROR "kubik_test_kind: '${kind}' is no test kind (${KUBIK_TEST_KINDS})")
  endif()
  if(kind STREQUAL "fuzz")
    math(EXPR seconds "${KUBIK_FUZZ_SECONDS} + 120")
  endif()
  math(EXPR seconds "${seconds} * ${KUBIK_TIMEOUT_SCALE}")
  get_property(kinded GLOBAL PROPERTY KUBIK_KINDED_TESTS)
  foreach(test IN LISTS ARGN)
    if(test IN_LIST kinded)
      message(FATAL_ERROR "kubik_test_kind: ${test} has a kind already")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KUBIK_KINDED_TESTS ${ARGN})
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS ${kind})
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT KUBIK_TIMEOUT_SCALE=${KUBIK_TIMEOUT_SCALE})
  # Under a user-mode emulator our programs use no MIT-SHM on X: Qt's xcb
  # plugin passes a shared memory segment's descriptor over the X
  # connection, which qemu-s390x mangles, and the server then drops the
  # connection (error 7, "FD passing"). Without it Qt sends the pixels in
  # the requests themselves, and the pictures on the screen are the same;
  # the X server keeps the extension for weston's X11 backend, which needs
  # it. (Wine is no emulator of that kind.)
  if(CMAKE_CROSSCOMPILING_EMULATOR AND NOT KUBIK_BACKEND STREQUAL "win32")
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT QT_XCB_NO_MITSHM=1)
  endif()
  set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${seconds})
  # Under wine every test wants the build tree's prefix template, made once
  # by the test wine_prefix (tests/windows) before the first of them runs.
  if(KUBIK_BACKEND STREQUAL "win32")
    set(under_wine ${ARGN})
    list(REMOVE_ITEM under_wine wine_prefix)
    if(under_wine)
      set_property(TEST ${under_wine} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
    endif()
  endif()
endfunction()

# kubik_check_test_kinds(<dir>)
# Stops the configure if a test in <dir> or below has no kind, so none
# falls back to CTest's default limit unnoticed.
function(kubik_check_test_kinds dir)
  get_property(kinded GLOBAL PROPERTY KUBIK_KINDED_TESTS)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  foreach(test IN LISTS tests)
    if(NOT test IN_LIST kinded)
      message(FATAL_ERROR "test ${test} (${dir}) has no kind: "
        "give it one with kubik_test_kind(<kind> ${test}) or kubik_add_test(... KIND <kind>)")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kubik_check_test_kinds(${subdir})
  endforeach()
endfunction()

# kubik_add_test(<name> SOURCES ... LIBS ... [GUI] [KIND kind] [LABELS ...])
# One Qt Test executable, registered with CTest. GUI tests run on the
# offscreen platform with Qt's own high-DPI scaling off. The kind is gui
# for GUI tests and unit for the rest unless KIND says otherwise.
function(kubik_add_test name)
  cmake_parse_arguments(T "GUI" "KIND" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE kubik_options Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_ENABLE_HIGHDPI_SCALING=0")
  if(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}")
  if(NOT T_KIND)
    set(T_KIND unit)
    if(T_GUI)
      set(T_KIND gui)
    endif()
  endif()
  kubik_test_kind(${T_KIND} ${name})
endfunction()

# kubik_add_plain_test(<name> SOURCES ... [LIBS ...] [KIND kind] [LABELS ...])
# One doctest executable with no Qt at all, for the plain layers, so that it
# builds for every target the plain layers build for (a cross target
# without Qt too); registered with CTest, which starts it through
# CMAKE_CROSSCOMPILING_EMULATOR where there is one. The kind is unit unless
# KIND says otherwise. Needs kubik_doctest_main (tests/CMakeLists.txt).
function(kubik_add_plain_test name)
  cmake_parse_arguments(T "" "KIND" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT TARGET kubik_doctest_main)
    message(FATAL_ERROR "kubik_add_plain_test(${name}): no kubik_doctest_main (is doctest found?)")
  endif()
  add_executable(${name} ${T_SOURCES})
  # Qt's code generators have nothing to do here, even where Qt is set up.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${name} PRIVATE kubik_options kubik_doctest_main ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(NOT T_KIND)
    set(T_KIND unit)
  endif()
  kubik_test_kind(${T_KIND} ${name})
  set_property(GLOBAL APPEND PROPERTY KUBIK_PLAIN_TESTS ${name})
endfunction()

# kubik_test_program(<var> <target>)
# Sets <var> to a path that runs <target> on this machine, for test scripts
# that start programs of ours: the target's own file, or, in a cross build
# with an emulator, a small launcher that starts it under the emulator.
function(kubik_test_program var target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  set(launcher ${CMAKE_BINARY_DIR}/emulated/${target})
  set(${var} ${launcher} PARENT_SCOPE)
  # One launcher per target, however many folders ask for it.
  get_property(made GLOBAL PROPERTY KUBIK_EMULATED_PROGRAMS)
  if(target IN_LIST made)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY KUBIK_EMULATED_PROGRAMS ${target})
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  file(GENERATE OUTPUT ${launcher}
    CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
