# Cross-builds stats for another of Debian's architectures with Debian's
# cross compiler for its GNU triplet (g++-<triplet>), and runs what it
# builds under qemu-user with the target's libraries from /usr/<triplet>:
#   cmake -B build-arm64 --toolchain cmake/linux-cross.cmake -DSTATS_TRIPLET=aarch64-linux-gnu
# An i386 build (i686-linux-gnu) runs natively on an x86-64 host, on its
# own x87 rather than on qemu's model of one, through the target's loader.
if(NOT STATS_TRIPLET)
  message(FATAL_ERROR "cmake/linux-cross.cmake needs the target's triplet: -DSTATS_TRIPLET=aarch64-linux-gnu, say")
endif()
# try_compile reads this file again, in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STATS_TRIPLET)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${STATS_TRIPLET}")

# Debian's gcc for the triplet, unless the compilers are named: clang
# (-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) builds for the
# triplet with the same libraries.
if(NOT DEFINED CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER ${STATS_TRIPLET}-gcc)
endif()
if(NOT DEFINED CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${STATS_TRIPLET}-g++)
endif()
set(CMAKE_C_COMPILER_TARGET ${STATS_TRIPLET})
set(CMAKE_CXX_COMPILER_TARGET ${STATS_TRIPLET})

set(CMAKE_FIND_ROOT_PATH /usr/${STATS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's i386 is the i686 without SSE2, as its gcc builds by default;
# clang would take a Pentium 4's SSE2 for its arithmetic.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686" AND CMAKE_CXX_COMPILER MATCHES "clang")
  set(CMAKE_C_FLAGS_INIT "-march=i686")
  set(CMAKE_CXX_FLAGS_INIT "-march=i686")
endif()

# qemu names a few processors its own way.  Nothing is registered with
# binfmt_misc: each program is started under qemu by name.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^i[3-6]86$")
  set(stats_qemu i386)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "powerpc64le")
  set(stats_qemu ppc64le)
else()
  set(stats_qemu ${CMAKE_SYSTEM_PROCESSOR})
endif()
cmake_host_system_information(RESULT stats_host QUERY OS_PLATFORM)
if(stats_qemu STREQUAL "i386" AND stats_host STREQUAL "x86_64")
  # The target's own loader and libraries, from the cross compiler's
  # packages: nothing of the host's multilib is needed.
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/${STATS_TRIPLET}/lib/ld-linux.so.2 --library-path /usr/${STATS_TRIPLET}/lib)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${stats_qemu} -L /usr/${STATS_TRIPLET})
endif()
