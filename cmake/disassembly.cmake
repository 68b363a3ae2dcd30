# vantrel_disassembly_lines(OUT PATTERN): the lines of LIBRARY's
# disassembly (OBJDUMP -d, names demangled) that match PATTERN, as a CMake
# list in OUT; the library's checks (check_x87.cmake, check_kernels.cmake)
# read instructions and function headers (">:") from it.  Semicolons
# become commas, and square brackets (as in "[clone .cold]") parentheses,
# which would otherwise keep the list from splitting at the lines after.
function(vantrel_disassembly_lines out pattern)
  execute_process(COMMAND ${OBJDUMP} -d -C --no-show-raw-insn ${LIBRARY}
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -d ${LIBRARY} failed")
  endif()
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "[" "(" listing "${listing}")
  string(REPLACE "]" ")" listing "${listing}")
  string(REGEX MATCHALL "[^\n]*(${pattern})[^\n]*" lines "${listing}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
