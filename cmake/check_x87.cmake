# Fails when the 32-bit library at LIBRARY, disassembled with OBJDUMP -d,
# holds an x87 instruction whose result depends on the x87 precision or
# rounding control, naming the instruction and the function.  The library
# computes in SSE2; an x87 instruction that rounds would give the host's x87
# mode a say in a result (a 64-bit integer converted through fild and a
# store rounds in it; fistp rounds in it).
#
# Allowed, because they move or compare binary64 values exactly under any
# control word:
#  - fldl, fstl, fstpl: a binary64 value loaded to or stored from st(0), as
#    the i386 calling convention returns doubles; a binary64 value stored
#    again is exact, and loads and stores are all that reach the stack;
#  - flds: a binary32 value loaded (exact; its stores, fsts, round and are
#    not allowed);
#  - fld, fst, fstp, fxch on registers, ffree, fldz, fld1 (exact
#    constants), fabs, fchs (sign changes), fxam, ftst, fcom, fucom and
#    their popping and flag-setting forms (comparisons);
#  - the control and status instructions: fnstcw, fldcw, fnstsw, fnclex,
#    fnstenv, fldenv and their waiting forms, fwait.
# Every other x87 instruction fails: arithmetic (fadd, fmul, fdiv, fsqrt,
# frndint, ...), the integer conversions (fild, fist, fistp, fisttp), the
# binary32 and extended stores and loads (fsts, fstps, fldt, fstpt), the
# other constants (fldpi, ...) and the transcendental instructions.
#
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/disassembly.cmake)
# Only the lines that matter: function headers and x87 instructions.
vantrel_disassembly_lines(lines ">:|\tf[a-z0-9]+|\twait")

set(allowed
  fldl fstl fstpl flds fld fst fstp fxch ffree fldz fld1 fabs fchs fxam ftst
  fcom fcomp fcompp fcomi fcomip fucom fucomp fucompp fucomi fucomip
  fnstcw fstcw fldcw fnstsw fstsw fnclex fclex fnstenv fstenv fldenv fwait wait)
# Register forms only: a memory operand would be an extended or a binary32
# value rounded (fstp to memory is fstps, fstpl or fstpt in objdump's
# AT&T names; these plain names with memory do not occur, but are checked).
set(register_only fld fst fstp)

set(function "")
set(found)
set(counted 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
    set(function "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ *[0-9a-f]+:\t(f[a-z0-9]+|wait)[ \t]*(.*)$")
    set(mnemonic "${CMAKE_MATCH_1}")
    set(operands "${CMAKE_MATCH_2}")
    list(FIND allowed "${mnemonic}" at)
    list(FIND register_only "${mnemonic}" register)
    math(EXPR counted "${counted} + 1")
    if(at EQUAL -1 OR (NOT register EQUAL -1 AND NOT operands MATCHES "^%st(\\([0-7]\\))?$"))
      list(APPEND found "${mnemonic} in ${function}")
    endif()
  endif()
endforeach()

if(found)
  list(REMOVE_DUPLICATES found)
  list(LENGTH found count)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "${LIBRARY}: x87 instructions that round, ${count} (instruction, function) pairs:\n  ${text}")
endif()
message(STATUS "${LIBRARY}: ${counted} x87 instructions, every one a move, comparison or control")
