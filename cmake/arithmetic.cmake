# The arithmetic as the code writes it, on every processor: each float step
# rounded to float and each double step to double, so that every build
# gives the x86-64 build's report, byte for byte.
#
# Two things a compiler may otherwise do break that:
#
# - Fuse a multiplication and an addition into one instruction (fused
#   multiply-add: arm64, ppc64el, riscv64, s390x, and x86-64 from Haswell
#   on, as -march=native may allow), which rounds once where the code asks
#   for twice.  -ffp-contract=off forbids it, for every compiler.
# - Keep values in the x87's 80-bit registers (i386 without SSE2, as
#   Debian's i386 is built), rounding them only when stored.  gcc 12 does
#   not round even on a cast to float, and does not take
#   -fexcess-precision=standard for C++; -ffloat-store makes it round each
#   value assigned to a variable, which is where the code puts every
#   rounding.  The x87 then still works at 64 bits: the POSIX platform unit
#   sets it to 53 at start, so that each double step rounds as a double,
#   with gcc and with clang alike.
#
# These come after the distribution's CFLAGS and CXXFLAGS on each command
# line, so a -ffp-contract=fast there does not undo them.
include(CheckCompilerFlag)
include(CheckCXXSourceCompiles)

foreach(lang C CXX)
  check_compiler_flag(${lang} -ffp-contract=off stats_${lang}_takes_fp_contract_off)
  if(stats_${lang}_takes_fp_contract_off)
    add_compile_options($<$<COMPILE_LANGUAGE:${lang}>:-ffp-contract=off>)
  endif()
endforeach()

# x87 arithmetic: i386 code that does not do its floating point in SSE.
check_cxx_source_compiles("
#if !defined(__i386__) || defined(__SSE2_MATH__)
#error not x87 arithmetic
#endif
int main() { return 0; }" STATS_X87_ARITHMETIC)
if(STATS_X87_ARITHMETIC AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-ffloat-store>)
elseif(STATS_X87_ARITHMETIC AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # clang rounds on every cast and store, but turns a float's square root
  # taken in double into the x87's own square root of the float, and then
  # takes the register, at 53 bits, for a float: the standard deviations
  # would print digits that no float has.  As a call, sqrt is sqrt.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-builtin-sqrt>)
endif()

# Floating point in software by the compiler's runtime routines: 32-bit ARM
# without a floating-point unit, as Debian's armel.  The program takes
# those routines from the project's own arithmetic there
# (dos/libc/aeabi.cpp), as STATS.COM does, since libgcc's addition
# misrounds some differences.
check_cxx_source_compiles("
#if !defined(__arm__) || !defined(__SOFTFP__)
#error floating point in hardware
#endif
int main() { return 0; }" STATS_ARM_SOFT_FLOAT)
