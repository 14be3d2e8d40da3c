# SPDX-License-Identifier: MIT
# kubik_add_test(<name> SOURCES ... LIBS ... [GUI] [LABELS ...])
# One Qt Test executable, registered with CTest. GUI tests run on the
# offscreen platform with Qt's own high-DPI scaling off.
function(kubik_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE kubik_options Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_ENABLE_HIGHDPI_SCALING=0")
  if(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}" TIMEOUT 600)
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
