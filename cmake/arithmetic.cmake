# The arithmetic as the code writes it, on every processor: each float step
# rounded to float and each double step to double, so that every build
# gives the x86-64 build's report, byte for byte.
#
# Three things a compiler may otherwise do break that:
#
# - Fuse a multiplication and an addition into one instruction (fused
#   multiply-add: arm64, ppc64el, riscv64, s390x, and x86-64 from Haswell
#   on, as -march=native may allow), which rounds once where the code asks
#   for twice.  -ffp-contract=off forbids it, for every compiler.
# - Keep values in the x87's 80-bit registers (i386 without SSE2, as
#   Debian's i386 is built), rounding them only when stored.  The
#   statistics round through memory at each point where the code rounds,
#   and set the x87 to 53 bits while they compute (statistics/rounding.h),
#   whatever the compiler.  gcc 12 does not round even on a cast to float,
#   and does not take -fexcess-precision=standard for C++: -ffloat-store
#   makes it round each value assigned to a variable in the rest of the
#   program too.
# - Give up IEEE arithmetic, as -ffast-math, -Ofast and the flags they
#   stand for ask (-funsafe-math-optimizations, -fassociative-math,
#   -ffinite-math-only...): sums reordered and vectorised, reciprocals for
#   divisions, NaN and -0 assumed away.  -fno-fast-math after them turns
#   each of those back off, in gcc and in clang, and leaves the rest of an
#   -Ofast, which keeps every value.  clang also takes -Ofast to mean that
#   subnormals are flushed to zero, as the start-up code that -Ofast links
#   in makes SSE do (the statistics undo that while they compute):
#   -fdenormal-fp-math=ieee says they are not.
#
# These come after the distribution's CFLAGS and CXXFLAGS on each command
# line, so a -ffp-contract=fast or an -Ofast there does not undo them.
include(CheckCompilerFlag)
include(CheckCXXSourceCompiles)

set(CMAKE_REQUIRED_QUIET ON)
foreach(lang C CXX)
  set(stats_arithmetic_flags -fno-fast-math)
  if(CMAKE_${lang}_COMPILER_ID MATCHES "Clang")
    # -fno-fast-math sets clang's contraction to "on" over an -Ofast's
    # "fast", and says so; -ffp-contract=off then comes after both.
    list(APPEND stats_arithmetic_flags -fdenormal-fp-math=ieee -Wno-overriding-t-option)
  endif()
  list(APPEND stats_arithmetic_flags -ffp-contract=off)
  foreach(flag ${stats_arithmetic_flags})
    string(MAKE_C_IDENTIFIER "stats_${lang}_takes${flag}" takes)
    check_compiler_flag(${lang} ${flag} ${takes})
    if(${takes})
      add_compile_options($<$<COMPILE_LANGUAGE:${lang}>:${flag}>)
    else()
      message(STATUS "Arithmetic: the ${lang} compiler does not take ${flag}; left out")
    endif()
  endforeach()
endforeach()

# What the flags given asked for, and was not granted.
string(TOUPPER "${CMAKE_BUILD_TYPE}" stats_build_type)
set(stats_given "${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${stats_build_type}} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${stats_build_type}}")
separate_arguments(stats_given UNIX_COMMAND "${stats_given}")
set(stats_overridden)
foreach(flag ${stats_given})
  if(flag MATCHES "^(-Ofast|-ffast-math|-funsafe-math-optimizations|-fassociative-math|-freciprocal-math|-ffinite-math-only|-fno-signed-zeros|-fno-honor-nans|-fno-honor-infinities|-fapprox-func|-ffp-model=fast|-fdenormal-fp-math=.*|-ffp-contract=(fast|on))$")
    list(APPEND stats_overridden ${flag})
  endif()
endforeach()
list(REMOVE_DUPLICATES stats_overridden)
if(stats_overridden)
  list(JOIN stats_overridden " " stats_overridden)
  message(STATUS "Arithmetic: ${stats_overridden} overridden: values as the code writes them, by -fno-fast-math -ffp-contract=off after the flags given; the rest of the optimisation stays")
endif()

# The DOS build does its floating point in software: nothing to round
# through memory, and no x87 instruction may appear.
if(STATS_DOS)
  add_compile_definitions(STATS_NO_FPU)
endif()

# x87 arithmetic: i386 code that does not do its floating point in SSE.
check_cxx_source_compiles("
#if !defined(__i386__) || defined(__SSE2_MATH__)
#error not x87 arithmetic
#endif
int main() { return 0; }" stats_x87_arithmetic)
unset(CMAKE_REQUIRED_QUIET)
if(stats_x87_arithmetic AND NOT STATS_DOS)
  message(STATUS "Arithmetic: on the x87; each rounding through memory, at 53 bits")
endif()
if(stats_x87_arithmetic AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-ffloat-store>)
elseif(stats_x87_arithmetic AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # clang turns a float's square root taken in double into the x87's own
  # square root of the float, and then takes the register, at 53 bits, for
  # a float: the standard deviations would print digits that no float has.
  # As a call, sqrt is sqrt.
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
