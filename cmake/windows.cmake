# SPDX-License-Identifier: GPL-3.0-or-later

# What a build for Windows adds, for every target: the Windows headers set
# for the wide calls, the programs in one folder with the C++ runtime's DLLs
# beside them, and, on a machine that is not Windows, the programs run under
# Wine when ctest runs them.

# Windows 10, the oldest that Qt 6 runs on.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# Every program in bin/, beside the DLLs it needs, as on an installed system:
# Windows looks for a program's DLLs in the program's own folder first. The
# C++ runtime is linked as DLLs, the same ones that a Qt built with this
# compiler uses, so that a program and its libraries share one runtime.
# KVIZOR_WINDOWS_RUNTIME_DLLS names them for whatever else must carry them.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(KVIZOR_WINDOWS_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The compiler's runtime library ${dll} is not found (${found})")
  endif()
  file(REAL_PATH "${found}" found)
  list(APPEND KVIZOR_WINDOWS_RUNTIME_DLLS ${found})
endforeach()
file(COPY ${KVIZOR_WINDOWS_RUNTIME_DLLS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

if(CMAKE_CROSSCOMPILING)
  # ctest runs each program of the build through this (tests registered
  # with the program's target take it as their emulator).
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
