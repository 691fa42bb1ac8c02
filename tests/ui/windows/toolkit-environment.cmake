# SPDX-License-Identifier: GPL-3.0-or-later

# Gives the Windows programs that Wine runs the toolkit's variables that the
# window's tests need; Wine passes no variable named QT_* from this system to
# them, but each takes the user's variables from the registry:
#   cmake -DEMULATOR=wine-run -DFONTS=folder -P toolkit-environment.cmake
# - QT_FORCE_STDERR_LOGGING: the tests' output and the toolkit's messages to
#   their standard output and error, not to the debugger;
# - QT_QPA_FONTDIR: the fonts of the platform without a display, which on
#   Windows has none of its own (Liberation, as on Linux).
foreach(variable "QT_FORCE_STDERR_LOGGING=1" "QT_QPA_FONTDIR=${FONTS}")
  string(REGEX MATCH "^([^=]+)=(.*)$" ignored "${variable}")
  execute_process(COMMAND ${EMULATOR} reg add "HKCU\\Environment" /v ${CMAKE_MATCH_1}
                          /d "${CMAKE_MATCH_2}" /f
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not set ${CMAKE_MATCH_1} in the Wine prefix's registry")
  endif()
endforeach()
