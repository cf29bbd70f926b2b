# Cross-builds stats for another of Debian's architectures with Debian's
# cross compiler for its GNU triplet (g++-<triplet>), and runs what it
# builds under qemu-user with the target's libraries from /usr/<triplet>:
#   cmake -B build-arm64 --toolchain cmake/linux-cross.cmake -DSTATS_TRIPLET=aarch64-linux-gnu
# An i386 build (i686-linux-gnu) runs natively on an x86-64 host, on its
# own x87, rather than on qemu's model of one.
if(NOT STATS_TRIPLET)
  message(FATAL_ERROR "cmake/linux-cross.cmake needs the target's triplet: -DSTATS_TRIPLET=aarch64-linux-gnu, say")
endif()
# try_compile reads this file again, in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STATS_TRIPLET)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${STATS_TRIPLET}")

set(CMAKE_C_COMPILER ${STATS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${STATS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${STATS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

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
if(NOT (stats_qemu STREQUAL "i386" AND stats_host STREQUAL "x86_64"))
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${stats_qemu} -L /usr/${STATS_TRIPLET})
endif()
