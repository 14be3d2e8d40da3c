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
