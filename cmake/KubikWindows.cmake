# SPDX-License-Identifier: MIT
# The Windows builds' own settings and helpers (KUBIK_BACKEND win32).
enable_language(RC)

# A PE file carries its link time unless told not to; without it two
# builds of the same sources give the same bytes.
target_link_options(kubik_options INTERFACE -Wl,--no-insert-timestamp)

# kubik_windows_resources(<target>)
# Gives a program Kubik's icon, version information and application
# manifest (platform/win32/resources).
function(kubik_windows_resources target)
  if(NOT TARGET kubik_win32_resources)
    message(FATAL_ERROR "kubik_windows_resources(${target}): the resources are made in platform/win32, "
      "which the win32 backend adds first")
  endif()
  target_link_libraries(${target} PRIVATE kubik_win32_resources)
endfunction()
