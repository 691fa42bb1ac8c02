# SPDX-License-Identifier: GPL-3.0-or-later

# Runs kvizor-load (PROGRAM, through EMULATOR when there is one) on MODULE in
# the current directory and compares what it prints, byte for byte, with the
# file EXPECTED: its standard output when it must exit with STATUS 0, else
# its standard error. The output goes to files, read as hexadecimal, since
# CMake takes the CR out of each CR LF of text it reads.
string(MD5 tag "${MODULE}")
set(out ${CMAKE_CURRENT_BINARY_DIR}/loader-${tag}.out)
set(err ${CMAKE_CURRENT_BINARY_DIR}/loader-${tag}.err)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${MODULE}
                RESULT_VARIABLE status OUTPUT_FILE ${out} ERROR_FILE ${err})
file(READ ${EXPECTED} expected HEX)
if(STATUS EQUAL 0)
  file(READ ${out} printed HEX)
else()
  file(READ ${err} printed HEX)
endif()
file(REMOVE ${out} ${err})
if(NOT status STREQUAL STATUS OR NOT printed STREQUAL expected)
  message(FATAL_ERROR "kvizor-load ${MODULE}: exit status ${status}, not ${STATUS}; printed\n"
                      "${printed}\ninstead of\n${expected}\n(the bytes in hexadecimal)")
endif()
