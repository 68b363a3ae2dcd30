# Fails when the x86 library at LIBRARY, disassembled with OBJDUMP -d,
# holds a fused multiply-add outside the FMA kernels (functions of
# vantrel::math::fma, src/math/core/kernel_set.h), or none inside them.
# With BASELINE_AVX off (the build's own flags give no AVX), any
# VEX-encoded instruction outside them fails too: the portable code must
# run on every processor with SSE2, and an inline function compiled out of
# line in both sets must have kept its portable copy at the link.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/disassembly.cmake)
# Function headers and instructions whose mnemonic starts with v.
vantrel_disassembly_lines(lines ">:|\tv[a-z0-9]+")

set(function "")
set(fused 0)
set(found)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
    set(function "${CMAKE_MATCH_1}")
    string(FIND "${function}" "vantrel::math::fma::" in_fma)
  elseif(line MATCHES "^ *[0-9a-f]+:[ \t]+(v[a-z0-9]+)")
    set(mnemonic "${CMAKE_MATCH_1}")
    set(is_fused OFF)
    if(mnemonic MATCHES "^vf(n)?m(add|sub)")
      set(is_fused ON)
    endif()
    if(NOT in_fma EQUAL -1)
      if(is_fused)
        math(EXPR fused "${fused} + 1")
      endif()
    elseif(is_fused OR NOT BASELINE_AVX)
      list(APPEND found "${mnemonic} in ${function}")
    endif()
  endif()
endforeach()

if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "${LIBRARY}: instructions of the FMA kernels outside them:\n  ${text}")
endif()
if(fused EQUAL 0)
  message(FATAL_ERROR "${LIBRARY}: the FMA kernels hold no fused multiply-add")
endif()
message(STATUS "${LIBRARY}: ${fused} fused multiply-adds, all in the FMA kernels")
