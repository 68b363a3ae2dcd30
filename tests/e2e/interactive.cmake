# Runs the host at a terminal, as a person would, through util-linux's
# `script`, which gives it a pseudo-terminal for standard input:
#   cmake -DSCRIPT_PROGRAM=... -DHOST=... -DLIB=... -DINPUT=... -P interactive.cmake
# At a prompt an error is reported and the session carries on, so the line
# after the error still runs, and the session ends with status 0.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${SCRIPT_PROGRAM} -qec "'${HOST}' --lib '${LIB}'" /dev/null
  INPUT_FILE ${INPUT} OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE status)
# The terminal echoes what is typed and ends its lines with "\r\n".
string(REPLACE "\r" "" output "${output}")

set(failures "")
if(NOT status EQUAL 0)
  string(APPEND failures "exit status ${status}, expected 0\n")
endif()
foreach(wanted "vantrel> " "line 2: 'y' is not declared\n" "> 2.5\n")
  string(FIND "${output}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND failures "the session does not show '${wanted}'\n")
  endif()
endforeach()
string(FIND "${output}" "not declared" error_at)
string(FIND "${output}" "> 2.5\n" result_at)
if(result_at LESS error_at)
  string(APPEND failures "the line after the error did not run after it\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}--- the session:\n${output}${error}")
endif()
