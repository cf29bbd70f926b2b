# Builds STATS.COM for DOS (real mode, a 386 or newer, no coprocessor needed) with
# Debian's clang and lld, and the project's own small C library in dos/libc:
#   cmake -B build-dos --toolchain cmake/dos.cmake
# The code is 16-bit (-m16): clang emits 386 instructions with operand and
# address size prefixes, so an 8086 or a 286 cannot run it.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(STATS_DOS ON)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_ASM_COMPILER clang)
foreach(lang C CXX ASM)
  set(CMAKE_${lang}_COMPILER_TARGET i386-unknown-none-elf)
endforeach()

# No C library but the project's own, and nothing that would need one: no
# exceptions, no RTTI, no guarded statics, no unwind tables.  No x87
# instruction either (-mno-80387): the compiler calls dos/libc's software
# arithmetic instead, so that a 386 or a 486 without a coprocessor runs it.
set(stats_dos_flags "-m16 -march=i386 -mno-80387 -ffreestanding -nostdlibinc -fno-pic -fno-stack-protector -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_INIT "${stats_dos_flags}")
set(CMAKE_CXX_FLAGS_INIT "${stats_dos_flags}")
set(CMAKE_ASM_FLAGS_INIT "-m16 -march=i386")
# Small rather than fast: everything shares one 64 KB segment.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "C flags of a release build" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "C++ flags of a release build" FORCE)

# A .COM is a flat image loaded at offset 0x100 of its segment; the linker
# script lays it out and refuses a program that does not fit.
set(CMAKE_EXECUTABLE_SUFFIX .COM)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .COM)
find_program(STATS_DOS_LINKER NAMES ld.lld ld.lld-14 REQUIRED)
set(CMAKE_CXX_LINK_EXECUTABLE
  "${STATS_DOS_LINKER} -T ${CMAKE_CURRENT_LIST_DIR}/../dos/com.ld --oformat=binary --gc-sections -nostdlib -Map=<TARGET>.map <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
# CMake's compiler check would link a test program with a C library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
