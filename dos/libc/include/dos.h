// The few DOS calls (int 21h) the C library and the platform unit make.
// Each returns DOS's error code in the carry flag's case, else 0.
#ifndef STATS_DOS_H
#define STATS_DOS_H

#include <errno.h>
#include <stddef.h>
#include <stdint.h>

// Everything lives in the one segment of a .COM, so DS:DX reaches any
// object through the low 16 bits of its address.
inline uint16_t DosOffset(const void *address)
{
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(address));
}

// AH=3Fh (read) or AH=40h (write) of up to `count` bytes at `buffer`;
// *done is how many were.
inline uint16_t DosTransfer(uint8_t function, uint16_t handle, const void *buffer, uint16_t count, uint16_t *done)
{
    auto ax = static_cast<uint16_t>(function << 8);
    uint8_t failed;
    asm volatile("int $0x21\n\tsetc %1"
                 : "+a"(ax), "=qm"(failed)
                 : "b"(handle), "c"(count), "d"(DosOffset(buffer))
                 : "cc", "memory");
    *done = failed ? 0 : ax;
    return failed ? ax : 0;
}

// The errno of DOS's error code, as far as a read or a write can give
// one: 5 is access denied, 6 an invalid handle.
inline int DosErrno(uint16_t dos_error)
{
    return dos_error == 5 ? EACCES : dos_error == 6 ? EBADF : EIO;
}

// *got is 0 at the end of a file.
inline uint16_t DosRead(uint16_t handle, void *buffer, uint16_t count, uint16_t *got)
{
    return DosTransfer(0x3f, handle, buffer, count, got);
}

// *put falls short when the disk is full.
inline uint16_t DosWrite(uint16_t handle, const void *buffer, uint16_t count, uint16_t *put)
{
    return DosTransfer(0x40, handle, buffer, count, put);
}

// AX=4400h: the device information word of a handle.  Bit 7: a device,
// not a file; for a device, bit 0: the console's input, bit 1: its output.
inline uint16_t DosDeviceInfo(uint16_t handle, uint16_t *info)
{
    uint16_t ax = 0x4400;
    uint16_t dx = 0;
    uint8_t failed;
    asm volatile("int $0x21\n\tsetc %1" : "+a"(ax), "=qm"(failed), "+d"(dx) : "b"(handle) : "cc");
    *info = dx;
    return failed ? ax : 0;
}

// int 23h, DOS's Ctrl-C handler, as DOS calls it when it reads a Ctrl-C:
// the handler that COMMAND.COM leaves ends the program.  One that returns
// lets it go on, with SP as it was, whether it returned with IRET or RETF.
inline void DosCtrlC()
{
    asm volatile("movl %%esp, %%esi\n\tint $0x23\n\tmovl %%esi, %%esp"
                 :
                 :
                 : "eax", "ebx", "ecx", "edx", "esi", "edi", "cc", "memory");
}

// The first two bytes of the int 23h handler (AX=3523h gives its address),
// as a word: 20CDh for an int 20h.
inline uint16_t DosCtrlCHandlerStart()
{
    uint16_t first;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es:(%%bx), %%ax\n\tpopw %%es"
                 : "=a"(first)
                 : "a"(uint16_t{0x3523})
                 : "bx", "cc", "memory");
    return first;
}

// AH=4Ch: ends the program with an exit status.
[[noreturn]] inline void DosExit(uint8_t status)
{
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4c00 | status)));
    __builtin_unreachable();
}

// MS-DOS acts on a Ctrl-C typed at the console as the read takes it: it
// calls the Ctrl-C handler (int 23h), which ends the program.  DOSBox
// hands it over as the byte 03h instead, with the Enter after it; this
// does what MS-DOS would with the `got` bytes a read of a handle with the
// device information `info` gave, if they hold a 03h from the console.
// DOSBox's handler is an int 20h in its shell's PSP, which would end the
// shell (int 20h ends the program whose PSP is CS) and leave DOSBox
// running on past it: there the program ends itself, as the int 20h
// means it to, with status 0.
inline void DosActOnCtrlC(uint16_t info, const uint8_t *bytes, uint16_t got)
{
    if ((info & 0x81) != 0x81)
        return;
    for (uint16_t i = 0; i < got; ++i) {
        if (bytes[i] == 0x03) {
            if (DosCtrlCHandlerStart() == 0x20cd)
                DosExit(0);
            DosCtrlC();
            return;
        }
    }
}

// The entry of the system's file table that a handle names, from the job
// file table that the PSP points to at 34h (DOS 3 and later); handles that
// DUP or FORCEDUP made share one.  0xFF for a closed handle.
inline uint8_t DosFileTableEntry(uint16_t handle)
{
    // A .COM's DS is its PSP.
    const auto *pointer = reinterpret_cast<const volatile uint16_t *>(static_cast<uintptr_t>(0x34));
    const uint16_t offset = pointer[0];
    const uint16_t segment = pointer[1];
    uint8_t entry;
    asm volatile("pushw %%ds\n\tmovw %w2, %%ds\n\tmovb (%%bx), %0\n\tpopw %%ds"
                 : "=&q"(entry)
                 : "b"(static_cast<uint16_t>(offset + handle)), "r"(segment)
                 : "memory");
    return entry;
}

#endif
