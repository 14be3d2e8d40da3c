# SPDX-License-Identifier: MIT
# The program from a machine with Qt Widgets only: Qt Test, doctest and
# Google Benchmark hidden from the build, the program must configure and
# build, register no tests, and refuse benchmarks asked for by name.
#
#   cmake -DSOURCE=DIR -DWORK=DIR -DGENERATOR=G [-DTOOLCHAIN=FILE] [-DCOMPILER=CXX] -P minimal_build.cmake
foreach(var SOURCE WORK GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "minimal_build.cmake: ${var} not given")
  endif()
endforeach()

set(hidden -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_doctest=ON -DBUILD_TESTING=ON -DKUBIK_WERROR=ON)
if(TOOLCHAIN)
  list(APPEND hidden -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
if(COMPILER)
  list(APPEND hidden -DCMAKE_CXX_COMPILER=${COMPILER})
endif()

function(configure dir)
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${dir} -G ${GENERATOR} ${hidden} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

configure(${WORK}/plain)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring without Qt Test, doctest and Google Benchmark failed:\n${out}")
endif()
if(NOT out MATCHES "Neither Qt Test nor doctest found[^\n]*the tests are not built")
  message(FATAL_ERROR "no status line says the tests are left out:\n${out}")
endif()
message(STATUS "ok: configured, and it says the tests are not built")

execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/plain --target kubik -j 4
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building kubik without Qt Test, doctest and Google Benchmark failed:\n${out}${err}")
endif()
message(STATUS "ok: kubik built")

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/plain -N
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Total Tests: 0")
  message(FATAL_ERROR "the build without Qt Test and doctest registers tests:\n${out}${err}")
endif()
message(STATUS "ok: no tests registered")

configure(${WORK}/forced -DKUBIK_BENCHMARKS=ON)
if(rc EQUAL 0 OR NOT out MATCHES "KUBIK_BENCHMARKS is on, but Google Benchmark")
  message(FATAL_ERROR "benchmarks asked for without Google Benchmark did not stop the configure clearly:\n${out}")
endif()
message(STATUS "ok: benchmarks asked for without their library stop the configure")
file(REMOVE_RECURSE ${WORK})
